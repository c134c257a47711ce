#pragma once
#include <array>

#include "platform/Behaviour.h"

class BaseButton;
class Button;
class GameObject;
class Text;

// The home screen's hidden test panel. With the test panels allowed (Constant::ENABLE_VIEW_TEST,
// the --test-panels option), every tap on the home screen's test button counts; from the sixth
// tap on each tap shows or hides the panel (the count lasts as long as the game runs). The panel
// switches four build switches at run time, each button showing "ON" or "OFF"; switching
// USE_USER_TEST also applies GameData::UseUserTest().
//
// The home screen wires it with one call: ViewTest::Attach(btnShowTest, homeCanvas).
class ViewTest : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewTest";
  static constexpr int TAPS_TO_SHOW = 6;
  static inline int tapCount = 0;  // taps on the test button in this run of the game

  enum Switch { FREE_ADS, HIDE_UI_GAME, UNLOCK_ALL_LEVEL, USE_USER_TEST, COUNT };
  static const char* SwitchName(int which);
  static bool& SwitchValue(int which);

  GameObject* panel = nullptr;
  std::array<BaseButton*, COUNT> buttons{};
  std::array<Text*, COUNT> states{};

  // Builds the hidden panel under parent and makes btnShowTest count taps towards it.
  static ViewTest* Attach(Button* btnShowTest, GameObject* parent);

  // One tap on the test button.
  void OnTestButton();
  void Toggle(int which);
  void ShowStates();
  bool IsShown() const;
};
