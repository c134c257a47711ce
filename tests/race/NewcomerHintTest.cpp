/*
 * Checks the rules that decide when a new player gets the racing tip: what counts as rearing, how
 * many times a profile may see it, and which races belong to a newcomer. The functions under test
 * are static, so each case feeds them plain values or sets the static race state, with no engine
 * or scene involved.
 */
#include <gtest/gtest.h>

#include "../platform/storage/StorageTestSupport.h"
#include "core/Common.h"
#include "platform/storage/PlayerPrefs.h"
#include "race/NewcomerHint.h"

namespace {

class NewcomerHintTest : public storage_test::StorageFixture {
 protected:
  void TearDown() override {
    // The race mode and level are statics that outlive a test, so they are put back here.
    Common::Reset();
    StorageFixture::TearDown();
  }
};

TEST_F(NewcomerHintTest, OnlyAGroundedCarRearingUnderGasCounts) {
  struct Case {
    const char* what;
    bool inAir;
    float angle, ground, pedal;
    bool rearing;
  };
  // What counts is the angle to the ground: 38 on a 30 degree slope leaves 8 and is refused, 70
  // leaves 40 and passes. In the last row -170 and 170 lie 20 degrees apart, not 340.
  const Case cases[] = {
      {"wheelie on the flat", false, 40.0f, 0.0f, 1.0f, true},
      {"steep climb, nose along the slope", false, 38.0f, 30.0f, 1.0f, false},
      {"wheelie on a climb", false, 70.0f, 30.0f, 1.0f, true},
      {"nose up in the air", true, 60.0f, 0.0f, 1.0f, false},
      {"rearing with the gas off", false, 50.0f, 0.0f, 0.0f, false},
      {"braking", false, 50.0f, 0.0f, -1.0f, false},
      {"angle across the wrap", false, -170.0f, 170.0f, 1.0f, false},
  };
  for (const Case& k : cases) {
    Autopilot::Situation seen;
    seen.inAir = k.inAir;
    seen.angle = k.angle;
    seen.groundAngle = k.ground;
    EXPECT_EQ(NewcomerHint::Rearing(seen, k.pedal), k.rearing) << k.what;
  }
}

TEST_F(NewcomerHintTest, AProfileSeesTheTipThreeTimesAcrossRestarts) {
  for (int i = 0; i < NewcomerHint::MAX_SHOWS; ++i) EXPECT_TRUE(NewcomerHint::TakeAllowance()) << i;
  EXPECT_FALSE(NewcomerHint::TakeAllowance());
  // The refused call must not raise the stored count.
  EXPECT_EQ(PlayerPrefs::GetInt(NewcomerHint::PREF_KEY), NewcomerHint::MAX_SHOWS);
}

TEST_F(NewcomerHintTest, OnlyTheFirstLevelsAreANewcomersRaces) {
  struct Case {
    GameMode mode;
    int level;
    bool newcomer;
  };
  for (const Case& k : {Case{GameMode::CUP, 1, true}, Case{GameMode::CUP, 5, true}, Case{GameMode::CUP, 6, false},
                        Case{GameMode::ADVENTURE, 1, true}, Case{GameMode::ADVENTURE, 2, false},
                        Case{GameMode::DAILY_CUP, 1, false}}) {
    Common::mode = k.mode;
    Common::currentLevel = k.level;
    EXPECT_EQ(NewcomerHint::IsNewcomerRace(), k.newcomer) << static_cast<int>(k.mode) << " " << k.level;
  }
}

}  // namespace
