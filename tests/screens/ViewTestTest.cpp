/*
 * Checks the test panel: repeated taps on a button uncover it, and its switches flip settings
 * while showing their state as text. The fixture builds a canvas with one button, attaches the
 * view to both, and drives everything through onClick. The tap count and the Constant switches are
 * static, so they outlive a test and have to be put back around it.
 */
#include "screens/ViewTest.h"

#include <gtest/gtest.h>

#include <memory>

#include "../platform/EngineFixture.h"
#include "core/Constant.h"
#include "data/GameData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/widgets/BaseButton.h"

namespace {

class ViewTestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Constant::Reset();
    ViewTest::tapCount = 0;
    GameObject* canvas = GameObject::Create("HomeCanvas");
    canvas->AddComponent<Canvas>();
    button = GameObject::Create("BtnShowTest", canvas)->AddComponent<Button>();
    view = ViewTest::Attach(button, canvas);
  }
  void TearDown() override {
    Constant::Reset();
    GameData::DATA.reset();
    EngineTest::TearDown();
  }
  void Tap(int n) {
    for (int i = 0; i < n; ++i) button->onClick.Invoke();
  }
  Button* button = nullptr;
  ViewTest* view = nullptr;
};

TEST_F(ViewTestTest, TheSixthTapShowsThePanelAndEveryTapAfterTogglesIt) {
  Constant::ENABLE_VIEW_TEST = true;
  Tap(5);
  EXPECT_FALSE(view->IsShown());
  Tap(1);
  EXPECT_TRUE(view->IsShown());
  Tap(1);
  EXPECT_FALSE(view->IsShown());
  Tap(1);
  EXPECT_TRUE(view->IsShown());
}

TEST_F(ViewTestTest, WithoutTheTestSwitchTapsDoNotCount) {
  // Ten taps exceed the six that open the panel. Had they been counted while the switch was off,
  // the five taps further down would bring the panel up.
  Tap(10);
  EXPECT_FALSE(view->IsShown());
  EXPECT_EQ(ViewTest::tapCount, 0);
  Constant::ENABLE_VIEW_TEST = true;
  Tap(5);
  EXPECT_FALSE(view->IsShown());
}

TEST_F(ViewTestTest, TheSwitchesFlipTheirBuildSwitchesAndShowTheirState) {
  // The profile must exist before the loop, because one of the switches writes its playerId.
  GameData::DATA = std::make_shared<GameData>();
  GameData::DATA->playerId = "p-1";
  for (int i = 0; i < ViewTest::COUNT; ++i) {
    SCOPED_TRACE(ViewTest::SwitchName(i));
    EXPECT_FALSE(ViewTest::SwitchValue(i));
    EXPECT_EQ(view->states[static_cast<size_t>(i)]->text, "OFF");
    view->buttons[static_cast<size_t>(i)]->onClick.Invoke();
    EXPECT_TRUE(ViewTest::SwitchValue(i));
    EXPECT_EQ(view->states[static_cast<size_t>(i)]->text, "ON");
  }
  EXPECT_TRUE(Constant::FREE_ADS);
  EXPECT_TRUE(Constant::UNLOCK_ALL_LEVEL);
  EXPECT_EQ(GameData::DATA->playerId, "Racer_1") << "the user test applied";
  // A second press returns to OFF, so a switch toggles.
  view->buttons[ViewTest::FREE_ADS]->onClick.Invoke();
  EXPECT_FALSE(Constant::FREE_ADS);
  EXPECT_EQ(view->states[ViewTest::FREE_ADS]->text, "OFF");
}

}  // namespace
