#pragma once
#include "platform/Behaviour.h"

class Collider2D;
class SpriteRenderer;
class AudioSource;
class GameObject;

// A star of an adventure map (tag "Star"). While the player's car has not reached it, it reports
// how far ahead it is for the nearest-star indicator.
class Star : public Behaviour {
 public:
  static constexpr const char* TAG = "Star";
  static constexpr float BOB_HEIGHT = 0.15f;  // metres the icon floats up and down

  Collider2D* collider = nullptr;
  SpriteRenderer* icon = nullptr;
  AudioSource* audioCollect = nullptr;
  GameObject* fxStar = nullptr;  // the sparkle around it

  int StarId() const { return starId; }
  // Collider off, sparkle hidden, sound, float up and fade; then the indicator forgets it and it
  // is destroyed.
  void Collect();
  bool IsCollected() const { return collected; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int starId = 0;  // from GenId
  bool collected = false;
};
