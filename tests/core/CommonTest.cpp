/*
 * Dirties the global game state in Common and the build switches in Constant, calls Reset on each,
 * and checks the start values one by one. Both keep their values in statics that outlast a test,
 * so a field forgotten in Reset would leak into whatever runs next in the same process.
 */
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/Constant.h"

namespace {

TEST(CommonTest, ResetRestoresTheStartValues) {
  Common::mode = GameMode::DAILY_CUP;
  Common::currentLevel = 17;
  Common::currentLevelName = "Moon Rally";
  // One null entry is enough to dirty the map: the check below wants no keys at all, so clearing
  // only the list under key 5 would fail.
  Common::dicListPlayingData[5].push_back(nullptr);
  Common::dGemBonusPiggy = 40;
  Common::showBonusPiggyInHome = true;
  Common::newUnlockAdventureLevel = 3;
  Common::needShowDialogNewMapAdventureUnlocked = true;
  Common::needShowCircleTouchAdventureMode = true;
  Common::needShowCircleTouchOnlineMode = true;

  Common::Reset();

  EXPECT_EQ(Common::mode, GameMode::CUP);
  EXPECT_EQ(Common::currentLevel, 0);
  EXPECT_EQ(Common::currentLevelName, "");
  EXPECT_EQ(Common::dailyCupInfo, nullptr);
  EXPECT_TRUE(Common::dicListPlayingData.empty());
  EXPECT_EQ(Common::dGemBonusPiggy, 0);
  EXPECT_FALSE(Common::showBonusPiggyInHome);
  EXPECT_EQ(Common::newUnlockAdventureLevel, 0);
  EXPECT_FALSE(Common::needShowDialogNewMapAdventureUnlocked);
  EXPECT_FALSE(Common::needShowCircleTouchAdventureMode);
  EXPECT_FALSE(Common::needShowCircleTouchOnlineMode);
}

TEST(ConstantTest, ResetRestoresTheBuildValues) {
  // Each switch gets the opposite of the value expected after the reset, so skipping even one in
  // Reset fails a check.
  Constant::SHOW_LOG = false;
  Constant::FREE_ADS = true;
  Constant::HIDE_UI_GAME = true;
  Constant::UNLOCK_ALL_LEVEL = true;
  Constant::USE_USER_TEST = true;
  Constant::ENABLE_VIEW_TEST = true;
  Constant::LOG_ANALYTICS = false;
  Constant::LOG_SERVER = false;
  Constant::LOAD_REMOTE_CONFIG = false;
  Constant::USE_ASSET_BUNDLE = false;

  Constant::Reset();

  EXPECT_FALSE(Constant::ENABLE_VIEW_TEST);
  EXPECT_TRUE(Constant::SHOW_LOG);
  EXPECT_FALSE(Constant::FREE_ADS);
  EXPECT_TRUE(Constant::LOG_ANALYTICS);
  EXPECT_TRUE(Constant::LOG_SERVER);
  EXPECT_TRUE(Constant::LOAD_REMOTE_CONFIG);
  EXPECT_FALSE(Constant::HIDE_UI_GAME);
  EXPECT_TRUE(Constant::USE_ASSET_BUNDLE);
  EXPECT_FALSE(Constant::UNLOCK_ALL_LEVEL);
  EXPECT_FALSE(Constant::USE_USER_TEST);
  EXPECT_EQ(Constant::PLATFORM, 1);
}

}  // namespace
