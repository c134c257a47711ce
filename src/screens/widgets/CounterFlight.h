#pragma once
#include "platform/Math.h"

class GameObject;
class Text;

// A coin (or gem, or booster) on its way to its counter: a copy of the counter's icon flies
// along a curve from where the thing was got to the icon, which gives a little pop when it
// lands. The count itself changes at once: the flight is only the eye's way there. A counter is
// a Text with a sibling Image named "Icon".
class CounterFlight {
 public:
  static constexpr float DURATION = 0.55f;  // seconds in the air
  static constexpr float AXIS = -110.0f;    // the direction (from the counter) it arrives along
  static constexpr float SIZE = 40.0f;      // canvas units
  static constexpr int BURST = 5;           // pictures in a reward's flight
  static constexpr float BURST_GAP = 0.07f;  // seconds between them

  // One picture from a world point (a coin picked up on the road). Null when the counter is not
  // shown.
  static GameObject* Launch(Text* counterText, Vector3 worldPos);
  // One picture from a point of the counter's canvas (a child's world position there), leaving
  // after delay seconds (hidden until then). Null when the counter is not shown.
  static GameObject* LaunchFromCanvas(Text* counterText, Vector2 canvasPos, float delay = 0.0f);
  // A reward's flight: BURST pictures, one after the other, from a canvas point. How many left.
  static int Burst(Text* counterText, Vector2 canvasPos);
};
