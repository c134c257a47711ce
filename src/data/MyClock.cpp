/*
 * Drives a countdown or stopwatch shown in a Text. RunDown or RunUp sets the mode and start time,
 * then Update refreshes the text until the countdown ends or Stop is called. A countdown that ends
 * stops itself before running its action. The pulse accompanies a countdown whose scaleTo is not
 * 1, and StopPulse puts back the scale captured in OnAwake.
 */
#include "data/MyClock.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/AppUtils.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MyClock::OnAwake() {
  text2 = GetComponent<Text>();
  normalScale = transform()->localScale;
}

void MyClock::OnDestroying() { StopPulse(); }

void MyClock::RunDown(float time, std::function<void()> action, bool to1) {
  mode = Mode::RUN_DOWN;
  startTimeMs = AppUtils::CurrentTimeMiliseconds();
  totalTime = remainTime = time;
  finishAction = std::move(action);
  countDownTo1 = to1;
  running = true;
  if (scaleTo != 1.0f) StartPulse();
  if (imgProgress) imgProgress->fillAmount = 1.0f;
  ShowRemain();
}

void MyClock::RunUp() {
  mode = Mode::RUN_UP;
  startTimeMs = AppUtils::CurrentTimeMiliseconds();
  SetText(AppUtils::FormatTime(0, false));
  running = true;
}

void MyClock::Stop() {
  running = false;
  StopPulse();
}

void MyClock::SetText(const std::string& value) {
  if (text2) text2->text = value;
}

float MyClock::GetRemainTime() const {
  // Whole seconds are wanted here, so 2900 ms gives 2.
  if (mode == Mode::RUN_UP)
    return std::floor(static_cast<float>(AppUtils::CurrentTimeMiliseconds() - startTimeMs) / 1000.0f);
  return remainTime;
}

std::string MyClock::ClockText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // For example, 273900 is 3 days with 14700 seconds over, which is 4 hours: "3Day 04h". Just the
  // two largest units are shown, so minutes vanish once there are days.
  const int64_t days = seconds / 86400;
  const int64_t hours = (seconds % 86400) / 3600;
  const int64_t minutes = (seconds % 3600) / 60;
  const int64_t secs = seconds % 60;
  char buf[64];
  if (days > 0)
    std::snprintf(buf, sizeof buf, days < 10 ? "%lldDay %02lldh" : "%02lldDay %02lldh", static_cast<long long>(days),
                  static_cast<long long>(hours));
  else if (hours > 0)
    std::snprintf(buf, sizeof buf, "%02lldh:%02lldm", static_cast<long long>(hours), static_cast<long long>(minutes));
  else
    std::snprintf(buf, sizeof buf, "%02lldm:%02llds", static_cast<long long>(minutes), static_cast<long long>(secs));
  return buf;
}

void MyClock::ShowRemain() {
  // The cast drops the fraction: 2.7 seconds left reads 2, or 3 with countDownTo1.
  int64_t whole = static_cast<int64_t>(remainTime) + (countDownTo1 ? 1 : 0);
  SetText(modeClock ? ClockText(whole) : std::to_string(whole));
  // The test avoids dividing by zero for a countdown of no length.
  if (imgProgress) imgProgress->fillAmount = totalTime > 0.0f ? remainTime / totalTime : 0.0f;
}

void MyClock::Update() {
  if (!running) return;
  if (mode == Mode::RUN_UP) {
    SetText(std::to_string(static_cast<int64_t>(GetRemainTime())));
    return;
  }
  if (mode != Mode::RUN_DOWN) return;
  // Recomputed from the start time on each update, so time that passed between updates is counted
  // in full; the other branch adds up frame times instead.
  if (remainTimeMode)
    remainTime = totalTime - static_cast<float>(AppUtils::CurrentTimeMiliseconds() - startTimeMs) / 1000.0f;
  else
    remainTime -= Time::deltaTime;
  // The comparison is strict, so a countdown at exactly 0 finishes on a later update.
  if (remainTime < 0.0f) {
    remainTime = 0.0f;
    // Has to come before the action: if the action calls RunDown, a Stop after it would cancel the
    // new countdown.
    Stop();
    if (imgProgress) imgProgress->fillAmount = 0.0f;
    // The action may start this clock again; take it out first.
    auto action = std::move(finishAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    finishAction = nullptr;
    if (action) action();
    return;
  }
  ShowRemain();
}

void MyClock::StartPulse() {
  // Ends an earlier pulse first, so that two tweens never drive the same scale when RunDown is
  // called again mid-run.
  StopPulse();
  Transform* t = transform();
  t->localScale = normalScale;
  pulse = Tweens::Scale(t, normalScale * scaleTo, PULSE_SECONDS);
  pulse->SetLoops(-1, LoopType::YOYO).SetEase(Ease::IN_OUT_SINE).SetLink(gameObject());
}

void MyClock::StopPulse() {
  if (pulse) {
    pulse->Kill(false);
    pulse.reset();
    // OnDestroying also comes through here, so the transform is touched only if the object is not
    // yet destroyed.
    if (!IsDestroyed()) transform()->localScale = normalScale;
  }
}
