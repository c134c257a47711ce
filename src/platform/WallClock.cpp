/*
 * Answers with the first time available in a fixed order: the pinned value, then the installed
 * source, then the system clock. One mutex guards the mode, the value and the source.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <mutex>

namespace {
std::mutex clockMutex;
std::function<int64_t()> clockSource;
bool fixedMode = false;
int64_t fixedValue = 0;
}  // namespace

int64_t WallClock::NowMs() {
  std::lock_guard<std::mutex> lock(clockMutex);
  if (fixedMode) return fixedValue;
  // The source runs while clockMutex is held, so it must not call WallClock itself: the mutex is
  // not recursive.
  if (clockSource) return clockSource();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetFixed(int64_t msSince1970) {
  std::lock_guard<std::mutex> lock(clockMutex);
  fixedMode = true;
  fixedValue = msSince1970;
}

void WallClock::Advance(int64_t ms) {
  std::lock_guard<std::mutex> lock(clockMutex);
  fixedValue += ms;
}

void WallClock::SetSource(std::function<int64_t()> source) {
  std::lock_guard<std::mutex> lock(clockMutex);
  fixedMode = false;
  clockSource = std::move(source);
}

void WallClock::Reset() {
  std::lock_guard<std::mutex> lock(clockMutex);
  fixedMode = false;
  clockSource = nullptr;
}
