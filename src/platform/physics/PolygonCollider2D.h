#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

// A closed outline of any winding. Convex outlines up to eight corners are one shape; larger or
// concave ones are cut into convex pieces. A self-intersecting or degenerate outline is logged
// once and keeps whatever pieces could be made.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return pointList; }  // metres, local, plus offset
  void SetPoints(std::vector<Vector2> localPoints);

 protected:
  void BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const override;

 private:
  std::vector<Vector2> pointList;
};
