#pragma once
#include <functional>

#include "core/BaseBehaviour.h"

class BaseButton;
class GameObject;
class Text;

// The garage panel of the home screen: the player passes through it before every race, picks
// the car, and starts the race for the mode and level the home screen chose (Common). It lives
// as long as the home scene and is hidden by moving it off screen.
class ViewGarage : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewGarage";
  static constexpr float HIDDEN_Y = 3000.0f;  // canvas units: far below the screen

  BaseButton* btnBack = nullptr;
  BaseButton* btnPlay = nullptr;
  Text* textLevelName = nullptr;

  // Builds the panel under the home canvas object, hidden.
  static ViewGarage* Create(GameObject* parent);

  // hideAction runs once when the garage hides again (back button or Hide()).
  void Show(std::function<void()> hideAction);
  void Hide();
  bool IsShown() const { return shown; }

  // Starts the race the home screen set up in Common.
  void OnPlayClick(bool doubleCoin, bool doubleCoinFree);

 protected:
  void OnAwake() override;

 private:
  std::function<void()> hideAction;
  bool shown = false;
};
