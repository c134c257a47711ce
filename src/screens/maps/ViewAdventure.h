#pragma once
#include "core/BaseBehaviour.h"

class GameObject;
class ItemMap;
class ScrollRect;

// The adventure tab: one card per configured map, in list order, scrolled to the selected one.
class ViewAdventure : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewAdventure";
  static constexpr float CARD_WIDTH = 270.0f;
  static constexpr float CARD_HEIGHT = 250.0f;
  static constexpr float CARD_GAP = 24.0f;

  ScrollRect* scrollRect = nullptr;
  GameObject* content = nullptr;
  ItemMap* selectedItem = nullptr;

  static ViewAdventure* Create(GameObject* parent);
  // Builds one card under parent.
  static ItemMap* CreateItem(GameObject* parent, int level, float x);
  void ScrollToSelected();

 protected:
  void Start() override;
};
