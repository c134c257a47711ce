/*
 * Checks that Vec3 cuts components to one decimal when built from a Vector3, and that it survives
 * a trip through JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Vec3.h"

namespace {

TEST(Vec3Test, FromVector3CutsEachComponentToOneDecimalTowardZero) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  const std::vector<Case> cases = {
      {{0.19f, -0.19f, 2.0f}, {0.1f, -0.1f, 2.0f}},
      {{1.37f, -1.37f, 0.05f}, {1.3f, -1.3f, 0.0f}},
      {{-0.09f, 12.99f, -7.0f}, {0.0f, 12.9f, -7.0f}},
  };
  for (const auto& c : cases) {
    const Vector3 got = Vec3(c.in).GetVector3();
    EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x;
    EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.y;
    EXPECT_FLOAT_EQ(got.z, c.out.z) << c.in.z;
  }
}

TEST(Vec3Test, HugeComponentsStayFinite) {
  // Ten times these values does not fit in a 32-bit integer, so cutting through an int cast would
  // ruin them.
  const Vec3 v(Vector3(1e30f, -1e30f, 3e9f));
  EXPECT_FLOAT_EQ(v.x, 1e30f);
  EXPECT_FLOAT_EQ(v.y, -1e30f);
  EXPECT_FLOAT_EQ(v.z, 3e9f);
}

TEST(Vec3Test, JsonFieldsByNameInOrder) {
  const Vec3 v(Vector3(1.25f, -2.5f, 3.0f));
  const std::string text = ToJsonText(v);
  // 1.25 becomes 12.5, is cut to 12 and comes back as 1.2; rounding up would give 1.3.
  EXPECT_EQ(text, R"({"x":1.2,"y":-2.5,"z":3.0})");
  Vec3 back;
  EXPECT_TRUE(FromJsonText(text, back));
  EXPECT_EQ(back, v);
}

}  // namespace
