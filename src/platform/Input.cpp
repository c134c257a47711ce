#include "platform/Input.h"

#include <array>

namespace {
constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::COUNT);
std::array<bool, KEY_COUNT> held{};
std::array<bool, KEY_COUNT> downNow{};
std::array<bool, KEY_COUNT> upNow{};
std::vector<PointerEvent> pointerEvents;
Vector2 pointerPosition;
bool pointerHeld = false;
std::string textTyped;

size_t Index(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::GetKey(KeyCode key) { return held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return downNow[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return upNow[Index(key)]; }

void Input::SetKey(KeyCode key, bool down) {
  size_t i = Index(key);
  if (i >= KEY_COUNT || held[i] == down) return;
  held[i] = down;
  (down ? downNow : upNow)[i] = true;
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

void Input::BeginFrame() {
  downNow.fill(false);
  upNow.fill(false);
  pointerEvents.clear();
  textTyped.clear();
}

void Input::Reset() {
  BeginFrame();
  held.fill(false);
  pointerHeld = false;
  pointerPosition = {};
}
