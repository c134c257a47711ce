/*
 * Covers when an adventure map counts as open, how a daily cup's state and countdowns follow the
 * clock, and which URLs are accepted as web addresses. The map test needs the configuration, the
 * ladder and the adventure record together, because a map opens either through ladder progress or
 * through a gem purchase, so its fixture sets up all three. The cup test moves WallClock, and the
 * URL test needs no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "platform/Application.h"

using data_test::DataFixture;
using data_test::FIXED_NOW_MS;

namespace {

class MapPickerRulesTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Edits a copy and then publishes it, so the configuration object already in use is not
    // changed under its other holders.
    auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
    LevelAdventureItemConfig map;
    map.level = 3;
    map.levelCupToUnlock = 5;
    map.gemUnlock = 40;
    map.mapDistance = 2000;
    config->levelAdventureConfig.listLevelAdventureItemConfig = {map};
    GameConfig::Use(config, "test config");
    LevelData::DATA = std::make_shared<LevelData>();
    LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
  }
};

TEST_F(MapPickerRulesTest, AMapOpensPastItsCupLevelOrWithGems) {
  LevelAdventureItemData& item = LevelAdventureData::DATA->GetOrCreateItemMapData(3);
  EXPECT_EQ(item.level, 3);
  // The ladder has to be past levelCupToUnlock: 5 equals it and keeps the map shut, 6 opens it.
  for (int last : {1, 5}) {
    LevelData::DATA->lastLevelUnlock = last;
    EXPECT_FALSE(item.IsUnlock()) << last;
  }
  LevelData::DATA->lastLevelUnlock = 6;
  EXPECT_TRUE(item.IsUnlock());
  EXPECT_EQ(LevelAdventureData::DATA->GetNum(), 1);
  // Moving the ladder back closes the map again, so the count follows the current ladder and not a
  // stored result.
  LevelData::DATA->lastLevelUnlock = 2;
  EXPECT_EQ(LevelAdventureData::DATA->GetNum(), 0);

  std::vector<int> unlocked;
  int selected = 0;
  // The address serves as the key for removing the handlers. They capture locals by reference, so
  // they must be removed before the test returns.
  static const int owner = 0;
  EventManager::AddEvent(std::string(UnlockMapEvent::ATTRIBUTE.messageName), &owner, [&](const BaseEvent& e) {
    unlocked.push_back(static_cast<const UnlockMapEvent&>(e).mapId);
  });
  EventManager::AddEvent(std::string(SelectMapEvent::ATTRIBUTE.messageName), &owner, [&](const BaseEvent&) { ++selected; });
  // The ladder is at 2 here, so from now on only the purchase can hold the map open.
  EXPECT_TRUE(LevelAdventureData::DATA->UnlockMap(3, true, true));
  EventManager::RemoveEvent(std::string(UnlockMapEvent::ATTRIBUTE.messageName), &owner);
  EventManager::RemoveEvent(std::string(SelectMapEvent::ATTRIBUTE.messageName), &owner);
  EXPECT_EQ(unlocked, std::vector<int>{3});
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(LevelAdventureData::DATA->IsUnlockLevelByGem(3));
  EXPECT_FALSE(LevelAdventureData::DATA->IsUnlockLevelByGem(4));
  // No Save() was called, so the values read back show that UnlockMap stored the purchase and the
  // selection itself.
  LevelAdventureData::Load();
  EXPECT_EQ(LevelAdventureData::DATA->selectedLevel, 3);
  ASSERT_NE(LevelAdventureData::DATA->GetCurrentItemMapData(), nullptr);
  EXPECT_TRUE(LevelAdventureData::DATA->GetCurrentItemMapData()->IsUnlock());
}

TEST_F(MapPickerRulesTest, ADailyCupWaitsRunsAndFinishesByTheClock) {
  DailyCupInfo cup;
  cup.timeStart = FIXED_NOW_MS + 600000;  // ten minutes ahead
  cup.timeExpired = cup.timeStart + 3600000;
  struct Case {
    int64_t now;
    int state;
    float waiting;
    float expired;
  };
  // The expiry moment still belongs to the run: at timeExpired the cup is running with 0 left, one
  // millisecond later it is finished. Before the start, TimeExpired spans both parts, 600000 +
  // 3600000 = 4200000. Neither countdown goes below zero.
  const std::vector<Case> cases = {
      {FIXED_NOW_MS, DailyCupInfo::STATE_WAITING, 600000.0f, 4200000.0f},
      {cup.timeStart, DailyCupInfo::STATE_RUNNING, 0.0f, 3600000.0f},
      {cup.timeExpired, DailyCupInfo::STATE_RUNNING, 0.0f, 0.0f},
      {cup.timeExpired + 1, DailyCupInfo::STATE_FINISH, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    WallClock::SetFixed(c.now);
    EXPECT_EQ(cup.GetState(), c.state);
    EXPECT_EQ(cup.IsRunning(), c.state == DailyCupInfo::STATE_RUNNING);
    EXPECT_EQ(cup.IsFinish(), c.state == DailyCupInfo::STATE_FINISH);
    EXPECT_FLOAT_EQ(cup.TimeWaiting(), c.waiting);
    EXPECT_FLOAT_EQ(cup.TimeExpired(), c.expired);
  }
}

TEST(ApplicationTest, OnlyWebAddressesAreHandedToTheBrowser) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme is matched in either letter case, something must follow the "//", and a space
  // rejects the address.
  for (const Case& c : std::vector<Case>{{"https://example.com/app", true},
                                         {"HTTP://example.com", true},
                                         {"file:///etc/passwd", false},
                                         {"javascript:alert(1)", false},
                                         {"https://", false},
                                         {"https://exa mple.com", false},
                                         {"", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Application::IsWebAddress(c.url), c.web);
  }
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
}
}  // namespace
