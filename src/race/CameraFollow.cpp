#include "race/CameraFollow.h"

#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "vehicle/Car.h"

namespace {
Vector2 BodyPosition(Car* car) {
  if (car->carRigidBody) return car->carRigidBody->transform()->GetPosition();
  return car->transform()->GetPosition();
}
}  // namespace

float CameraFollow::ZoomTarget(float speed, float minSize, float maxSize) {
  const float v = std::trunc(std::fabs(speed));
  const float size = Mathf::Clamp(minSize + v / 5.0f, minSize, maxSize);
  const int tenths = static_cast<int>(size * 10.0f);
  return static_cast<float>(tenths / 4 * 4) / 10.0f;
}

void CameraFollow::Start() {
  if (!camera) camera = GetComponent<Camera>();
  if (!camera) return;
  // Moved only in fixed steps like the car, so both are drawn at the same point between steps.
  // Its zoom too, or a zoom step would be drawn in uneven jumps over a smooth scroll.
  if (Engine* engine = Engine::Instance()) {
    engine->Interpolation().Track(gameObject());
    engine->Interpolation().TrackValue(camera, &camera->orthographicSize);
  }
  cameraHeigth = 2.0f * camera->orthographicSize;
  cameraWidth = cameraHeigth * camera->aspect();
  StartRoutine(Zoom());
}

Routine CameraFollow::Zoom() {
  while (true) {
    co_await WaitForSeconds(1.0f);
    if (Car* car = Car::INSTANCE) targetCameraSize = ZoomTarget(car->currentSpeed, cameraMinSize, cameraMaxSize);
  }
}

void CameraFollow::FixedUpdate() {
  Car* car = Car::INSTANCE;
  if (!car || !camera) return;
  const float dt = Time::fixedDeltaTime;

  float size = camera->orthographicSize;
  if (std::fabs(size - targetCameraSize) <= std::numeric_limits<float>::epsilon())
    size = targetCameraSize;
  else if (size < targetCameraSize)
    size += speedZoom * dt;
  else
    size -= speedZoom * dt;
  camera->orthographicSize = Mathf::Clamp(size, cameraMinSize, cameraMaxSize);

  const Vector2 body = BodyPosition(car);
  Transform* t = transform();
  Vector3 p = t->GetPosition();
  p.x = body.x + (cameraWidth * 0.5f - LEFT_MARGIN - car->carSize.x * 0.5f);
  // A new car (a new race or a revive) is picked up at once; after that y lags behind.
  const bool newCar = followed.Get() != car;
  p.y = newCar ? body.y : Mathf::Lerp(p.y, body.y, speedMove * dt);
  if (newCar)
    if (Engine* engine = Engine::Instance()) engine->Interpolation().Snap(gameObject());
  followed = car;
  t->SetPosition(p);
}
