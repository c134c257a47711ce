#pragma once
#include "platform/Behaviour.h"

// Sizes its object's box collider to the sprite's drawn size when it starts: areas whose size
// the map text sets (lava, ice) keep their collider in step with their picture.
class SpriteColliderFit : public Behaviour {
 public:
  float shrinkHeight = 0.0f;  // metres taken off the top, so the surface sits below the drawn edge

  // Fits now (Start does it once).
  void Fit();
  void Start() override { Fit(); }
};
