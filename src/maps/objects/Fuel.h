#pragma once
#include "platform/Behaviour.h"

class Collider2D;
class SpriteRenderer;
class AudioSource;

// A fuel can (tag "Fuel"). Every frame it tells the race how far ahead of the player's car it is
// (negative once behind), which drives the nearest-fuel indicator.
class Fuel : public Behaviour {
 public:
  static constexpr const char* TAG = "Fuel";

  Collider2D* collider = nullptr;
  SpriteRenderer* icon = nullptr;
  AudioSource* audioCollect = nullptr;

  int FuelId() const { return fuelId; }
  // Collider off, sound, float up and fade; then the indicator forgets it and it is destroyed.
  void Collect();
  bool IsCollected() const { return collected; }

  void Awake() override;
  void Update() override;

 private:
  int fuelId = 0;  // from GenId, distinct for every can of the run
  bool collected = false;
};
