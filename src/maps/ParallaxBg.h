#pragma once
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class GameObject;

// A background layer behind the race. Pinned (fixBgCamera), it sits on the camera, 1.2 times
// its normal scale. Free, it follows the camera by parallaxEffect (0 stays in the world, 1
// moves with the camera) and wraps by baseLength, the width of one picture, so a layer made of
// a picture with a copy on each side scrolls endlessly both ways. Vertically it always keeps
// its height relative to the camera.
class ParallaxBg : public Behaviour {
 public:
  static constexpr float FIXED_SCALE = 1.2f;

  Handle<GameObject> cameraOb;   // the camera object; the main camera's when unset
  float parallaxEffect = 0.9f;   // 0..1
  float baseLength = 40.0f;      // metres, one picture's width
  bool fixBgCamera = true;

  void SetFixBgCamera(bool fix);
  float StartPosX() const { return startPosX; }
  float StartPosY() const { return startPosY; }
  Vector3 NormalScale() const { return normalScale; }

  void Awake() override;
  void LateUpdate() override;

 private:
  GameObject* CameraObject();

  float startPosX = 0.0f;
  float startPosY = 0.0f;
  Vector3 normalScale{1, 1, 1};
};
