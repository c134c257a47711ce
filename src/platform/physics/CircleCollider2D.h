#pragma once
#include "platform/physics/Collider2D.h"

// A circle around offset. Under non-uniform scale the larger axis scales the radius.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radiusValue; }  // metres, local
  void SetRadius(float metres);

 protected:
  void BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const override;

 private:
  float radiusValue = 0.5f;
};
