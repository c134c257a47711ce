/*
 * Checks when RatePrompt::NeedShow says yes and what Rate stores, against preferences, a remote
 * configuration, the game mode, cup progress and a fixed clock. Those inputs are global, so the
 * fixture sets up a state in which asking is allowed, and puts the previous remote configuration
 * back afterwards. NeedShow is not a plain query: a yes stores the current time in seconds, and
 * the next yes has to wait from there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../data/DataTestSupport.h"
#include "core/Common.h"
#include "data/RemoteConfig.h"
#include "modes/LevelData.h"
#include "modes/RatePrompt.h"
#include "platform/WallClock.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;
using data_test::FIXED_NOW_MS;

// When the game may ask the player for a rating.
namespace {

constexpr int NOW_S = static_cast<int>(FIXED_NOW_MS / 1000);
constexpr int WAIT_S = 3600;

class RatePromptTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    savedRemote = RemoteConfig::CONFIG;
    SetUpCase();
  }
  void TearDown() override {
    RemoteConfig::CONFIG = savedRemote;
    DataFixture::TearDown();
  }

  // Every condition holds and nothing is stored yet.
  void SetUpCase() {
    SecurePrefs::DeleteAll();
    remote = std::make_shared<RemoteConfig>();
    remote->enableRate = true;
    remote->minLevelToRate = 5;
    remote->timeBetweenShowRate = WAIT_S * 1000LL;  // milliseconds
    RemoteConfig::CONFIG = remote;
    Common::mode = GameMode::CUP;
    LevelData::DATA = std::make_shared<LevelData>();
    // One above minLevelToRate, because the level must exceed the minimum: 6 passes, while 5 is
    // refused in the table below.
    LevelData::DATA->lastLevelUnlock = 6;
  }
  std::shared_ptr<RemoteConfig> remote;
  std::shared_ptr<RemoteConfig> savedRemote;
};

TEST_F(RatePromptTest, AsksOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    std::function<void(RemoteConfig&)> arrange;
    bool ask;
  } cases[] = {
      {"all hold, never asked", [](RemoteConfig&) {}, true},
      {"switched off remotely", [](RemoteConfig& r) { r.enableRate = false; }, false},
      {"adventure race", [](RemoteConfig&) { Common::mode = GameMode::ADVENTURE; }, false},
      {"daily cup race", [](RemoteConfig&) { Common::mode = GameMode::DAILY_CUP; }, false},
      {"at the minimum level", [](RemoteConfig&) { LevelData::DATA->lastLevelUnlock = 5; }, false},
      {"no cup progress", [](RemoteConfig&) { LevelData::DATA.reset(); }, false},
      {"already rated", [](RemoteConfig&) { RatePrompt::Rate(5); }, false},
      {"asked a moment ago",
       [](RemoteConfig&) { SecurePrefs::SetInt("pref_last_show_rate", NOW_S - WAIT_S + 1); }, false},
      {"asked exactly one wait ago",
       [](RemoteConfig&) { SecurePrefs::SetInt("pref_last_show_rate", NOW_S - WAIT_S); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arrange steps change globals and preferences. Without this rebuild one case's change,
    // such as the stored rating, would leak into the next.
    SetUpCase();
    c.arrange(*remote);
    // The default of -1 marks a missing entry, so a refused case also proves that nothing was
    // written.
    const int32_t lastBefore = SecurePrefs::GetInt("pref_last_show_rate", -1);
    EXPECT_EQ(RatePrompt::NeedShow(), c.ask);
    // Only a yes starts the next wait.
    EXPECT_EQ(SecurePrefs::GetInt("pref_last_show_rate", -1), c.ask ? NOW_S : lastBefore);
  }
}

TEST_F(RatePromptTest, AskingStartsTheNextWait) {
  EXPECT_TRUE(RatePrompt::NeedShow());
  EXPECT_FALSE(RatePrompt::NeedShow());
  WallClock::Advance((WAIT_S - 1) * 1000LL);
  // 3599 s after the yes is still too early. A refusal leaves the stored time alone, otherwise the
  // ask at 3600 s would fail as well.
  EXPECT_FALSE(RatePrompt::NeedShow());
  WallClock::Advance(1000);
  EXPECT_TRUE(RatePrompt::NeedShow());
}

// The remote default 28800000 is milliseconds: eight hours, not 333 days.
TEST_F(RatePromptTest, TheDefaultWaitIsEightHours) {
  remote->timeBetweenShowRate = RemoteConfig().timeBetweenShowRate;
  EXPECT_TRUE(RatePrompt::NeedShow());
  // 28800 s less one: the last second at which the prompt is still refused.
  WallClock::Advance(8 * 3600 * 1000LL - 1000);
  EXPECT_FALSE(RatePrompt::NeedShow());
  WallClock::Advance(1000);
  EXPECT_TRUE(RatePrompt::NeedShow());
}

TEST_F(RatePromptTest, RatingIsRememberedWithItsStars) {
  EXPECT_FALSE(RatePrompt::IsRated());
  // A stored value alone is not enough: 2 does not count as rated, the 1 written by Rate does.
  SecurePrefs::SetInt("pref_rated", 2);
  EXPECT_FALSE(RatePrompt::IsRated());
  RatePrompt::Rate(4);
  EXPECT_TRUE(RatePrompt::IsRated());
  EXPECT_EQ(SecurePrefs::GetInt("pref_rated"), 1);
  EXPECT_EQ(SecurePrefs::GetInt("pref_rate_star"), 4);
  RatePrompt::Rate(5);
  EXPECT_EQ(SecurePrefs::GetInt("pref_rate_star"), 5);
}

}  // namespace
