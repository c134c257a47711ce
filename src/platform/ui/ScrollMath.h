#pragma once

// The damping curves shared by the scroll views.
class ScrollMath {
 public:
  // Moves current toward target like a critically damped spring taking about smoothTime
  // seconds; velocity (units per second) is carried between calls. Never overshoots.
  static float SmoothDamp(float current, float target, float* velocity, float smoothTime, float dt);
  // How far a drag of overStretch units past an end shows on a view viewSize units long: it
  // gives less and less the further it is pulled.
  static float RubberDelta(float overStretch, float viewSize);
};
