#pragma once
#include <functional>

#include "platform/Math.h"

class Canvas;
class Transform;

// Screen helpers of AppUtils that need the drawing and interface layers: a curved flight of an
// object onto a target (coins flying to the counter) and the world-to-interface point mapping.
class AppUtilsCurve {
 public:
  // Flies transform from where it is now onto target (world metres, or canvas units for an
  // interface element) along a spiral: the distance to the target shrinks linearly while the
  // direction from the target turns from the start direction to axis (degrees). Waits delay
  // seconds first and then calls finishDelay; calls finish on arrival. An object already on the
  // target does not move and finish is not called. The flight dies with the object.
  static void DoCurve(Transform* transform, Vector3 target, float axis, float duration, float delay,
                      std::function<void()> finish = nullptr, std::function<void()> finishDelay = nullptr);

  // The point of the canvas's space (canvas units, as a child's world position under the canvas)
  // that lies over the world point (metres) as the main camera shows it. The origin without a
  // camera or canvas.
  static Vector2 WorldToUISpace(Canvas* canvas, Vector3 worldPos);
};
