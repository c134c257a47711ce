/*
 * Checks the geometry of partly filled images without a canvas or a window. Linear fills are
 * compared as rects, with y up. Radial fills come back as a triangle fan, so the test probes
 * points and asks InFan whether a triangle covers them, which leaves the exact vertices free to
 * change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/ImageFill.h"

namespace {
using ui_test::RectNear;
using Method = ImageFill::Method;

// Point in a fan of triangles around fan[0].
bool InFan(const std::vector<Vector2>& fan, Vector2 p) {
  // The three cross products tell on which side of each edge p lies; p is outside a triangle only
  // when the signs are mixed. Either winding works, a point on an edge counts as inside, and a fan
  // of fewer than three points covers nothing.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vector2 a = fan[0], b = fan[i], c = fan[i + 1];
    float d1 = Vector2::Cross(b - a, p - a), d2 = Vector2::Cross(c - b, p - b), d3 = Vector2::Cross(a - c, p - c);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0, hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(hasNeg && hasPos)) return true;
  }
  return false;
}

const Rect BOX{-50, -50, 100, 100};

// The part keeps its full size across the fill axis: a quarter from the right of the 100-wide box
// is x 25..50. An amount above 1, such as 1.7, fills the whole box and no more.
TEST(ImageFill, LinearFillsCoverTheAmountFromTheOrigin) {
  struct Case {
    Method method;
    int origin;
    float amount;
    Rect expected;
  } cases[] = {
      {Method::HORIZONTAL, ImageFill::ORIGIN_LEFT, 0.25f, {-50, -50, 25, 100}},
      {Method::HORIZONTAL, ImageFill::ORIGIN_RIGHT, 0.25f, {25, -50, 25, 100}},
      {Method::VERTICAL, ImageFill::ORIGIN_BOTTOM, 0.5f, {-50, -50, 100, 50}},
      {Method::VERTICAL, ImageFill::ORIGIN_TOP, 0.1f, {-50, 40, 100, 10}},
      {Method::HORIZONTAL, ImageFill::ORIGIN_LEFT, 1.7f, {-50, -50, 100, 100}},
  };
  for (const Case& c : cases) EXPECT_TRUE(RectNear(ImageFill::LinearPart(BOX, c.method, c.origin, c.amount), c.expected));
}

TEST(ImageFill, RadialFillSweepsFromItsOrigin) {
  struct Probe {
    Vector2 at;
    bool filled;
  };
  struct Case {
    const char* name;
    int origin;
    float amount;
    bool clockwise;
    std::vector<Probe> probes;
  } cases[] = {
      // From the bottom, clockwise on screen: the lower-left quarter first.
      {"quarter from bottom clockwise", ImageFill::RADIAL_BOTTOM, 0.25f, true,
       {{{-30, -30}, true}, {{30, -30}, false}, {{-30, 30}, false}, {{30, 30}, false}}},
      {"quarter from bottom counter-clockwise", ImageFill::RADIAL_BOTTOM, 0.25f, false,
       {{{-30, -30}, false}, {{30, -30}, true}, {{-30, 30}, false}}},
      {"three quarters from top clockwise", ImageFill::RADIAL_TOP, 0.75f, true,
       {{{30, 30}, true}, {{30, -30}, true}, {{-30, -30}, true}, {{-30, 30}, false}}},
      {"an eighth from the right clockwise", ImageFill::RADIAL_RIGHT, 0.125f, true,
       {{{40, -20}, true}, {{40, 20}, false}, {{20, -40}, false}}},
      {"nearly full", ImageFill::RADIAL_LEFT, 0.99f, true, {{{45, 45}, true}, {{-45, -45}, true}, {{-45, 45}, true}}},
  };
  // The box is centred on the origin, so a probe's angle can be read from its coordinates. An
  // eighth is 45 degrees: from the right, clockwise, (40, -20) lies about 27 degrees along and is
  // filled, while (20, -40) lies about 63 degrees along and is not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vector2> fan = ImageFill::Fan(BOX, Method::RADIAL_360, c.origin, c.amount, c.clockwise);
    for (const Probe& p : c.probes) EXPECT_EQ(InFan(fan, p.at), p.filled) << "at " << p.at.x << ", " << p.at.y;
  }
  EXPECT_TRUE(ImageFill::Fan(BOX, Method::RADIAL_360, 0, 0.0f, true).empty());
}
}  // namespace
