/*
 * Checks the camera's mapping between world metres and target pixels, the choice of the main
 * camera, and which target size the aspect comes from. The fixture starts a 1280 x 720 engine and
 * puts one camera on an object, and the tests move or switch off that pair. Outside drawing the
 * engine's size applies, while inside a render pass the size of the target being drawn takes over.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderPass.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    EngineOptions options;
    options.width = 1280;
    options.height = 720;
    engine = std::make_unique<Engine>(options);
    object = GameObject::Create("Camera");
    camera = object->AddComponent<Camera>();
  }
  std::unique_ptr<Engine> engine;
  GameObject* object = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, MapsTheViewOntoTheTargetWithYDown) {
  object->transform().localPosition = {10, 2, -10};
  camera->orthographicSize = 4.0f;  // 8 m high on 720 px: 90 px per metre
  EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
  Vector3 centre = camera->WorldToScreenPoint(Vector3{10, 2, 0});
  EXPECT_FLOAT_EQ(centre.x, 640.0f);
  EXPECT_FLOAT_EQ(centre.y, 360.0f);
  // Half the view is 4 m high and 4 * 1280 / 720 = 7.11 m wide, so this point, left of and above
  // the centre (10, 2), is the corner at pixel (0, 0).
  Vector3 topLeft = camera->WorldToScreenPoint(Vector3{10 - 4 * 1280.0f / 720.0f, 6, 0});
  EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
  EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f);
  Vector3 up = camera->WorldToScreenPoint(Vector3{11, 3, 0});
  EXPECT_FLOAT_EQ(up.x, 730.0f);
  EXPECT_FLOAT_EQ(up.y, 270.0f);  // higher in the world is higher on screen
  Rect view = camera->VisibleWorldRect();
  // The rect starts at its bottom edge in world terms, where y points up: 2 - 4 = -2.
  EXPECT_FLOAT_EQ(view.y, -2.0f);
  EXPECT_FLOAT_EQ(view.height, 8.0f);
  EXPECT_NEAR(view.width, 8.0f * 1280.0f / 720.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  struct Case {
    Vector3 cameraAt;
    float size;
    Vector3 world;
  };
  const Case cases[] = {
      {{0, 0, 0}, 5, {0, 0, 0}},        {{0, 0, 0}, 5, {3.5f, -2.25f, 1}}, {{120, -7, 0}, 4.4f, {118, -3, 0}},
      {{-30, 15, 0}, 0.5f, {-30.2f, 15.1f, 0}}, {{0, 0, 0}, 50, {-200, 40, 0}},
  };
  for (const Case& c : cases) {
    object->transform().localPosition = c.cameraAt;
    camera->orthographicSize = c.size;
    Vector3 screen = camera->WorldToScreenPoint(c.world);
    Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_FLOAT_EQ(back.z, c.world.z);
    // The overloads with an explicit size must be inverses for a target whose shape differs from
    // the engine's, here 320 x 200.
    Vector2 small = camera->WorldToScreenPoint(Vector2(c.world), 320, 200);
    Vector2 smallBack = camera->ScreenToWorldPoint(small, 320, 200);
    EXPECT_NEAR(smallBack.x, c.world.x, 1e-3f);
    EXPECT_NEAR(smallBack.y, c.world.y, 1e-3f);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), camera);
  Camera* second = GameObject::Create("Second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  camera->SetEnabled(true);
  object->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  // Only the camera on the inactive object is left, so there is no main camera.
  GameObject::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AspectFollowsTheTargetBeingDrawn) {
  int seenWidth = 0;
  float seenAspect = 0;
  // The probe writes to locals by reference, so it has to be removed before this test returns.
  int id = RenderPass::Add({"probe", RenderPass::WORLD_ORDER, [&](SDL_Renderer*, int, int) {
                              seenWidth = RenderPass::TargetWidth();
                              seenAspect = camera->aspect();
                            }});
  OffscreenTarget target(100, 50);
  target.DrawFrame();
  RenderPass::Remove(id);
  EXPECT_EQ(seenWidth, 100);
  EXPECT_FLOAT_EQ(seenAspect, 2.0f);
  EXPECT_EQ(RenderPass::TargetWidth(), 1280);  // back to the engine's size outside drawing
}

}  // namespace
