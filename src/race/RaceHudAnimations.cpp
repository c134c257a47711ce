/*
 * Builds two opposite scale clips over the pedals and booster buttons, looked up by name, and adds
 * both as states of a new Animator.
 */
#include "race/RaceHudAnimations.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "vehicle/GasButton.h"

Animator* RaceHudAnimations::Add(GameObject* hud) {
  auto* animator = hud->AddComponent<Animator>();
  AnimationClip ready("GameReady");
  AnimationClip over("GameOver");
  for (const char* name : {GasButton::GAS_NAME, GasButton::BRAKE_NAME, "BtnBoosterSpeed", "BtnBoosterJump", "BtnBoosterFuel"}) {
    // A name with no child under hud gets no track, so the buttons must exist before Add is
    // called.
    if (!hud->FindChild(name)) continue;
    ready.Track(name, AnimProperty::LOCAL_SCALE)
        .Key(0.0f, Vector3{0.6f, 0.6f, 1})
        .Key(READY_SECONDS, Vector3{1, 1, 1}, Ease::OUT_BACK);
    over.Track(name, AnimProperty::LOCAL_SCALE)
        .Key(0.0f, Vector3{1, 1, 1})
        .Key(OVER_SECONDS, Vector3{0, 0, 1}, Ease::IN_BACK);
  }
  animator->AddState(std::move(ready));
  animator->AddState(std::move(over));
  return animator;
}
