#include "platform/Input.h"

#include <array>
#include <cmath>

#include "platform/EngineSystem.h"
#include "platform/Time.h"

namespace {
constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::COUNT);
std::array<unsigned, KEY_COUNT> heldBy{};  // KeySource bits
std::array<bool, KEY_COUNT> held{};
std::array<bool, KEY_COUNT> downNow{};
std::array<bool, KEY_COUNT> upNow{};
std::array<double, KEY_COUNT> pressedAt{};  // unscaled seconds the key went down
std::vector<PointerEvent> pointerEvents;
Vector2 pointerPosition;
bool pointerHeld = false;
std::string textTyped;
Vector2 wheelDelta;
bool focusLost = false;
double frameTime = 0.0;      // unscaled time of the current frame
double lastFrameTime = 0.0;  // of the frame before
// Set once a frame has been used up: the next BeginFrame keeps what was pushed since.
bool consumedByEndFrame = false;

size_t Index(KeyCode k) { return static_cast<size_t>(k); }

void ClearFrameEvents() {
  downNow.fill(false);
  upNow.fill(false);
  pointerEvents.clear();
  textTyped.clear();
  wheelDelta = {};
  focusLost = false;
}

// Repeats of a key held since pressedAt, up to time t: 0 before the delay, then one per interval.
long RepeatsUntil(double since, double t) {
  // A hair of slack, so a repeat due exactly on a frame's time is not lost to rounding.
  double repeating = t - since - Input::KEY_REPEAT_DELAY + 1e-6;
  if (repeating < 0.0) return 0;
  return static_cast<long>(std::floor(repeating / Input::KEY_REPEAT_INTERVAL)) + 1;
}

// Ends each frame for Input, so events pushed between frames survive into the next one.
class InputFrameSystem : public EngineSystem {
 public:
  void EndFrame() override { Input::EndFrame(); }
};
REGISTER_ENGINE_SYSTEM(InputFrameSystem, -1000);
}  // namespace

bool Input::GetKey(KeyCode key) { return Index(key) < KEY_COUNT && held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return Index(key) < KEY_COUNT && downNow[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Index(key) < KEY_COUNT && upNow[Index(key)]; }

bool Input::GetKeyRepeat(KeyCode key) {
  size_t i = Index(key);
  if (i >= KEY_COUNT) return false;
  if (downNow[i]) return true;
  if (!held[i]) return false;
  return RepeatsUntil(pressedAt[i], frameTime) > RepeatsUntil(pressedAt[i], lastFrameTime);
}

void Input::SetKey(KeyCode key, bool down, KeySource source) {
  size_t i = Index(key);
  if (i >= KEY_COUNT || key == KeyCode::NONE) return;
  const unsigned bit = static_cast<unsigned>(source);
  heldBy[i] = down ? (heldBy[i] | bit) : (heldBy[i] & ~bit);
  const bool nowHeld = heldBy[i] != 0;
  if (held[i] == nowHeld) return;
  held[i] = nowHeld;
  (nowHeld ? downNow : upNow)[i] = true;
  if (nowHeld) pressedAt[i] = Time::unscaledTime;
}

void Input::ReleaseAll(KeySource source) {
  for (size_t i = 0; i < KEY_COUNT; ++i)
    if (heldBy[i] & static_cast<unsigned>(source)) SetKey(static_cast<KeyCode>(i), false, source);
}

bool Input::WindowFocusLost() { return focusLost; }
void Input::NotifyWindowFocusLost() {
  focusLost = true;
  // The release of a key held now goes to another window: let go here rather than drive on.
  ReleaseAll(KeySource::KEYBOARD);
}

const std::vector<PointerEvent>& Input::PointerEvents() { return pointerEvents; }

void Input::PushPointer(PointerEvent e) {
  pointerEvents.push_back(e);
  pointerPosition = e.position;
  if (e.type == PointerEvent::Type::DOWN) pointerHeld = true;
  if (e.type == PointerEvent::Type::UP) pointerHeld = false;
}

Vector2 Input::PointerPosition() { return pointerPosition; }
bool Input::PointerHeld() { return pointerHeld; }

const std::string& Input::TextTyped() { return textTyped; }
void Input::PushText(const std::string& text) { textTyped += text; }

Vector2 Input::WheelDelta() { return wheelDelta; }
void Input::PushWheel(Vector2 notches) { wheelDelta += notches; }

void Input::BeginFrame() {
  lastFrameTime = frameTime;
  frameTime = Time::unscaledTime;
  if (!consumedByEndFrame) ClearFrameEvents();
  consumedByEndFrame = false;
  // A key pressed between frames counts as pressed at the frame that first shows it.
  for (size_t i = 0; i < KEY_COUNT; ++i)
    if (downNow[i] && held[i]) pressedAt[i] = frameTime;
}

void Input::EndFrame() {
  ClearFrameEvents();
  consumedByEndFrame = true;
}

void Input::Reset() {
  ClearFrameEvents();
  consumedByEndFrame = true;  // what is pushed before the first frame belongs to it
  held.fill(false);
  heldBy.fill(0);
  pressedAt.fill(0.0);
  pointerHeld = false;
  pointerPosition = {};
  frameTime = lastFrameTime = Time::unscaledTime;
}
