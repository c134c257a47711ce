/*
 * Turns a box's size and offset into one four-cornered Box2D polygon in the body's frame. Setters
 * store local values and queue a rebuild; BuildShapes later applies scale and placement to the
 * corners.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/FixtureBuilder.h"

void BoxCollider2D::SetSize(Vector2 metres) {
  if (!IsFinite(metres)) return;
  sizeValue = {std::fabs(metres.x), std::fabs(metres.y)};
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const {
  Vector2 h = sizeValue * 0.5f, o = offset();
  Vector2 corners[4] = {toBody.Apply(o + Vector2{-h.x, -h.y}), toBody.Apply(o + Vector2{h.x, -h.y}),
                        toBody.Apply(o + Vector2{h.x, h.y}), toBody.Apply(o + Vector2{-h.x, h.y})};
  // A zero size or scale flattens the corners, which b2PolygonShape::Set must not receive.
  if (!ConvexDecomposition::IsUsableConvex(corners, 4, b2_maxPolygonVertices)) {
    builder.Reject();
    return;
  }
  b2Vec2 v[4];
  for (int i = 0; i < 4; ++i) v[i] = ToB2(corners[i]);
  b2PolygonShape shape;
  shape.Set(v, 4);
  builder.Add(shape);
}
