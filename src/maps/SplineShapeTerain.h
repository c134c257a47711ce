#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "maps/Spline.h"
#include "maps/SplineShapeRebuild.h"
#include "maps/TerainStyle.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

// A terrain piece's shape: a closed spline of control points whose outline is filled and edged
// by the object's ShapeRenderer (in the piece's style) and followed by its EdgeCollider2D, made
// a counter-clockwise loop that is solid from outside.
// Edit the spline, then Rebuild(): the work happens at the end of the frame, or at once when the
// returned SplineShapeRebuild is completed.
class SplineShapeTerain : public Behaviour {
 public:
  // Control points relative to the piece, metres.
  Spline spline;

  // Replaces the look; it is given to the renderer at once and at every rebuild. Pieces never
  // given one keep their renderer's own look (the template's).
  void SetStyle(const TerainStyle& style);
  const std::optional<TerainStyle>& Style() const { return style; }

  // Asks for the mesh and collider to follow the spline as it is now.
  SplineShapeRebuild Rebuild();
  bool IsRebuildPending() const { return builtGeneration < requestedGeneration; }
  // Runs a pending rebuild now; nothing when none is pending.
  void CompleteRebuild();
  uint64_t BuiltGeneration() const { return builtGeneration; }

  // The outline of the last rebuild: local metres, counter-clockwise, no closing copy, no two
  // neighbours within SplineTessellator::MIN_VERTEX_DISTANCE. Empty before the first rebuild.
  const std::vector<Vector2>& Outline() const { return outline; }

  void LateUpdate() override;

 private:
  void BuildNow();
  void ApplyCollider();

  std::optional<TerainStyle> style;
  std::vector<Vector2> outline;
  uint64_t requestedGeneration = 0;
  uint64_t builtGeneration = 0;
};
