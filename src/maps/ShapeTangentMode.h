#pragma once

// How a spline control point joins its two curve segments. The numbers are part of the map
// text's point lines.
enum class ShapeTangentMode : int {
  LINEAR = 0,      // no curve: tangents are ignored, the outline has a corner here
  CONTINUOUS = 1,  // left and right tangents on one line: the outline turns smoothly
  BROKEN = 2,      // left and right tangents independent
};
