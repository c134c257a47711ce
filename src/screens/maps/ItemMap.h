#pragma once
#include "core/BaseBehaviour.h"
#include "core/Events.h"

class BaseButton;
class GameObject;
class Image;
class Text;
struct LevelAdventureItemData;
class LevelAdventureItemConfig;

// One adventure map's card: name, picture, best distance, chests, and its open, closed or
// coming-soon look.
class ItemMap : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemMap";

  const LevelAdventureItemConfig* levelConfig = nullptr;
  int level = 0;
  Text* textName = nullptr;
  Image* imgBackground = nullptr;
  GameObject* circleTouch = nullptr;  // marks the selected map
  GameObject* viewUnLock = nullptr;
  GameObject* viewLock = nullptr;
  GameObject* viewCommingSoon = nullptr;
  Image* iconCar = nullptr;
  Text* textMaxDistance = nullptr;
  Text* textLevelRequired = nullptr;
  Text* textGemUnlock = nullptr;
  GameObject* listReward = nullptr;  // the chest icons' row
  BaseButton* btnClick = nullptr;

  void Display();
  void OnClick();

 protected:
  void OnAwake() override;
  void DeclareEvents(EventTable& events) override;

 private:
  void OnUnlockMap(const UnlockMapEvent& e);
  void OnSelectMap(const SelectMapEvent& e);
  void ShowSelected();
};
