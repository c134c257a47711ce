/*
 * Tracks a rebuild request by comparing its generation with the last one the terrain piece has
 * built.
 */
#include "maps/SplineShapeRebuild.h"

#include "maps/SplineShapeTerain.h"

SplineShapeRebuild::SplineShapeRebuild(SplineShapeTerain* shape_, uint64_t generation_)
    : shape(shape_), generation(generation_) {}

bool SplineShapeRebuild::IsCompleted() const {
  SplineShapeTerain* s = shape.Get();
  // Requests made before the same build share a generation, so one build completes them all.
  return s == nullptr || s->BuiltGeneration() >= generation;
}

void SplineShapeRebuild::Complete() {
  if (SplineShapeTerain* s = shape.Get(); s && !IsCompleted()) s->CompleteRebuild();
}
