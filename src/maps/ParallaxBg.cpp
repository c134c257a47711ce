/*
 * Places a background layer relative to the camera in LateUpdate, either pinned to it or sliding
 * past at a reduced rate. Awake must run first, because it records the start position and scale
 * that the other methods build on. Endless scrolling comes from moving startPosX by whole picture
 * widths.
 */
#include "maps/ParallaxBg.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"

void ParallaxBg::Awake() {
  const Vector3 position = transform()->GetPosition();
  startPosX = position.x;
  startPosY = position.y;
  normalScale = transform()->localScale;
}

void ParallaxBg::SetFixBgCamera(bool fix) {
  fixBgCamera = fix;
  // Scaled from the recorded normal scale, so repeated calls do not add up.
  transform()->localScale = fix ? normalScale * FIXED_SCALE : normalScale;
}

GameObject* ParallaxBg::CameraObject() {
  if (GameObject* o = cameraOb.Get()) return o;
  Camera* camera = Camera::main();
  return camera ? camera->gameObject() : nullptr;
}

void ParallaxBg::LateUpdate() {
  GameObject* cameraObject = CameraObject();
  if (cameraObject == nullptr) return;
  const Vector3 camera = cameraObject->transform().GetPosition();
  Transform* t = transform();
  const float depth = t->GetPosition().z;
  if (fixBgCamera) {
    if (Engine* engine = Engine::Instance()) engine->Interpolation().Follow(gameObject(), cameraObject, {1.0f, 1.0f});
    t->SetPosition({camera.x, camera.y + startPosY, depth});
    return;
  }
  // Placed from the simulated camera, the layer must move with the drawn one, or it would shake
  // against the view by up to a step's travel.
  if (Engine* engine = Engine::Instance()) engine->Interpolation().Follow(gameObject(), cameraObject, {parallaxEffect, 1.0f});
  // With parallaxEffect 0.9 the layer slips 10 m per 100 m of camera travel, so a 40 m picture
  // wraps every 400 m.
  const float travelled = camera.x * (1.0f - parallaxEffect);
  const float offset = camera.x * parallaxEffect;
  t->SetPosition({startPosX + offset, camera.y + startPosY, depth});
  // Runs after SetPosition, so the shift shows at the next call.
  if (travelled > startPosX + baseLength)
    startPosX += baseLength;
  else if (travelled < startPosX - baseLength)
    startPosX -= baseLength;
}
