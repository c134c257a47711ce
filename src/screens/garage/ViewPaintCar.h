#pragma once
#include <functional>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Handle.h"

class BaseButton;
class Car;
class GameObject;
class ItemCarData;
class ItemSkinSelect;
class Text;

// The paint tab of the garage: the selected car large, its paints in a row; an owned paint is
// put on at once, a paint not owned is previewed and bought with gems.
class ViewPaintCar : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewPaintCar";
  static constexpr float HIDDEN_Y = 1000.0f;
  static inline ViewPaintCar* INSTANCE = nullptr;

  BaseButton* btnUnlock = nullptr;
  Text* textGemPrice = nullptr;
  GameObject* carParent = nullptr;
  GameObject* listSkinSelect = nullptr;
  Text* textSkinName = nullptr;
  Handle<Car> currentCar;
  std::function<void()> hideAction;
  ItemCarData* itemCarData = nullptr;
  std::vector<ItemSkinSelect*> listItemSkinSelect;
  int carId = 0;
  int selectSkin = 0;

  static ViewPaintCar* Create(GameObject* parent);

  void Show(int carId, std::function<void()> hideAction);
  void SelectSkin(int skinId);
  void OnUnlockClick();
  void Hide();

 protected:
  void OnAwake() override;
  void OnDestroying() override;
};
