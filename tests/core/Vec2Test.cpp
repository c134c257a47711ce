/*
 * Checks Vec2's conversions: from and to Vector3, to whole hundredths and back, and to JSON. The
 * tests fix the direction of rounding and what happens to fields the JSON does not have.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Vec2.h"

namespace {

TEST(Vec2Test, FromVector3DropsZ) {
  const Vec2 v(Vector3(1.5f, -2.25f, 9.0f));
  EXPECT_EQ(v, Vec2(1.5f, -2.25f));
  EXPECT_EQ(v.GetVector3(), Vector3(1.5f, -2.25f, 0.0f));
}

TEST(Vec2Test, NormalizeValueKeepsWholeHundredthsCutTowardZero) {
  struct Case {
    Vec2 in;
    Vec2 out;
  };
  const std::vector<Case> cases = {
      {{1.239f, -1.239f}, {123.0f, -123.0f}},
      {{0.29f, -0.29f}, {29.0f, -29.0f}},
      {{0.004f, -0.009f}, {0.0f, 0.0f}},
      {{1234.5678f, 0.0f}, {123456.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    Vec2 v = c.in;
    v.NormalizeValue();
    EXPECT_EQ(v, c.out) << c.in.x << "," << c.in.y;
  }
}

TEST(Vec2Test, RevertNormalizeValueComesBackWithinAHundredth) {
  Vec2 v(12.345f, -0.678f);
  v.NormalizeValue().RevertNormalizeValue();
  EXPECT_NEAR(v.x, 12.34f, 1e-4f);
  EXPECT_NEAR(v.y, -0.67f, 1e-4f);
}

TEST(Vec2Test, JsonFieldsByNameInOrder) {
  EXPECT_EQ(ToJsonText(Vec2(1.5f, -0.1f)), R"({"x":1.5,"y":-0.1})");
  Vec2 v(7.0f, 8.0f);
  EXPECT_TRUE(FromJsonText(R"({"y":-1.25,"extra":true})", v));
  // The missing x keeps its old value and the unknown field is ignored.
  EXPECT_EQ(v, Vec2(7.0f, -1.25f));
}

}  // namespace
