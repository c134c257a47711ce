#pragma once
#include "core/BaseBehaviour.h"

class BaseButton;
class GameObject;
class Road;
class ScrollRect;

// The cup tab: the 80 levels along the road in a horizontal scroll view.
class ViewMapCup2 : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewMapCup2";
  static constexpr float LEVEL_SPACING = 170.0f;  // road units between two markers
  static constexpr float FIRST_LEVEL_X = 260.0f;

  ScrollRect* scrollRect = nullptr;
  GameObject* content = nullptr;
  Road* road = nullptr;
  BaseButton* btnMyPos = nullptr;

  // Builds the view (road, markers, car icon) under parent, filling it.
  static ViewMapCup2* Create(GameObject* parent, int numLevel);
  // Scrolls so that the marker of the level to play is in view.
  void ScrollToLevelNeedPlay();

 protected:
  void OnAwake() override;
  void Start() override;
};
