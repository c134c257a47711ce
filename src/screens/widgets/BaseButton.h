#pragma once
#include <vector>

#include "core/UiSound.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

// The game's button: a Button with press feedback. It plays its sound on press (also when
// disabled), grows while held, and dims its own image and its direct children's texts or
// images while disabled. Add it after the button's label and icon children exist: the
// graphics and the normal scale are recorded when it wakes.
class BaseButton : public Button {
 public:
  static constexpr float PRESSED_SCALE = 1.2f;  // times the normal scale while held

  int sound = UiSound::CLICK;      // ESound played on press; NON plays nothing
  float disableAlphaRatio = 0.6f;  // opacity factor while disabled, or while held with useFade
  bool useScale = true;
  bool useFade = false;
  bool changeColor = true;
  bool isEnable = true;

  // Interactivity and the dimmed look together.
  void SetEnable(bool enable);

  void Awake() override;
  void OnPointerDown(const PointerData& data) override;
  void OnPointerUp(const PointerData& data) override;
  void OnPointerEnter(const PointerData& data) override;
  void OnPointerExit(const PointerData& data) override;

 private:
  struct Recorded {
    Handle<Graphic> graphic;
    Color normal;
  };
  void Record();
  void ApplyAlpha(float factor);
  void PlaySound();
  void ShowPressed();
  void ShowNormal();

  Vector3 normalScale{1, 1, 1};
  std::vector<Recorded> graphics;
  int64_t soundFrame = -1;  // a press reported as enter and down in one frame clicks once
};
