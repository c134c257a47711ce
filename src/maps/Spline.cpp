/*
 * Edits the ordered control points by index and nothing more: a terrain piece's outline follows
 * only once SplineShapeTerain::Rebuild has been called and completed.
 */
#include "maps/Spline.h"

void Spline::InsertPointAt(int index, Vector2 position) {
  SplinePoint point;
  point.position = position;
  InsertPointAt(index, point);
}

void Spline::InsertPointAt(int index, const SplinePoint& point) {
  // Unlike Valid, this lets an index equal to the count through, which is how an empty list gets
  // its first point.
  if (index < 0 || index > GetPointCount()) return;
  points.insert(points.begin() + index, point);
}

void Spline::RemovePointAt(int index) {
  if (Valid(index)) points.erase(points.begin() + index);
}

void Spline::SetPosition(int index, Vector2 position) {
  if (Valid(index)) points[static_cast<size_t>(index)].position = position;
}

void Spline::SetTangentMode(int index, ShapeTangentMode mode) {
  if (Valid(index)) points[static_cast<size_t>(index)].mode = mode;
}

void Spline::SetLeftTangent(int index, Vector2 tangent) {
  if (Valid(index)) points[static_cast<size_t>(index)].leftTangent = tangent;
}

void Spline::SetRightTangent(int index, Vector2 tangent) {
  if (Valid(index)) points[static_cast<size_t>(index)].rightTangent = tangent;
}
