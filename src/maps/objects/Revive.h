#pragma once
#include "platform/Behaviour.h"

class SpriteRenderer;

// A checkpoint (tag "Revive"): invisible in the race, recorded the first time the car passes.
class Revive : public Behaviour {
 public:
  static constexpr const char* TAG = "Revive";

  SpriteRenderer* spriteRenderer = nullptr;  // marker for map authors, hidden in the race
  bool pass = false;
  int id = 0;  // world x truncated to whole metres

  void CarPass() { pass = true; }

  void Start() override;
};
