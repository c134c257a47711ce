/*
 * Turns a polyline in local metres into a single one-sided Box2D chain. The setters only store
 * their value and call ShapeChanged; BuildShapes reads that stored state, moves the points into
 * the body's frame, thins out those too close together, works out the ghost vertices beyond both
 * ends and orders the points so the wanted side is solid.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/FixtureBuilder.h"

namespace {
// Box2D asserts on chain edges up to b2_linearSlop long; keep a margin.
constexpr float MIN_EDGE_SQ = (1.1f * b2_linearSlop) * (1.1f * b2_linearSlop);
}  // namespace

EdgeCollider2D::EdgeCollider2D() : pointList{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> localPoints) {
  pointList = std::move(localPoints);
  ShapeChanged();
}

void EdgeCollider2D::SetCollisionSide(EdgeSide value) {
  side = value;
  ShapeChanged();
}

void EdgeCollider2D::SetLoop(bool value) {
  loopFlag = value;
  ShapeChanged();
}

void EdgeCollider2D::SetAdjacentPoints(std::optional<Vector2> beforeFirst, std::optional<Vector2> afterLast) {
  adjacentStart = beforeFirst;
  adjacentEnd = afterLast;
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(FixtureBuilder& builder, const Affine2D& toBody) const {
  if (pointList.empty()) return;  // no ground yet, on purpose
  std::vector<b2Vec2> v;
  v.reserve(pointList.size());
  bool skipped = false;
  for (Vector2 p : pointList) {
    Vector2 q = toBody.Apply(p + offset());
    if (!IsFinite(q)) {
      skipped = true;
      continue;
    }
    // Distance is measured from the last kept point, not the last input point, so many tiny steps
    // still add up to an edge. With a 5 mm slop the limit is 5.5 mm: points at 0, 3 and 6 mm keep
    // 0 and 6.
    if (!v.empty() && b2DistanceSquared(v.back(), ToB2(q)) <= MIN_EDGE_SQ) continue;
    v.push_back(ToB2(q));
  }
  // A loop also gets an edge from last to first, so trailing points on top of the first must go
  // too.
  if (loopFlag)
    while (v.size() > 1 && b2DistanceSquared(v.back(), v.front()) <= MIN_EDGE_SQ) v.pop_back();
  size_t needed = loopFlag ? 3 : 2;
  // A non-finite point is reported, yet the chain is still built when enough other points remain.
  if (skipped || v.size() < needed) builder.Reject();
  if (v.size() < needed) return;

  auto ghost = [&](const std::optional<Vector2>& given, b2Vec2 end, b2Vec2 inner) {
    if (given) {
      Vector2 q = toBody.Apply(*given + offset());
      if (IsFinite(q) && b2DistanceSquared(ToB2(q), end) > MIN_EDGE_SQ) return ToB2(q);
    }
    // With end (2,0) and inner (1,0) this gives (3,0), so the end does not act as a corner.
    return end + (end - inner);  // straight on
  };
  b2Vec2 before = ghost(adjacentStart, v.front(), v[1]);
  b2Vec2 after = ghost(adjacentEnd, v.back(), v[v.size() - 2]);

  // Box2D collides on the right of each edge. A mirroring scale swaps the sides.
  bool reverse = side == EdgeSide::LEFT;
  // Two reversals cancel. Ground from (0,0) to (1,0) mirrored in x runs to (-1,0), whose right
  // side is already up, so LEFT keeps the order.
  if (toBody.a * toBody.d - toBody.b * toBody.c < 0) reverse = !reverse;
  if (reverse) {
    std::reverse(v.begin(), v.end());
    std::swap(before, after);
  }
  b2ChainShape chain;
  if (loopFlag)
    chain.CreateLoop(v.data(), static_cast<int>(v.size()));
  else
    chain.CreateChain(v.data(), static_cast<int>(v.size()), before, after);
  builder.Add(chain);
}
