#pragma once
#include <array>
#include <string>

#include "core/Events.h"
#include "core/SingletonTemplate.h"
#include "screens/dialogs/BaseDialog.h"
#include "screens/dialogs/IDialogUpgradeCar.h"

class BaseButton;
class GameObject;
class Image;
class Text;

// One part of a car in detail: its level, what the next level adds, the coin upgrade, the
// upgrade paid in rewarded adverts (several adverts for an expensive level), and the arrows of
// the level raced with.
class DialogUpgradeCar : public BaseDialog<IDialogUpgradeCar, DialogUpgradeCar> {
 public:
  static constexpr const char* TYPE_NAME = "DialogUpgradeCar";
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogUpgradeCar", 100};
  static constexpr const char* WHERE_REWARDED = "DialogUpgradeCar_BtnWatchRewaded";

  BaseButton* btnClose = nullptr;
  Text* textTitle = nullptr;
  Text* textLevel = nullptr;
  GameObject* viewInfo1 = nullptr;
  GameObject* viewInfo2 = nullptr;
  Text* textInfo1 = nullptr;
  Text* textInfo2 = nullptr;
  Text* textCurrentValue1 = nullptr;
  Text* textCurrentValue2 = nullptr;
  Text* textUpgradeValue1 = nullptr;
  Text* textUpgradeValue2 = nullptr;
  Text* textDes = nullptr;
  Text* textPriceCoin = nullptr;
  Image* icon = nullptr;
  std::array<std::string, 4> iconSprites{"Sprites/UI/IconEngine", "Sprites/UI/IconSuspension", "Sprites/UI/IconTire",
                                         "Sprites/UI/IconFuel"};
  std::array<std::string, 2> spriteBtnUpgrades{"Sprites/UI/ButtonPill_Green", "Sprites/UI/ButtonPill_Grey"};
  Text* textNumRewaded = nullptr;
  BaseButton* btnUpgrade = nullptr;
  GameObject* fadeDisableBtnUpgrade = nullptr;
  BaseButton* btnUpgradeWatchRewarded = nullptr;
  BaseButton* btnUp = nullptr;
  BaseButton* btnDown = nullptr;

  void Prepare() override;
  void Init() override {}
  void DisplayInfo();
  // Adverts needed for the next level: its price over the coins one advert pays, plus one.
  static int64_t AdvertsNeeded(int64_t price);

 protected:
  void OnAwake() override;
  void DeclareEvents(EventTable& events) override;

 private:
  void OnUpgradeCarEvent(const UpgradeCarEvent& e);
  void OnUpgradeClick();
  void OnWatchRewardedClick();
  int CarId() const;
};
