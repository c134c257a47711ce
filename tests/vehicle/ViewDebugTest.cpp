/*
 * Checks the tuning panel's round trip: text typed into its fields is parsed, clamped and stored
 * in PlayerPrefs, and it reaches the player's car and the world's gravity only while the switch is
 * on. Most tests build a panel, type into fields by name and then have them read, either by
 * opening and closing the panel or through ReadFields. The switch, the panel instance and gravity
 * are static state that outlives a panel, so the fixture resets the switch and gravity around each
 * test.
 */
#include "vehicle/ViewDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../race/RaceTestSupport.h"
#include "platform/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "vehicle/Car.h"

namespace {
using race_test::RaceTest;

class ViewDebugTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    ViewDebug::DEBUG_ENABLE = false;
    // Read after the base set-up, so it holds the gravity the race starts with; the tests also
    // compare against it.
    gravity = Physics2D::gravity();
  }
  void TearDown() override {
    // Without this a test that stops while tuning is on would leave its own gravity to the next
    // one.
    Physics2D::SetGravity(gravity);
    ViewDebug::DEBUG_ENABLE = false;
    RaceTest::TearDown();
  }
  ViewDebug* Panel() {
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<Canvas>();
    return ViewDebug::Build(canvas);
  }
  // The position found here is valid for Values(), inputs and notes alike. An unknown name fails
  // the test but returns 0, which keeps the callers' indexing in range.
  static size_t Index(const std::string& name) {
    for (size_t i = 0; i < ViewDebug::COUNT; ++i)
      if (ViewDebug::Values()[i].name == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }
  static void Type(ViewDebug* view, const std::string& name, const std::string& text) { view->inputs[Index(name)]->SetText(text); }
  // Opens the panel and closes it again: the fields are read, saved and the car re-applied.
  static void OpenAndClose(ViewDebug* view) {
    view->TogglePanel();
    view->TogglePanel();
  }
  Vector2 gravity;
};

TEST_F(ViewDebugTest, TheDefaultsShowInTheFieldsAndTheSwitchIsOff) {
  ViewDebug* view = Panel();
  EXPECT_EQ(ViewDebug::INSTANCE, view);
  EXPECT_FALSE(ViewDebug::DEBUG_ENABLE);
  EXPECT_EQ(view->textEnableDebug->text, "OFF");
  EXPECT_EQ(view->inputs[Index("tireAnchorY")]->GetText(), "-0.84");
  EXPECT_EQ(view->inputs[Index("carMotorSpeed")]->GetText(), "2000");
  EXPECT_FALSE(view->viewDebug->activeSelf());
  EXPECT_FALSE(view->btnDebug->gameObject()->activeSelf()) << "only with the test panels allowed";
  view->ToggleEnable();
  EXPECT_EQ(view->textEnableDebug->text, "ON");
}

TEST_F(ViewDebugTest, TunedValuesSurviveARestartAndReplaceTheUpgradesOnlyWhileOn) {
  Car* car = PlayerCar({0, 5});
  // Taken before anything is tuned: the yardstick both for "no effect while off" and for the
  // return to the configuration at the end.
  const float configuredMass = car->carRigidBody->mass();
  const float configuredMotor = car->motorPower;
  ViewDebug* view = Panel();
  Type(view, "bodyMass", "7.5");
  Type(view, "carMotorSpeed", "1234");
  Type(view, "tireFrequency", "6");
  Type(view, "gravityY", "-12");
  OpenAndClose(view);  // tuning off: stored, no effect
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("debug_bodyMass"), 7.5f);
  EXPECT_FLOAT_EQ(car->carRigidBody->mass(), configuredMass);
  EXPECT_FLOAT_EQ(car->motorPower, configuredMotor);
  EXPECT_FLOAT_EQ(car->dFuel, Car::FUEL_PER_STEP);

  view->ToggleEnable();
  // The fields still hold the text typed above, so the same values are now applied without typing
  // again.
  OpenAndClose(view);
  EXPECT_EQ(PlayerPrefs::GetInt(ViewDebug::KEY_ENABLE), 1);
  EXPECT_FLOAT_EQ(car->carRigidBody->mass(), 7.5f);
  EXPECT_FLOAT_EQ(car->motorPower, 1234.0f);
  EXPECT_FLOAT_EQ(car->dFuel, 0.0f) << "no fuel burnt while tuning";
  EXPECT_FLOAT_EQ(Physics2D::gravity().y, -12.0f);
  // The frequency was typed while the anchor is an untouched default, so both kinds of value must
  // reach each wheel joint.
  for (WheelJoint2D* joint : car->carRigidBody->gameObject()->GetComponents<WheelJoint2D>()) {
    EXPECT_FLOAT_EQ(joint->suspension().frequency, 6.0f);
    EXPECT_FLOAT_EQ(joint->anchor().y, -0.84f);
  }

  // A restart: a new panel reads what was saved, and every Load applies it again.
  GameObject::DestroyImmediate(view->gameObject());
  EXPECT_EQ(ViewDebug::INSTANCE, nullptr);
  // The static switch survives the panel. Clearing it by hand means the true seen below can only
  // come from the stored preference.
  ViewDebug::DEBUG_ENABLE = false;
  view = Panel();
  EXPECT_TRUE(ViewDebug::DEBUG_ENABLE);
  EXPECT_FLOAT_EQ(view->bodyMass, 7.5f);
  EXPECT_EQ(view->inputs[Index("carMotorSpeed")]->GetText(), "1234");
  // The panel is not toggled here: a car made while tuning is on has to pick up the stored values
  // by itself.
  Car* next = PlayerCar({10, 5});
  EXPECT_FLOAT_EQ(next->carRigidBody->mass(), 7.5f);
  EXPECT_FLOAT_EQ(next->dFuel, 0.0f);

  view->ToggleEnable();  // off again: the configuration's values are back
  // Switching off alone is not relied on; closing the panel re-applies the car, now with its
  // configured values.
  OpenAndClose(view);
  EXPECT_FLOAT_EQ(next->carRigidBody->mass(), configuredMass);
  EXPECT_FLOAT_EQ(next->motorPower, configuredMotor);
  EXPECT_FLOAT_EQ(next->dFuel, Car::FUEL_PER_STEP);
  EXPECT_FLOAT_EQ(Physics2D::gravity().y, gravity.y) << "the world's gravity is given back";
}

TEST_F(ViewDebugTest, ANonNumberKeepsItsValueAndSaysSoAndAnInsaneValueIsClampedOnce) {
  std::vector<std::string> errors;
  // Collects error lines only, so that the clamping messages can be counted.
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::ERROR) errors.push_back(line);
  });
  ViewDebug* view = Panel();
  Type(view, "bodyMass", "heavy");
  Type(view, "tireMass", "-2");
  Type(view, "tireFrequency", "0");
  Type(view, "carMaxSpeed", "12");
  // Counts the rejected text alone: "heavy" makes 1, while the clamped -2 and 0 still count as
  // read.
  EXPECT_EQ(view->ReadFields(), 1);
  // Put back before the checks, since the sink refers to a local vector and an early return from
  // an ASSERT would otherwise leave it installed.
  Log::SetSink(previous);
  EXPECT_FLOAT_EQ(view->bodyMass, 5.0f) << "the previous value stays";
  EXPECT_EQ(view->inputs[Index("bodyMass")]->GetText(), "5");
  EXPECT_NE(view->notes[Index("bodyMass")]->text.find("not a number"), std::string::npos);
  EXPECT_FLOAT_EQ(view->tireMass, 0.01f);
  EXPECT_FLOAT_EQ(view->tireFrequency, 0.1f);
  // The field is rewritten with the clamped value, so 0 turns into 0.1 on screen too.
  EXPECT_EQ(view->inputs[Index("tireFrequency")]->GetText(), "0.1");
  EXPECT_FLOAT_EQ(view->carMaxSpeed, 12.0f) << "the good fields are read";
  ASSERT_EQ(errors.size(), 2u) << "one line per clamped value";
  EXPECT_NE(errors[0].find("tireMass"), std::string::npos);
  EXPECT_NE(errors[1].find("tireFrequency"), std::string::npos);
}

TEST(ViewDebugNumbers, OnlyPlainNumbersParse) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // Surrounding spaces, a plus sign and an exponent are accepted. The usual C parsers would also
  // take "nan", "inf" and the 3 of "3kg", so these rows require the whole text to be a finite
  // number.
  for (const Case& c : {Case{"1.5", true, 1.5f}, Case{" -0.84 ", true, -0.84f}, Case{"+2", true, 2.0f}, Case{"1e3", true, 1000.0f},
                        Case{"1,5", false, 0}, Case{"", false, 0}, Case{"abc", false, 0}, Case{"3kg", false, 0},
                        Case{"nan", false, 0}, Case{"inf", false, 0}}) {
    SCOPED_TRACE(c.text);
    float v = 0;
    EXPECT_EQ(ViewDebug::ParseNumber(c.text, &v), c.ok);
    // What v holds after a failed parse is left unchecked.
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value);
    }
  }
}

}  // namespace
