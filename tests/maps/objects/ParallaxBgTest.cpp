/*
 * Moves a camera by hand and checks where background layers end up after a frame. A free layer
 * follows at a fraction of the camera's speed and jumps by one picture length when the camera gets
 * too far ahead; a pinned layer stays on the camera at a larger scale. Positions change only when
 * a frame runs, so each camera move is followed by Frames(1) before the layer is read.
 */
#include "maps/ParallaxBg.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../platform/EngineFixture.h"
#include "platform/render/Camera.h"

namespace {

class ParallaxBgTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<Camera>();
  }
  ParallaxBg* Layer(Vector3 at, float effect, float length) {
    GameObject* o = GameObject::Create("Layer");
    o->SetActive(false);  // takes its start position when it wakes
    o->transform().SetPosition(at);
    o->transform().localScale = {2, 2, 1};
    auto* layer = o->AddComponent<ParallaxBg>();
    layer->parallaxEffect = effect;
    layer->baseLength = length;
    layer->fixBgCamera = false;
    o->SetActive(true);
    return layer;
  }
  void CameraAt(float x, float y = 0.0f) { cameraObject->transform().SetPosition({x, y, -10}); }
  GameObject* cameraObject = nullptr;
};

// Between wraps a free layer moves by parallaxEffect of the camera's move, and the wraps keep the
// camera within one picture of the layer, both ways along the road.
TEST_F(ParallaxBgTest, AFreeLayerScrollsSlowerAndWrapsBothWays) {
  ParallaxBg* layer = Layer({0, -3, 5}, 0.6f, 40.0f);
  EXPECT_FLOAT_EQ(layer->StartPosY(), -3.0f);
  Transform* t = layer->transform();
  CameraAt(10, 4);
  Frames(1);
  // The layer covers 0.6 of the camera's 10 units.
  EXPECT_FLOAT_EQ(t->GetPosition().x, 6.0f);
  EXPECT_FLOAT_EQ(t->GetPosition().y, 1.0f);  // camera y + start y
  EXPECT_FLOAT_EQ(t->GetPosition().z, 5.0f);
  CameraAt(20, 4);
  Frames(1);
  EXPECT_FLOAT_EQ(t->GetPosition().x, 12.0f);

  int wraps = 0;
  float lastStart = layer->StartPosX();
  auto sweep = [&](float from, float to, float step) {
    for (float x = from; step > 0 ? x <= to : x >= to; x += step) {
      CameraAt(x);
      Frames(1);
      // The camera may overshoot the wrap limit by up to one step before the layer reacts, hence
      // the extra step.
      EXPECT_LE(std::fabs(x - t->GetPosition().x), 40.0f + std::fabs(step)) << "camera at " << x;
      if (layer->StartPosX() != lastStart) {
        EXPECT_FLOAT_EQ(std::fabs(layer->StartPosX() - lastStart), 40.0f);
        lastStart = layer->StartPosX();
        ++wraps;
      }
    }
  };
  sweep(20, 1500, 3.0f);
  // The layer falls behind by 0.4 of each unit, about 600 over 1500 units, which makes some 15
  // wraps of 40. Ten leaves room for the exact wrap point.
  EXPECT_GE(wraps, 10);
  sweep(1500, -600, -3.0f);
  EXPECT_LT(layer->StartPosX(), 0.0f);
}

TEST_F(ParallaxBgTest, APinnedLayerSitsOnTheCameraAtALargerScale) {
  ParallaxBg* layer = Layer({3, 2, 1}, 0.6f, 40.0f);
  layer->SetFixBgCamera(true);
  EXPECT_FLOAT_EQ(layer->transform()->localScale.x, 2.0f * ParallaxBg::FIXED_SCALE);
  CameraAt(250, -7);
  Frames(1);
  EXPECT_FLOAT_EQ(layer->transform()->GetPosition().x, 250.0f);
  // The start height stays as an offset from the camera: -7 + 2 = -5.
  EXPECT_FLOAT_EQ(layer->transform()->GetPosition().y, -5.0f);
  layer->SetFixBgCamera(false);
  // Unpinning brings back the original scale, so repeated switching does not add up.
  EXPECT_FLOAT_EQ(layer->transform()->localScale.x, 2.0f);
}

}  // namespace
