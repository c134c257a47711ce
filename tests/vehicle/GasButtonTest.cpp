/*
 * Checks how a pedal merges holds from fingers, keys and code into one press, how its gas value
 * climbs by 0.01 a frame while pressed, and when its down and up callbacks fire. The tests inject
 * input, run frames and then read the pedals, so a change is expected to show after the next
 * frame. The fixture's two counters follow the gas pedal alone.
 */
#include <gtest/gtest.h>

#include "../platform/ui/UiTestSupport.h"
#include "platform/Input.h"
#include "vehicle/GasButton.h"

namespace {

// The two pedals on a canvas, as the race screen lays them out: gas bottom right, brake bottom
// left. Canvas position (x, y) is window pixel (640 + x, 360 - y).
class GasButtonTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Input::Reset();
    gas = Pedal(GasButton::GAS_NAME, 500.0f);
    brake = Pedal(GasButton::BRAKE_NAME, -500.0f);
  }
  void TearDown() override {
    Input::Reset();
    UiFixture::TearDown();
  }
  GasButton* Pedal(const char* name, float x) {
    RectTransform* rt = Box(canvasObject, name, x, -250.0f, 160.0f, 160.0f);
    rt->gameObject()->AddComponent<Image>();
    auto* pedal = rt->gameObject()->AddComponent<GasButton>();
    // The release callback comes first, the press callback second. Comparing with gas at call time
    // lets both pedals share this code while brake events add 0.
    pedal->RegisterPointer([this, pedal] { ups += pedal == gas; }, [this, pedal] { downs += pedal == gas; });
    return pedal;
  }
  // From the pedal's canvas position (500, -250): 640 + 500 = 1140 and 360 + 250 = 610.
  static constexpr Vector2 GAS_PX{1140.0f, 610.0f};
  static constexpr Vector2 BRAKE_PX{140.0f, 610.0f};

  GasButton* gas = nullptr;
  GasButton* brake = nullptr;
  int downs = 0;
  int ups = 0;
};

TEST_F(GasButtonTest, AFingerHoldsThePedalWhichFillsOverAHundredFrames) {
  Push(PointerEvent::Type::DOWN, GAS_PX, 1);
  Frames(1);
  EXPECT_TRUE(gas->press);
  EXPECT_FALSE(brake->press);
  EXPECT_NEAR(gas->gas, 0.01f, 1e-6f);
  Frames(49);
  EXPECT_NEAR(gas->gas, 0.5f, 1e-4f);
  // 50 frames plus 60 would make 1.10 without the cap.
  Frames(60);
  EXPECT_FLOAT_EQ(gas->gas, 1.0f) << "capped at maxGas";

  Push(PointerEvent::Type::UP, GAS_PX, 1);
  Frames(1);
  EXPECT_FALSE(gas->press);
  EXPECT_FLOAT_EQ(gas->gas, 0.0f);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // A new press starts from zero again.
  Push(PointerEvent::Type::DOWN, GAS_PX, 1);
  Frames(3);
  EXPECT_NEAR(gas->gas, 0.03f, 1e-6f);
}

TEST_F(GasButtonTest, KeysHoldThePedalsLikeFingers) {
  struct Case {
    KeyCode key;
    bool gasHeld;
    bool brakeHeld;
  } cases[] = {{KeyCode::RIGHT, true, false}, {KeyCode::D, true, false}, {KeyCode::LEFT, false, true},
               {KeyCode::A, false, true}, {KeyCode::UP, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    Input::SetKey(c.key, true);
    Frames(10);
    EXPECT_EQ(gas->press, c.gasHeld);
    EXPECT_EQ(brake->press, c.brakeHeld);
    if (c.gasHeld) {
      EXPECT_NEAR(gas->gas, 0.1f, 1e-5f);
    }
    // Letting go ends the hold, so the next key starts from zero and 10 frames give 0.1 again.
    Input::SetKey(c.key, false);
    Frames(1);
    EXPECT_FALSE(gas->press);
    EXPECT_FALSE(brake->press);
  }
}

TEST_F(GasButtonTest, ThePedalIsReleasedOnlyWhenTheLastHolderLetsGo) {
  Input::SetKey(KeyCode::RIGHT, true);
  Frames(20);
  Push(PointerEvent::Type::DOWN, GAS_PX, 2);  // a finger joins the held key: not a new press
  Frames(1);
  // 20 frames on the key and 1 shared with the finger make 0.21; a restarted press would read
  // 0.01.
  EXPECT_NEAR(gas->gas, 0.21f, 1e-5f);
  Input::SetKey(KeyCode::RIGHT, false);
  Frames(1);
  EXPECT_TRUE(gas->press) << "the finger still holds it";
  Push(PointerEvent::Type::UP, GAS_PX, 2);
  Frames(1);
  EXPECT_FALSE(gas->press);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // A second release of the same finger changes nothing; hiding a held pedal releases it.
  Push(PointerEvent::Type::UP, GAS_PX, 2);
  Frames(1);
  EXPECT_EQ(ups, 1);
  // No frame runs between these calls, so deactivation itself must drop the hold and fire the up
  // callback.
  gas->Hold(GasButton::AUTOPILOT, true);
  gas->gameObject()->SetActive(false);
  EXPECT_FALSE(gas->press);
  EXPECT_EQ(ups, 2);
}

TEST_F(GasButtonTest, TwoFingersWorkBothPedalsAtOnce) {
  Push(PointerEvent::Type::DOWN, GAS_PX, 1);
  // Separate pointer ids keep the two holds apart: lifting id 2 must leave id 1 on the gas.
  Push(PointerEvent::Type::DOWN, BRAKE_PX, 2);
  Frames(5);
  EXPECT_TRUE(gas->press);
  EXPECT_TRUE(brake->press);
  Push(PointerEvent::Type::UP, BRAKE_PX, 2);
  Frames(1);
  EXPECT_TRUE(gas->press);
  EXPECT_FALSE(brake->press);
}

}  // namespace
