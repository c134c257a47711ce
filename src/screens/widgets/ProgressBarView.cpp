/*
 * Advances the bar by real frame time and, once it is full, runs the callback directly or through
 * a delay routine.
 */
#include "screens/widgets/ProgressBarView.h"

#include <algorithm>
#include <utility>

#include "platform/Time.h"
#include "platform/ui/Image.h"

void ProgressBarView::Init(std::function<void()> onLoadingFinish) { loadingFinish = std::move(onLoadingFinish); }

float ProgressBarView::Fill() const {
  if (finish) return 1.0f;
  // A loading time of zero or less counts as full, which also avoids the division by zero.
  float fill = timeLoading > 0.0f ? time / timeLoading : 1.0f;
  // The slower one wins: all the time elapsed but workDone at 0.6 gives 0.6.
  if (workDone) fill = std::min(fill, workDone());
  return std::clamp(fill, 0.0f, 1.0f);
}

void ProgressBarView::Update() {
  if (finish) return;
  time += Time::wallDeltaTime;  // the slow first frames count: the bar shows time as the player waits it
  const float fill = Fill();
  if (progressBar) progressBar->fillAmount = fill;
  if (fill < 1.0f) return;
  // Later updates now stop early, so DelayFinish starts only once.
  finish = true;
  if (progressBar) progressBar->fillAmount = 1.0f;
  if (timeDelayFinish <= 0.0f) {
    Report();
  } else {
    StartRoutine(DelayFinish());
  }
}

Routine ProgressBarView::DelayFinish() {
  co_await WaitForSeconds(timeDelayFinish);
  Report();
}

void ProgressBarView::Report() {
  if (reported) return;
  reported = true;
  if (loadingFinish) loadingFinish();
}
