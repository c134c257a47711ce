/*
 * Checks that car files turn into working cars. A parameterised test spawns the numbered models
 * and lets them settle on flat ground. The file tests point Resources at a temporary overlay
 * folder, where a Car3.json written by the test takes the place of the shipped one, and compare
 * what CarTemplateData loads with the built-in shape. A file that is unusable as a whole gives the
 * built-in shape, while a single bad value costs only that value.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "VehicleTestSupport.h"
#include "platform/physics/WheelJoint2D.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarTemplateData.h"

namespace {

class CarModelTest : public VehicleTest, public ::testing::WithParamInterface<int> {};

// Every model is built from its file, drops onto flat chain ground and comes to rest on its
// wheels: nothing flies apart, nothing sinks, nothing keeps bouncing.
TEST_P(CarModelTest, SettlesOnFlatGround) {
  ChainGround(0.0f);
  Car* car = SpawnCar(GetParam(), {0.0f, 1.6f});
  ASSERT_NE(car, nullptr);
  ASSERT_GE(car->listTire.size(), 2u);
  Seconds(3.0f);

  const Vector3 body = BodyPosition(car);
  EXPECT_NEAR(body.x, 0.0f, 0.05f) << "held in x until released";
  // DeltaAngle takes the short way round, so a body at 359 degrees counts as 1 degree off level
  // and not as 359.
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(0.0f, Body(car).rotation())), 6.0f);
  EXPECT_LT(Body(car).velocity().Magnitude(), 0.05f);
  for (Tire* tire : car->listTire) {
    const Vector3 wheel = tire->gameObject()->transform().GetPosition();
    const float radius = tire->wheelCollider->radius();
    // The ground is at y = 0, so a resting wheel has its centre one radius up: for a radius of
    // 0.4, between 0.35 and 0.45.
    EXPECT_NEAR(wheel.y, radius, 0.05f) << "the tyre rests on the ground";
    EXPECT_TRUE(tire->inGround);
    // Still on its axle: within the suspension's travel of where the template put it.
    const Vector2 anchor = Body(car).gameObject()->transform().TransformPoint(tire->wheelJoint->anchor());
    EXPECT_LT(Vector2::Distance(anchor, wheel), 0.35f);
  }
  EXPECT_FALSE(car->bodyInGround) << "the body rides on the wheels";
}

// Range leaves out its end, so this runs models 0 to 9.
INSTANTIATE_TEST_SUITE_P(AllModels, CarModelTest, ::testing::Range(0, 10));

// Car files come from the artist's folder (or downloaded content): whatever is in them, a car
// comes out.
class CarTemplateFileTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    // A folder of its own: two suites may run at once on one machine.
    std::string pattern = ::testing::TempDir() + "car_template_overlay-XXXXXX";
    // mkdtemp replaces the six X's inside the string's own buffer, so pattern holds the real
    // folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    overlay = pattern;
    std::filesystem::create_directories(overlay + "/Cars");
    Resources::SetOverlay(overlay);
  }
  void TearDown() override {
    // The overlay is a global setting; it is cleared before the folder goes, so that later tests
    // do not look for files there.
    Resources::SetOverlay("");
    std::filesystem::remove_all(overlay);
    VehicleTest::TearDown();
  }
  // The unnamed stream closes at the end of the statement, so the text is on disk before the next
  // Load, and each write replaces the file's old content.
  void Write(const std::string& text) { std::ofstream(overlay + "/Cars/Car3.json") << text; }
  std::string overlay;
};

TEST_F(CarTemplateFileTest, ABrokenFileFallsBackToTheBuiltInShape) {
  const CarTemplateData builtIn = CarTemplateData::Default(3);
  const CarTemplateData shipped = CarTemplateData::Load(3);
  // Guards the test itself: if the shipped car 3 had the built-in wheel radius, the cases below
  // could not tell a fallback from the shipped file.
  ASSERT_NE(shipped.wheels.front().radius, builtIn.wheels.front().radius) << "the shipped file is read";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"wheels\": [ {\"x\": "},
      {"not an object", "[1, 2, 3]"},
      {"two outline points", R"({"bodyOutline": [[0, 0], [1, 0]]})"},
      {"no wheels", R"({"wheels": []})"},
      {"a wheel far away", R"({"wheels": [{"x": 1e30, "y": 0, "radius": 0.4}]})"},
      {"a zero wheel", R"({"wheels": [{"x": 0, "y": 0, "radius": 0}]})"},
      {"a flat outline", R"({"bodyOutline": [[0, 0], [1, 0], [2, 0]]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.text);
    const CarTemplateData data = CarTemplateData::Load(3);
    // Outline and wheels are both compared, although most cases spoil just one of them: one bad
    // part discards the whole file.
    EXPECT_EQ(data.Outline(), builtIn.Outline());
    ASSERT_EQ(data.wheels.size(), builtIn.wheels.size());
    EXPECT_EQ(data.wheels.front().radius, builtIn.wheels.front().radius);
  }
}

TEST_F(CarTemplateFileTest, ABadValueKeepsItsDefaultAndTheRestIsRead) {
  Write(R"({"headRadius": "big", "wheels": [{"x": -1, "y": -0.5, "radius": 0.5, "isBack": true},
                                            {"x": 1, "y": -0.5, "radius": 0.3, "isFront": true}]})");
  const CarTemplateData data = CarTemplateData::Load(3);
  EXPECT_FLOAT_EQ(data.headRadius, CarTemplateData::Default(3).headRadius);
  ASSERT_EQ(data.wheels.size(), 2u);
  EXPECT_FLOAT_EQ(data.wheels[1].radius, 0.3f);

  // And the car made from it drives.
  ChainGround(0.0f);
  Car* car = RacingCar(3, {0.0f, 1.5f});
  ASSERT_NE(car, nullptr);
  // The radius has come all the way from the file: the wheel marked isFront became frontTire, with
  // its collider sized to match.
  EXPECT_FLOAT_EQ(car->frontTire->wheelCollider->radius(), 0.3f);
  gas->Hold(GasButton::CODE, true);
  Seconds(3.0f);
  EXPECT_GT(BodyPosition(car).x, 5.0f);
}

TEST_F(CarTemplateFileTest, AMissingFileBuildsTheBuiltInCar) {
  Resources::SetOverlay("");
  EXPECT_FALSE(Resources::Exists("Cars/Car12.json"));
  GameObject* root = CarBuilder::Build(12, nullptr);
  ASSERT_NE(root, nullptr);
  Car* car = root->GetComponent<Car>();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->listTire.size(), CarTemplateData::Default(12).wheels.size());
  EXPECT_NE(car->backTire, nullptr);
  EXPECT_NE(car->frontTire, nullptr);
}

}  // namespace
