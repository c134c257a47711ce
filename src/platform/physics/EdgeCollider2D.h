#pragma once
#include <optional>
#include <vector>

#include "platform/physics/Collider2D.h"

// Which side of an edge line bodies collide with, walking from its first point to its last.
// Box2D chains are one-sided: from the other side a body passes through. LEFT (the default)
// makes a ground line drawn left to right solid from above; for a closed loop drawn
// counter-clockwise, RIGHT collides from outside and LEFT from inside.
enum class EdgeSide { LEFT, RIGHT };

// A polyline (Box2D chain) for terrain. Points closer than 5 mm to the previous one are skipped.
// Adjacent points, when given, are the neighbours beyond the ends (from the next terrain piece)
// so a body crosses the join smoothly; without them the line continues straight.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();

  const std::vector<Vector2>& points() const { return pointList; }  // metres, local, plus offset
  void SetPoints(std::vector<Vector2> localPoints);
  EdgeSide collisionSide() const { return side; }
  void SetCollisionSide(EdgeSide value);
  // Joins the last point back to the first.
  bool loop() const { return loopFlag; }
  void SetLoop(bool value);
  void SetAdjacentPoints(std::optional<Vector2> beforeFirst, std::optional<Vector2> afterLast);

 protected:
  void BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const override;

 private:
  std::vector<Vector2> pointList;
  EdgeSide side = EdgeSide::LEFT;
  bool loopFlag = false;
  std::optional<Vector2> adjacentStart;
  std::optional<Vector2> adjacentEnd;
};
