/*
 * Moves a local outline, plus the collider's offset, into body space and adds it to the body as
 * convex Box2D polygons.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/FixtureBuilder.h"

void PolygonCollider2D::SetPoints(std::vector<Vector2> localPoints) {
  pointList = std::move(localPoints);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const {
  if (pointList.empty()) return;
  std::vector<Vector2> outline;
  outline.reserve(pointList.size());
  for (Vector2 p : pointList) outline.push_back(toBody.Apply(p + offset()));
  std::vector<std::vector<Vector2>> pieces;
  // A failed cut is reported through Reject, yet the pieces that did come out are still added
  // below.
  if (!ConvexDecomposition::Decompose(outline, b2_maxPolygonVertices, pieces)) builder.Reject();
  for (const auto& piece : pieces) {
    // Relies on Decompose keeping pieces within the corner limit it was given.
    b2Vec2 v[b2_maxPolygonVertices];
    int n = static_cast<int>(piece.size());
    for (int i = 0; i < n; ++i) v[i] = ToB2(piece[i]);
    b2PolygonShape shape;
    shape.Set(v, n);
    builder.Add(shape);
  }
}
