/*
 * Builds one Box2D circle from a local radius and offset, with the object's scale folded into the
 * radius when the shapes are rebuilt.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/FixtureBuilder.h"

void CircleCollider2D::SetRadius(float metres) {
  if (!std::isfinite(metres)) return;
  radiusValue = std::max(metres, 0.0f);
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const {
  Vector2 center = toBody.Apply(offset());
  float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
  float r = radiusValue * scale;
  // Written as a negated comparison so that NaN is rejected along with zero.
  if (!(r > 0.0f) || !std::isfinite(r) || !IsFinite(center)) {
    builder.Reject();
    return;
  }
  b2CircleShape shape;
  shape.m_p = ToB2(center);
  shape.m_radius = r;
  builder.Add(shape);
}
