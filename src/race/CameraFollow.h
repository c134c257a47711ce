#pragma once
#include "core/BaseBehaviour.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

class Camera;
class Car;

// Follows the player's car: x exactly, so that the car keeps 2 m from the left edge of the
// start-size view and the road ahead fills the screen; y with a lag; and zooms out in steps of
// 0.4 m as the car goes faster.
class CameraFollow : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "CameraFollow";
  static constexpr float LEFT_MARGIN = 2.0f;  // metres between the car and the view's left edge

  Camera* camera = nullptr;
  float cameraMinSize = 4.0f;  // orthographic half-height range, metres
  float cameraMaxSize = 5.0f;
  float speedZoom = 1.0f;      // metres of half-height per second
  float speedMove = 1.0f;      // vertical follow rate, 1/s
  float targetCameraSize = 0.0f;
  float cameraWidth = 0.0f;    // metres visible at start
  float cameraHeigth = 0.0f;

  // The zoom target for a speed in m/s: min + whole m/s / 5, clamped, in steps of 0.4 m.
  static float ZoomTarget(float speed, float minSize, float maxSize);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  Routine Zoom();
  Handle<Car> followed;  // the car the vertical lag started from
};
