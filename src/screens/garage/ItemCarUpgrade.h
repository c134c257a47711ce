#pragma once
#include "core/BaseBehaviour.h"
#include "data/CarUpgradeType.h"

class BaseButton;
class CarConfig;
class GameObject;
class Image;
class ItemCarData;
class Text;

// One upgrade row of the garage (engine, suspension, tyre or fuel) for the shown car: the
// part's value, the level raced with and its arrows, the coin upgrade, the advert upgrade offer
// and the details button. L = bought level, S = raced level (S <= L), M = the part's top level.
class ItemCarUpgrade : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemCarUpgrade";
  static constexpr const char* SPRITE_AFFORDABLE = "Sprites/UI/ButtonPill_Green";
  static constexpr const char* SPRITE_NOT_AFFORDABLE = "Sprites/UI/ButtonPill_Grey";
  static constexpr float WIDTH = 228.0f;
  static constexpr float HEIGHT = 218.0f;

  // The first-upgrade hint is on screen (the garage hides its play hints meanwhile).
  static inline bool showCircleTouch = false;

  CarUpgradeType upgradeType = CarUpgradeType::ENGINE;
  BaseButton* btnUp = nullptr;
  BaseButton* btnDown = nullptr;
  GameObject* btnMax = nullptr;  // the top-level badge
  BaseButton* btnUpgrade = nullptr;
  BaseButton* btnUpgradeRewarded = nullptr;
  BaseButton* btnInfo = nullptr;
  Text* textPriceCoin = nullptr;
  Text* textUpgradeSelected = nullptr;
  Text* textValue = nullptr;
  GameObject* fadeDisableBtnUpgrade = nullptr;
  Image* btnUpgradeImage = nullptr;
  GameObject* circleTouch = nullptr;
  ItemCarData* itemCarData = nullptr;
  const CarConfig* carConfig = nullptr;
  bool showUpgradeAble = false;

  // A row for the part under parent.
  static ItemCarUpgrade* Create(GameObject* parent, CarUpgradeType type, Vector2 position);
  // Display name of a part: "ENGINE", "SUSPENSION", "TIRE", "FUEL".
  static const char* Title(CarUpgradeType type);
  // The part's icon picture.
  static const char* IconSprite(CarUpgradeType type);

  // itemCarData may be null (the car is not owned): every level reads 0.
  void Init(ItemCarData* itemCarData, const CarConfig* carConfig, bool showUpgradeAble);
  void CheckShowButtonUpgrade();
  // The coin upgrade: pays and raises the part, or opens the details dialog when too poor.
  void OnUpgradeClick();

 protected:
  void OnAwake() override;
  void OnEnable() override;

 private:
  int Bought() const;
  int Selected() const;
  int Top() const;
  void OpenDetails();
  void HideHint();
};
