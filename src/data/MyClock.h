#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Math.h"
#include "platform/Tween.h"

class Image;
class Text;

// A countdown or stopwatch text, optionally with a fill image that empties as the time runs out.
// Put it on the object of its Text.
class MyClock : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "MyClock";
  static constexpr float PULSE_SECONDS = 0.5f;  // each way of the pulse

  Image* imgProgress = nullptr;  // optional; fill = remaining / total
  float scaleTo = 1.0f;          // pulse scale while running; 1 means no pulse
  Text* text2 = nullptr;         // the Text on the same object, found at wake-up
  bool running = false;

  // Counts time seconds down, then calls finishAction. With countDownTo1 the text shows one
  // second more, so the last second reads 1 instead of 0.
  void RunDown(float time, std::function<void()> finishAction, bool countDownTo1);
  // Counts the seconds up from now.
  void RunUp();
  // Clock mode: "05m:09s", "02h:05m", "3Day 04h"; otherwise plain whole seconds.
  void SetModeClock(bool clockMode) { modeClock = clockMode; }
  // Counts on wall-clock time (keeps counting while the game is paused or in the background).
  void SetRemainTimeMode(bool wallClock) { remainTimeMode = wallClock; }
  void SetText(const std::string& value);
  void Stop();
  // Run-down: seconds remaining; run-up: whole seconds elapsed.
  float GetRemainTime() const;

  // The text for a number of whole seconds in clock mode.
  static std::string ClockText(int64_t seconds);

 protected:
  void OnAwake() override;
  void Update() override;
  void OnDestroying() override;

 private:
  enum class Mode { NONE, RUN_DOWN, RUN_UP };
  void StartPulse();
  void StopPulse();
  void ShowRemain();

  Mode mode = Mode::NONE;
  bool modeClock = true;
  bool remainTimeMode = false;
  bool countDownTo1 = false;
  int64_t startTimeMs = 0;
  float totalTime = 0.0f;
  float remainTime = 0.0f;
  std::function<void()> finishAction;
  TweenPtr pulse;
  Vector3 normalScale{1, 1, 1};
};
