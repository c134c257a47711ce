#pragma once
#include "platform/physics/Collider2D.h"

// A rectangle centred on offset, aligned with the object's axes.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return sizeValue; }  // metres, local (full width and height)
  void SetSize(Vector2 metres);

 protected:
  void BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const override;

 private:
  Vector2 sizeValue{1.0f, 1.0f};
};
