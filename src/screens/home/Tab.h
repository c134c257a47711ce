/*
 * Declares a tab button whose public fields must be filled in before it wakes, because OnAwake
 * wires the click and builds the badge clip from them.
 */
#pragma once
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/Events.h"

class BaseButton;
class GameObject;
class Image;

// One of the home screen's tab buttons.
class Tab : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "Tab";
  static constexpr int TAB_CUP = 0;
  static constexpr int TAB_ADVENTURE = 1;
  static constexpr int TAB_ONLINE = 2;
  static constexpr int TAB_RANK = 3;
  static constexpr int TAB_SHOP = 4;

  int tabId = 0;
  Image* imgBackground = nullptr;
  std::vector<std::string> spriteBackgrounds;  // normal, selected
  BaseButton* btnClick = nullptr;
  GameObject* commingSoon = nullptr;  // optional badge
  // Blocks the tab change only when commingSoon is also set; without a badge object the click
  // still sends the event.
  bool isCommingSoon = false;

  void OnClick();

 protected:
  void OnAwake() override;
  void DeclareEvents(EventTable& events) override;

 private:
  void OnHomeChangeTabEvent(const HomeChangeTabEvent& e);
};
