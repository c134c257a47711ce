#pragma once

class Animator;
class GameObject;

// The race HUD's two named states: "GameReady" brings the pedals and booster buttons in as the
// countdown starts, "GameOver" takes them away when the race ends (the result dialogs follow).
class RaceHudAnimations {
 public:
  static constexpr float READY_SECONDS = 0.35f;
  static constexpr float OVER_SECONDS = 0.3f;

  // An Animator with both states on the HUD canvas.
  static Animator* Add(GameObject* hud);
};
