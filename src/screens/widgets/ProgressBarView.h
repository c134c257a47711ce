#pragma once
#include <functional>

#include "core/BaseBehaviour.h"
#include "platform/Routine.h"

class Image;

// A bar that fills over a fixed time and then reports once: the splash loading bar. When it is
// given the loading work's progress it never runs ahead of it, so a slow machine sees the bar
// wait on what is still loading rather than a full bar and a stall.
class ProgressBarView : public BaseBehaviour {
 public:
  static constexpr const char* TAG = "ProgressBarView";

  float timeLoading = 3.0f;      // seconds for the bar to fill
  float timeDelayFinish = 0.0f;  // seconds between a full bar and loadingFinish
  Image* progressBar = nullptr;  // its fillAmount follows time / timeLoading
  float time = 0.0f;             // seconds elapsed
  bool finish = false;           // the bar is full
  std::function<void()> loadingFinish;
  std::function<float()> workDone;  // 0..1 of the loading work; empty: the time alone fills the bar

  // The callback to run once the bar is full and the delay has passed.
  void Init(std::function<void()> onLoadingFinish);
  // 0..1.
  float Fill() const;

  void Update() override;

 private:
  Routine DelayFinish();
  void Report();
  bool reported = false;
};
