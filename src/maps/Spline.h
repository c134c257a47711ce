#pragma once
#include <vector>

#include "maps/SplinePoint.h"

// The control points of a terrain piece's outline, in order. The outline is closed: the last
// point joins back to the first. Index arguments outside the list are ignored (getters return a
// default point), so content with a bad index cannot crash the game.
class Spline {
 public:
  int GetPointCount() const { return static_cast<int>(points.size()); }
  const std::vector<SplinePoint>& Points() const { return points; }
  void Clear() { points.clear(); }

  // Inserts a linear point with zero tangents before index (index == count appends).
  void InsertPointAt(int index, Vector2 position);
  void InsertPointAt(int index, const SplinePoint& point);
  void RemovePointAt(int index);

  Vector2 GetPosition(int index) const { return At(index).position; }
  void SetPosition(int index, Vector2 position);
  ShapeTangentMode GetTangentMode(int index) const { return At(index).mode; }
  void SetTangentMode(int index, ShapeTangentMode mode);
  Vector2 GetLeftTangent(int index) const { return At(index).leftTangent; }
  void SetLeftTangent(int index, Vector2 tangent);
  Vector2 GetRightTangent(int index) const { return At(index).rightTangent; }
  void SetRightTangent(int index, Vector2 tangent);

 private:
  bool Valid(int index) const { return index >= 0 && index < GetPointCount(); }
  SplinePoint At(int index) const { return Valid(index) ? points[static_cast<size_t>(index)] : SplinePoint{}; }
  std::vector<SplinePoint> points;
};
