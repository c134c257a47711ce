#pragma once
#include <cstdint>

#include "maps/generator/MapGenRandom.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

class GasButton;

// A less than perfect foot on the gas pedal while a run is recorded: it caps how deep the pedal
// goes and now and then eases off for a moment, whatever the autopilot asks for.
class BotPedal : public Behaviour {
 public:
  static constexpr const char* TYPE_NAME = "BotPedal";

  float maxGas = 1.0f;          // 0..1
  float liftsPerMinute = 0.0f;
  float liftSeconds = 0.3f;
  float liftDepth = 0.3f;       // share of maxGas left while lifted

  void SetPedal(GasButton* gas, uint64_t seed);
  void Update() override;

 private:
  Handle<GasButton> pedal;
  MapGenRandom random{0};
  float liftLeft = 0.0f;  // seconds
};
