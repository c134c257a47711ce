#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Input.h"
#include "platform/ui/PointerHandler.h"

class Image;

// A pedal (gas or brake) on the race screen. Fingers, the mouse, the keyboard and the autopilot
// all hold it the same way: the pedal is pressed while any of them holds it. Its value starts at
// 0 on each press and grows by dGar every 60 Hz frame (the same per second at any rate) up to maxGas; a release sets it back to 0.
class GasButton : public Behaviour, public PointerHandler {
 public:
  static constexpr const char* TYPE_NAME = "GasButton";
  static constexpr const char* GAS_NAME = "BtnGas";      // scene object of the gas pedal
  static constexpr const char* BRAKE_NAME = "BtnBrake";  // scene object of the brake pedal

  // Who holds the pedal; each is counted once however often it reports.
  enum Holder : unsigned { KEYBOARD = 1u << 0, AUTOPILOT = 1u << 1, CODE = 1u << 2 };

  float dGar = 0.01f;  // growth of gas per 60 Hz frame while held
  Image* imgSprite = nullptr;
  std::string spriteNormal;  // picture of the released pedal; empty keeps the image's
  std::string spritePress;   // picture of the pressed pedal; empty keeps the image's
  float gas = 0.0f;          // pedal value, 0..maxGas
  bool press = false;        // held
  float maxGas = 1.0f;
  std::function<void()> pointerDownAction;
  std::function<void()> pointerUpAction;
  // Keys that hold the pedal like a finger. Empty at wake-up: right arrow and D for "BtnGas",
  // left arrow and A for "BtnBrake".
  std::vector<KeyCode> keys;

  void RegisterPointer(std::function<void()> pointerUp, std::function<void()> pointerDown);
  void SetMaxGas(float value);
  // Holds or lets go for one non-pointer holder.
  void Hold(Holder holder, bool held);
  bool IsHeldBy(Holder holder) const { return (holders & holder) != 0; }
  int PointersDown() const { return static_cast<int>(pointers.size()); }

  unsigned PointerCapabilities() const override { return POINTER_DOWN | POINTER_UP; }
  void OnPointerDown(const PointerData& data) override;
  void OnPointerUp(const PointerData& data) override;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  void ShowSprite();
  unsigned holders = 0;
  std::vector<int> pointers;  // ids of the pointers holding it
};
