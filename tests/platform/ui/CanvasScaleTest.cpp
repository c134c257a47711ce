/*
 * Checks how a canvas turns a window size into pixels per canvas unit, and that rects and pointer
 * hits both follow that scale. The first test asks for the factor directly; the fixture tests
 * start at 1920 x 1080 and compare in window pixels, where y runs down from the top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/Canvas.h"

namespace {
using ui_test::RectNear;

struct ScaleCase {
  int width, height;
  float match;
  float expected;  // window pixels per canvas unit
};

// The expected values rest on a 1280 x 720 reference. At 1024 x 768 the width ratio is 0.8 and the
// height ratio 1.067; half way in logarithms is the root of their product, 0.924, not the plain
// mean 0.933.
TEST(CanvasScale, BlendsWidthAndHeightLogarithmically) {
  Canvas canvas;
  const ScaleCase cases[] = {
      {1280, 720, 0.5f, 1.0f},
      {1920, 1080, 0.5f, 1.5f},
      {640, 360, 0.0f, 0.5f},
      {1024, 768, 0.0f, 0.8f},                            // follows the width
      {1024, 768, 1.0f, 768.0f / 720.0f},                 // follows the height
      {1024, 768, 0.5f, std::sqrt(0.8f * 768.0f / 720.0f)},
      {2560, 720, 0.5f, std::sqrt(2.0f)},
  };
  for (const ScaleCase& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactorFor(c.width, c.height), c.expected, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
  }
  canvas.scaleMode = Canvas::ScaleMode::CONSTANT_PIXEL_SIZE;
  canvas.scaleFactor = 2.0f;
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor(1024, 768), 2.0f);
}

class CanvasWindowTest : public ui_test::UiFixture {
 protected:
  void SetUp() override { Start(1920, 1080); }
};

TEST_F(CanvasWindowTest, RectsScaleToALargerWindow) {
  EXPECT_EQ(canvas->Size(), (Vector2{1280, 720}));
  RectTransform* corner = Box(canvasObject, "Corner", 0, 0, 100, 50);
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  corner->SetAnchoredPosition({-10, -10});
  RectTransform* middle = Box(canvasObject, "Middle", 0, 0, 200, 100);
  Frames(1);
  EXPECT_TRUE(RectNear(corner->GetScreenRect(), {1920 - 15 - 150, 15, 150, 75}));
  EXPECT_TRUE(RectNear(middle->GetScreenRect(), {960 - 150, 540 - 75, 300, 150}));
}

// At scale 1.5 the button reaches 150 pixels to each side instead of 100, so the tap 140 to the
// right hits only if hit testing uses the scaled rect.
TEST_F(CanvasWindowTest, HitsFollowTheScaledRects) {
  int clicks = 0;
  MakeButton(canvasObject, "Button", 0, 0, 200, 100, &clicks);  // 300 x 150 pixels around (960, 540)
  Tap({960 + 160, 540});
  EXPECT_EQ(clicks, 0);
  Tap({960 + 140, 540 - 70});
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasWindowTest, AWiderWindowWidensTheCanvas) {
  Start(2560, 720);
  canvas->matchWidthOrHeight = 1.0f;  // keep the height: the extra width is more canvas
  RectTransform* left = Box(canvasObject, "Left", 0, 0, 100, 100);
  left->anchorMin = left->anchorMax = left->pivot = {0, 0.5f};
  Frames(1);
  // Matching the height gives 720 / 720 = 1, so all 2560 pixels become canvas units.
  EXPECT_EQ(canvas->Size(), (Vector2{2560, 720}));
  EXPECT_TRUE(RectNear(left->GetScreenRect(), {0, 310, 100, 100}));
}
}  // namespace
