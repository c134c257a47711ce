/*
 * Merges pointers, keys and code holders into one pressed state. Each input path changes only its
 * own record, holders or pointers, and then calls Refresh, which alone flips press, resets gas and
 * fires the callbacks.
 */
#include "vehicle/GasButton.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"

void GasButton::RegisterPointer(std::function<void()> pointerUp, std::function<void()> pointerDown) {
  pointerUpAction = std::move(pointerUp);
  pointerDownAction = std::move(pointerDown);
}

void GasButton::SetMaxGas(float value) {
  maxGas = value;
  gas = std::min(gas, maxGas);
}

void GasButton::Hold(Holder holder, bool held) {
  holders = held ? (holders | holder) : (holders & ~static_cast<unsigned>(holder));
  Refresh();
}

void GasButton::OnPointerDown(const PointerData& data) {
  // A repeated down with the same id is stored once, so one release is enough to drop it.
  if (std::find(pointers.begin(), pointers.end(), data.pointerId) == pointers.end()) pointers.push_back(data.pointerId);
  Refresh();
}

void GasButton::OnPointerUp(const PointerData& data) {
  std::erase(pointers, data.pointerId);
  Refresh();
}

void GasButton::Awake() {
  if (keys.empty() && gameObject() != nullptr) {
    // A gamepad's right trigger or A is the gas, its left trigger or B the brake.
    if (gameObject()->name == GAS_NAME) keys = {KeyCode::RIGHT, KeyCode::D, KeyCode::PAD_RIGHT_TRIGGER, KeyCode::PAD_A};
    if (gameObject()->name == BRAKE_NAME) keys = {KeyCode::LEFT, KeyCode::A, KeyCode::PAD_LEFT_TRIGGER, KeyCode::PAD_B};
  }
  ShowSprite();
}

void GasButton::Update() {
  bool keyHeld = std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKey(k); });
  // Reports only changes of the keys, leaving the other holders' bits alone.
  if (keyHeld != IsHeldBy(KEYBOARD)) Hold(KEYBOARD, keyHeld);
  // With dGar 0.01 and maxGas 1, a full press takes 100 tuned frames.
  if (press) gas = std::min(gas + Time::PerTunedFrame(dGar, Time::deltaTime), maxGas);
}

void GasButton::OnDisable() {
  // A hidden pedal hears no release: let go of everything now.
  pointers.clear();
  holders = 0;
  Refresh();
}

void GasButton::Refresh() {
  const bool held = holders != 0 || !pointers.empty();
  // Going from one holder to two, or back to one, ends here: gas keeps growing and no callback
  // fires.
  if (held == press) return;
  // Set before the callbacks run, so they already see the new state.
  press = held;
  gas = 0.0f;
  ShowSprite();
  if (press) {
    if (pointerDownAction) pointerDownAction();
  } else if (pointerUpAction) {
    pointerUpAction();
  }
}

void GasButton::ShowSprite() {
  if (imgSprite == nullptr) return;
  const std::string& picture = press ? spritePress : spriteNormal;
  if (!picture.empty()) imgSprite->sprite = picture;
}
