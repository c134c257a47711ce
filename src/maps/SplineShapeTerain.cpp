#include "maps/SplineShapeTerain.h"

#include "maps/SplineTessellator.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/ShapeRenderer.h"

void SplineShapeTerain::SetStyle(const TerainStyle& newStyle) {
  style = newStyle;
  if (auto* renderer = GetComponent<ShapeRenderer>()) style->ApplyTo(*renderer);
}

SplineShapeRebuild SplineShapeTerain::Rebuild() {
  requestedGeneration = builtGeneration + 1;
  return SplineShapeRebuild(this, requestedGeneration);
}

void SplineShapeTerain::CompleteRebuild() {
  if (IsRebuildPending()) BuildNow();
}

void SplineShapeTerain::LateUpdate() { CompleteRebuild(); }

void SplineShapeTerain::BuildNow() {
  outline = SplineTessellator::Tessellate(spline);
  if (auto* renderer = GetComponent<ShapeRenderer>()) {
    if (style) style->ApplyTo(*renderer);
    renderer->SetPoints(outline);
  }
  ApplyCollider();
  builtGeneration = requestedGeneration;
}

void SplineShapeTerain::ApplyCollider() {
  auto* collider = GetComponent<EdgeCollider2D>();
  if (collider == nullptr) return;
  // A counter-clockwise loop is solid from outside on its right-hand side: cars ride on top.
  // An outline of fewer than three points encloses nothing: no ground rather than a degenerate one.
  const bool usable = outline.size() >= 3;
  collider->SetLoop(true);
  collider->SetCollisionSide(EdgeSide::RIGHT);
  collider->SetPoints(usable ? outline : std::vector<Vector2>{});
  collider->SetEnabled(usable);
}
