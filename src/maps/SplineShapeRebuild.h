#pragma once
#include <cstdint>

#include "platform/Handle.h"

class SplineShapeTerain;

// A requested rebuild of a terrain piece's mesh and collider, to wait on:
//   shape->Rebuild().Complete();                                      // at once
//   co_await WaitUntil([job] { return job.IsCompleted(); });         // in a routine
class SplineShapeRebuild {
 public:
  SplineShapeRebuild() = default;
  SplineShapeRebuild(SplineShapeTerain* shape, uint64_t generation);

  // True once the piece has been rebuilt from a spline at least as new as at the request (or the
  // piece is gone).
  bool IsCompleted() const;
  // Rebuilds now if that has not happened yet.
  void Complete();

 private:
  Handle<SplineShapeTerain> shape;
  uint64_t generation = 0;
};
