/*
 * Drives the box, mission, piggy bank and daily reward data through loading, progress, payout and
 * reload, and checks the wallet in GameData along the way. A test edits the fixture's own
 * configuration copy, publishes it with UseConfig, and then loads or builds the data that works
 * from it. Time comes from WallClock, which the tests pin or advance, so elapsed seconds and date
 * changes are exact. State lives in global DATA pointers and in SecurePrefs, so calling Load again
 * stands in for a restart or a new day.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "core/AppUtils.h"
#include "modes/DailyRewardData.h"
#include "modes/MissionType.h"
#include "platform/Json.h"
#include "platform/WallClock.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;
using data_test::FIXED_NOW_MS;

// Boxes, missions, the piggy bank and the daily reward over a pinned wall clock.
namespace {

constexpr int64_t DAY_MS = 24LL * 3600 * 1000;

class RewardProgressionTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    // Copied, so a test's edits do not reach the configuration that was in force before it.
    config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
    GameData::DATA = std::make_shared<GameData>();
  }
  // Publishes another copy rather than config itself: a later edit to config has no effect until
  // UseConfig is called again.
  void UseConfig() { GameConfig::Use(std::make_shared<GameConfig>(*config)); }

  // The period is in seconds. Thresholds and bonuses are the same for every type, so cases differ
  // only in the rule their type applies.
  static BoxConfig Box(BoxType type, int64_t period = 3600) {
    BoxConfig box;
    box.type = static_cast<int>(type);
    box.starRequired = 10;
    box.winSomeRaceRequired = 3;
    box.timePeriod = period;
    box.coinBonus = 2500;
    box.numBoosterBonus = 2;
    return box;
  }
  // Tests hold this pointer across OpenBox and SkipBox and read the reset box through it. Fetch it
  // again after BoxData::DATA is replaced.
  static BoxItemData* Item(BoxType type) { return BoxData::DATA->GetBoxItemData(static_cast<int>(type), true); }
  static void Pin(int64_t ms) { WallClock::SetFixed(ms); }

  std::shared_ptr<GameConfig> config;
};

// Shows which fields decide for which type. A plain TIMER opens with hasReward and startTimer both
// false, while TIMER_AFTER_WIN_RACE needs both plus the elapsed time. Counts open on reaching the
// threshold (10 stars, 3 wins), but timers only once the period is exceeded: 3600 s stays shut,
// 3601 s opens.
TEST_F(RewardProgressionTest, EachBoxOpensByItsOwnRule) {
  config->listBoxConfig = {Box(BoxType::COLLECT_STAR), Box(BoxType::TIMER), Box(BoxType::WIN_SOME_RACE),
                           Box(BoxType::TIMER_AFTER_WIN_RACE)};
  UseConfig();
  const int64_t start = FIXED_NOW_MS;
  struct Case {
    const char* name;
    BoxType type;
    int stars, wins;
    bool hasReward, started;
    int64_t secondsLater;
    bool open;
  } cases[] = {
      {"stars short", BoxType::COLLECT_STAR, 9, 0, false, false, 0, false},
      {"stars full", BoxType::COLLECT_STAR, 10, 0, false, false, 0, true},
      {"wins short", BoxType::WIN_SOME_RACE, 0, 2, false, false, 0, false},
      {"wins full", BoxType::WIN_SOME_RACE, 0, 3, false, false, 0, true},
      {"timer exactly its period", BoxType::TIMER, 0, 0, false, false, 3600, false},
      {"timer one second more", BoxType::TIMER, 0, 0, false, false, 3601, true},
      {"after-win, no reward", BoxType::TIMER_AFTER_WIN_RACE, 0, 0, false, true, 99999, false},
      {"after-win, not tapped", BoxType::TIMER_AFTER_WIN_RACE, 0, 0, true, false, 99999, false},
      {"after-win, running", BoxType::TIMER_AFTER_WIN_RACE, 0, 0, true, true, 3600, false},
      {"after-win, done", BoxType::TIMER_AFTER_WIN_RACE, 0, 0, true, true, 3601, true},
      {"no behaviour", BoxType::COLLECT_GOLD_MEDAL, 99, 99, true, true, 99999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pin(start);
    BoxData::DATA = std::make_shared<BoxData>();
    BoxItemData& box = BoxData::DATA->dicBoxData[c.type];
    box.type = static_cast<int>(c.type);
    box.starCollected = c.stars;
    box.numWinRace = c.wins;
    box.hasReward = c.hasReward;
    box.startTimer = c.started;
    // Box times are in seconds, the clock in milliseconds. The start is set before the clock moves
    // on, so the elapsed time equals secondsLater.
    box.timeStartTimer = start / 1000;
    Pin(start + c.secondsLater * 1000);
    EXPECT_EQ(box.UnlockAble(), c.open);
  }
  // Without a configuration nothing opens.
  config->listBoxConfig.clear();
  UseConfig();
  EXPECT_FALSE(BoxData::DATA->dicBoxData.begin()->second.UnlockAble());
}

TEST_F(RewardProgressionTest, ATimerRunsAcrossMidnight) {
  config->listBoxConfig = {Box(BoxType::TIMER, 3600)};
  UseConfig();
  const int64_t lateEvening = 1709681400000LL;  // 2024-03-05 23:30:00 UTC
  Pin(lateEvening);
  BoxData::Load();
  BoxItemData* timer = Item(BoxType::TIMER);
  EXPECT_EQ(timer->RemainSeconds(), 3600);
  Pin(lateEvening + 3599 * 1000LL);  // 00:29:59 the next day
  // Proves that the date really changed between start and check; 3600 - 3599 leaves 1 second.
  EXPECT_EQ(AppUtils::CurrentDateInt(), 20240306);
  EXPECT_FALSE(timer->UnlockAble());
  EXPECT_EQ(timer->RemainSeconds(), 1);
  Pin(lateEvening + 3601 * 1000LL);
  EXPECT_TRUE(timer->UnlockAble());
  // One second overdue gives 0, not 3600 - 3601 = -1.
  EXPECT_EQ(timer->RemainSeconds(), 0);
}

TEST_F(RewardProgressionTest, ASetBackClockNeverPaysTwiceNorLocksLongerThanTheFullTime) {
  config->listBoxConfig = {Box(BoxType::TIMER, 3600), Box(BoxType::TIMER_AFTER_WIN_RACE, 1800)};
  UseConfig();
  BoxData::Load();
  BoxItemData* timer = Item(BoxType::TIMER);
  // A day earlier than the saved start: locked for one full period from now, not a day more.
  Pin(FIXED_NOW_MS - DAY_MS);
  // Querying the box has a side effect when its start lies ahead of the clock: the start becomes
  // now and is saved, so the full 3600 s counts from the earlier time.
  EXPECT_FALSE(timer->UnlockAble());
  EXPECT_EQ(timer->RemainSeconds(), 3600);
  Json saved;
  // Reads the stored text rather than the object, so a start corrected in memory but not saved
  // would fail.
  ParseJson(SecurePrefs::GetString(BoxData::PREF_BOX_DATA), saved);
  EXPECT_EQ(saved["dicBoxData"]["TIMER"]["timeStartTimer"], (FIXED_NOW_MS - DAY_MS) / 1000);
  Pin(FIXED_NOW_MS - DAY_MS + 3601 * 1000LL);
  EXPECT_TRUE(timer->UnlockAble());

  // Opened, then the clock goes back before the opening: the box starts over, it does not pay.
  ASSERT_TRUE(BoxData::DATA->OpenBox(static_cast<int>(BoxType::TIMER)));
  const int64_t coins = GameData::DATA->coin;
  EXPECT_EQ(coins, 2500);
  Pin(FIXED_NOW_MS - 2 * DAY_MS);
  EXPECT_FALSE(timer->UnlockAble());
  EXPECT_FALSE(BoxData::DATA->OpenBox(static_cast<int>(BoxType::NON)));
  EXPECT_EQ(GameData::DATA->coin, coins);

  // A started timer-after-win box behaves the same.
  BoxItemData* afterWin = Item(BoxType::TIMER_AFTER_WIN_RACE);
  afterWin->hasReward = true;
  afterWin->StartTimer();
  // StartTimer ran with the clock two days back. At three days back the start is ahead of the
  // clock again, and the full 1800 s returns.
  Pin(FIXED_NOW_MS - 3 * DAY_MS);
  EXPECT_FALSE(afterWin->UnlockAble());
  EXPECT_EQ(afterWin->RemainSeconds(), 1800);
}

TEST_F(RewardProgressionTest, OpeningPaysTheBoxOnceAndSkippingPaysNothing) {
  config->listBoxConfig = {Box(BoxType::WIN_SOME_RACE), Box(BoxType::TIMER_AFTER_WIN_RACE, 1800)};
  config->listBoxConfig[0].numBoosterBonus = 0;
  UseConfig();
  BoxData::DATA = std::make_shared<BoxData>();
  BoxItemData* win = Item(BoxType::WIN_SOME_RACE);
  win->numWinRace = 3;
  // The payout is read from the box item, not from the configuration: 2700 differs from the
  // configured 2500, so the checks can tell the two apart.
  win->coinBonus = 2700;
  win->boosterJump = 2;
  signals.clear();
  auto opened = BoxData::DATA->OpenBox(static_cast<int>(BoxType::WIN_SOME_RACE));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->coin, 2700);
  EXPECT_EQ(opened->boosterJump, 2);
  EXPECT_EQ(GameData::DATA->coin, 2700);
  EXPECT_EQ(GameData::DATA->itemData.boosterJump, 2);
  // Reset: empty of wins, back to the configured coins, no boosters with numBoosterBonus 0.
  EXPECT_EQ(win->numWinRace, 0);
  EXPECT_EQ(win->coinBonus, 2500);
  EXPECT_EQ(win->boosterSpeed + win->boosterJump + win->boosterFuel, 0);
  EXPECT_FALSE(win->UnlockAble());
  bool logged = false;
  for (const auto& s : Signals(GameDataSignal::SERVER_LOG_COIN)) logged |= s.where == "OpenBoxInHome" && s.value == 2700;
  EXPECT_TRUE(logged);

  // Skipping a started box: nothing paid, the timer restarts from now and waits for a new win.
  BoxItemData* afterWin = Item(BoxType::TIMER_AFTER_WIN_RACE);
  afterWin->hasReward = true;
  afterWin->StartTimer();
  EXPECT_FALSE(afterWin->IsTabToUnlock());
  Pin(FIXED_NOW_MS + 600 * 1000LL);
  BoxData::DATA->SkipBox(static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE));
  EXPECT_EQ(GameData::DATA->coin, 2700);
  EXPECT_FALSE(afterWin->hasReward);
  EXPECT_FALSE(afterWin->startTimer);
  EXPECT_EQ(afterWin->timeStartTimer, FIXED_NOW_MS / 1000 + 600);
  // SkipBox cleared hasReward, so it takes a new win before the box can be tapped again.
  BoxData::DATA->WinOneRace(100, true);
  EXPECT_TRUE(afterWin->IsTabToUnlock());
}

// A pool of seven entries: three share sameId 0, two share 1.
std::vector<MissionItemConfig> Pool() {
  std::vector<MissionItemConfig> pool;
  const int same[] = {0, 0, 0, 1, 1, 2, 3};
  for (int i = 0; i < 7; ++i) {
    MissionItemConfig entry;
    entry.sameId = same[i];
    entry.type = i % 4;
    // Nine candidate goals per entry, with the entry's index as the last digit: entry 3 offers
    // 103, 203 and so on up to 903.
    for (int v = 1; v <= 9; ++v) entry.listValue.push_back(100.0f * static_cast<float>(v) + static_cast<float>(i));
    entry.reward.coin = 1000 + i;
    entry.reward.boosterFuel = i == 0 ? 2 : 0;
    pool.push_back(entry);
  }
  return pool;
}

std::vector<float> Goals() {
  std::vector<float> goals;
  for (const auto& m : MissionData::DATA->listMission) goals.push_back(m.requriedValue);
  return goals;
}

TEST_F(RewardProgressionTest, TheDailyDrawDependsOnTheDateAndKeepsSameIdsApart) {
  config->missionConfig.listMission = Pool();
  UseConfig();
  MissionData::Load();
  ASSERT_EQ(MissionData::DATA->listMission.size(), 7u);
  EXPECT_EQ(MissionData::DATA->lastDate, 20240305);
  const std::vector<float> today = Goals();
  // Configuration order below cup level 10: entry 0, then the next of another sameId (3), then 5.
  ASSERT_NE(MissionData::DATA->GetMissionItemData(0), nullptr);
  EXPECT_EQ(MissionData::DATA->GetMissionItemData(0)->id, 0);
  EXPECT_EQ(MissionData::DATA->GetMissionItemData(1)->id, 3);
  EXPECT_EQ(MissionData::DATA->GetMissionItemData(2)->id, 5);

  // Drawn again on the same date (another process, say): the same goals.
  SecurePrefs::DeleteAll();
  // With the saved list deleted, Load has to draw again. Equal goals show that the date fixes the
  // draw, not a stored list or a random start.
  MissionData::Load();
  EXPECT_EQ(Goals(), today);
  // The next day: a fresh list with other goals.
  WallClock::Advance(DAY_MS);
  MissionData::Load();
  EXPECT_EQ(MissionData::DATA->lastDate, 20240306);
  EXPECT_NE(Goals(), today);

  // However the slots move on, two running missions never share a sameId.
  for (int round = 0; round < 10; ++round) {
    // Rounds visit slots 0, 1 and 2 in turn. Ten dismissals outrun the seven entries, so slots
    // running empty are covered as well.
    MissionData::DATA->ClaimAndGetNextMission(round % 3, true);
    std::set<int> held;
    for (MissionItemData* m : MissionData::DATA->GetListMissionRunning())
      EXPECT_TRUE(held.insert(m->itemConfig->sameId).second) << "round " << round;
  }
  // Past level 9 the refills are shuffled but the rule holds.
  LevelData::DATA = std::make_shared<LevelData>();
  LevelData::DATA->lastLevelUnlock = 12;
  WallClock::Advance(DAY_MS);
  MissionData::Load();
  std::set<int> held;
  for (MissionItemData* m : MissionData::DATA->GetListMissionRunning()) EXPECT_TRUE(held.insert(m->itemConfig->sameId).second);
  // Three distinct ids mean that all three slots are filled, so the loop above did not pass on
  // empty ones.
  EXPECT_EQ(held.size(), 3u);
}

TEST_F(RewardProgressionTest, ASavedListNamingAMissingMissionIsRedrawn) {
  config->missionConfig.listMission = Pool();
  UseConfig();
  MissionData::Load();
  MissionData::DATA->GetMissionItemData(0)->progressValue = 50;
  MissionData::Save();
  // Same day, but the configuration lost its last four entries.
  config->missionConfig.listMission.resize(3);
  UseConfig();
  // The saved slots held entries 3 and 5, which no longer exist, so Load draws a new list although
  // the date is unchanged.
  MissionData::Load();
  ASSERT_EQ(MissionData::DATA->listMission.size(), 3u);
  // Ids are positions in the configured list, so with three entries left an id must be 0, 1 or 2.
  for (const auto& m : MissionData::DATA->listMission) EXPECT_LT(m.id, 3);
  // Three entries of one sameId: one slot runs, the other two stay empty.
  EXPECT_EQ(MissionData::DATA->GetListMissionRunning().size(), 1u);
  EXPECT_EQ(MissionData::DATA->GetMissionItemData(1), nullptr);
}

// Texts put a dot between thousands and cut fractions off: 400.7 of 1500 reads 400/1.500m. Among
// these types RACE alone carries a unit in its progress text.
TEST_F(RewardProgressionTest, MissionTextsFollowTheirType) {
  struct Case {
    MissionType type;
    float required, progress;
    const char* name;
    const char* progressText;
  } cases[] = {
      {MissionType::RACE, 1500, 400.7f, "Drive\n1.500m", "400/1.500m"},
      {MissionType::COLLECT_COIN, 2500, 2500, "Collect\n2.500 Coins", "2.500/2.500"},
      {MissionType::AIR_TIME, 5, 2, "Do\n5 Air Time", "2/5"},
      {MissionType::FLIP, 3, 0, "Do\n3 Flips", "0/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionItemData m;
    m.itemConfig = MissionItemConfig{};
    m.itemConfig->type = static_cast<int>(c.type);
    m.requriedValue = c.required;
    m.progressValue = c.progress;
    EXPECT_EQ(m.Name(), c.name);
    EXPECT_EQ(m.ProgressStr(), c.progressText);
  }
  // Without a configuration an item counts as finished: ClaimAble is true and Progress is full. A
  // true ClaimAble is therefore no proof that a mission exists.
  MissionItemData none;
  EXPECT_EQ(none.Name(), "No Mission");
  EXPECT_EQ(none.ProgressStr(), "Complete");
  EXPECT_TRUE(none.ClaimAble());
  EXPECT_FLOAT_EQ(none.Progress(), 1.0f);
}

TEST_F(RewardProgressionTest, AFinishedMissionPaysOnceAndTheSlotMovesOn) {
  config->missionConfig.listMission = Pool();
  UseConfig();
  MissionData::Load();
  MissionData& missions = *MissionData::DATA;
  EXPECT_FALSE(missions.HasMissionClaimAble());
  // Unfinished: claiming pays nothing and keeps it.
  EXPECT_FALSE(missions.ClaimReward(0));
  EXPECT_EQ(missions.GetMissionItemData(0)->id, 0);

  MissionItemData* first = missions.GetMissionItemData(0);
  first->progressValue = first->requriedValue;
  EXPECT_TRUE(missions.HasMissionClaimAble());
  auto paid = missions.ClaimReward(0);
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->coin, 1000);
  EXPECT_EQ(GameData::DATA->coin, 1000);
  EXPECT_EQ(GameData::DATA->itemData.boosterFuel, 2);
  // The claimed entry is marked complete, which keeps it from being drawn into a slot again.
  EXPECT_TRUE(missions.listMission[0].complete);
  // The slot took the next eligible mission of sameId 0 (entry 1); nothing more to claim.
  EXPECT_EQ(missions.GetMissionItemData(0)->id, 1);
  EXPECT_FALSE(missions.ClaimReward(0));
  EXPECT_EQ(GameData::DATA->coin, 1000);
  EXPECT_FALSE(missions.HasMissionClaimAble());

  // Dismissing gives nothing and moves the slot on too; the saved list says so after a restart.
  missions.ClaimAndGetNextMission(0, true);
  EXPECT_EQ(missions.GetMissionItemData(0)->id, 2);
  EXPECT_EQ(GameData::DATA->coin, 1000);
  MissionData::Load();
  EXPECT_EQ(MissionData::DATA->GetMissionItemData(0)->id, 2);
  // A dismissed mission is marked complete as well, although it paid nothing, and the mark
  // survives the reload.
  EXPECT_TRUE(MissionData::DATA->listMission[1].complete);
  // Then entry 6 (entry 4 shares sameId 1 with slot 1), then nothing is left for the slot.
  MissionData::DATA->ClaimAndGetNextMission(0, true);
  EXPECT_EQ(MissionData::DATA->GetMissionItemData(0)->id, 6);
  MissionData::DATA->ClaimAndGetNextMission(0, true);
  // Entries 0, 1, 2 and 6 are complete, 3 and 5 run in the other slots, and 4 clashes with 3, so
  // the slot holds null.
  EXPECT_EQ(MissionData::DATA->GetMissionItemData(0), nullptr);
}

TEST_F(RewardProgressionTest, EveryMissionTypeProgressesFromAFinishedRace) {
  config->missionConfig.listMission.clear();
  for (int type = 0; type < 4; ++type) {
    MissionItemConfig entry;
    entry.sameId = type;
    entry.type = type;
    entry.listValue = {10000};
    config->missionConfig.listMission.push_back(entry);
  }
  UseConfig();
  MissionData::Load();
  // Slots take entries 0..2; put AIR_TIME (3rd) and FLIP (4th) both in play by dismissing RACE
  // only after checking it.
  MissionData& missions = *MissionData::DATA;
  // An update reaches only the mission of the matching type: 812 goes to slot 0, and the other two
  // slots move with their own calls.
  missions.UpdateMission(MissionType::RACE, 812, 2, 1);
  missions.UpdateMission(MissionType::COLLECT_COIN, 345, -1, -1);
  missions.UpdateMission(MissionType::AIR_TIME, 4, -1, -1);
  EXPECT_FLOAT_EQ(missions.GetMissionItemData(0)->progressValue, 812);
  EXPECT_FLOAT_EQ(missions.GetMissionItemData(1)->progressValue, 345);
  EXPECT_FLOAT_EQ(missions.GetMissionItemData(2)->progressValue, 4);
  missions.ClaimAndGetNextMission(0, true);
  // FLIP had no slot until RACE was dismissed; entry 3 was the only one left to take its place.
  missions.UpdateMission(MissionType::FLIP, 3, -1, -1);
  EXPECT_EQ(missions.GetMissionItemData(0)->itemConfig->type, static_cast<int>(MissionType::FLIP));
  EXPECT_FLOAT_EQ(missions.GetMissionItemData(0)->progressValue, 3);
}

TEST_F(RewardProgressionTest, ThePiggyBankFillsToItsCeilingAndBreaksIntoTheWallet) {
  config->piggyConfig.maxGem = 25;
  config->piggyConfig.gemEachWinCup = 10;
  UseConfig();
  PiggyData::Load();
  // The bank goes 10, 20, then 25: the third win would make 30 and is cut to the ceiling.
  for (int win = 0; win < 3; ++win) PiggyData::DATA->UpdateGem(10);
  EXPECT_EQ(PiggyData::DATA->gem, 25);
  EXPECT_TRUE(PiggyData::DATA->IsMaxGem());
  GameData::DATA->gem = 4;
  EXPECT_EQ(PiggyData::DATA->BreakPiggy(), 25);
  EXPECT_EQ(GameData::DATA->gem, 29);
  EXPECT_EQ(PiggyData::DATA->gem, 0);
  EXPECT_FALSE(PiggyData::DATA->IsMaxGem());
  // An empty bank gives nothing.
  EXPECT_EQ(PiggyData::DATA->BreakPiggy(), 0);
  EXPECT_EQ(GameData::DATA->gem, 29);
  // The emptied bank was saved too, so a reload does not bring the 25 gems back.
  PiggyData::Load();
  EXPECT_EQ(PiggyData::DATA->gem, 0);
}

class DailyRewardTest : public RewardProgressionTest {
 protected:
  void SetUp() override {
    RewardProgressionTest::SetUp();
    config->listDailyRewardConfig.clear();
    for (int day = 1; day <= 7; ++day) config->listDailyRewardConfig.push_back({day, 100LL * day});
    UseConfig();
  }
  // One state per day, with day 1 at index 0. In the expected lists 2 is a day that cannot be
  // taken yet.
  static std::vector<int> States() {
    std::vector<int> states;
    for (int day = 1; day <= 7; ++day) states.push_back(DailyRewardData::StateOfDay(day));
    return states;
  }
};

TEST_F(DailyRewardTest, SevenDaysThenTheCycleRestarts) {
  using D = DailyRewardData;
  EXPECT_TRUE(D::HasDailyReward());
  EXPECT_EQ(States(), (std::vector<int>{D::STATE_GET_ABLE, 2, 2, 2, 2, 2, 2}));
  int64_t total = 0;
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE(day);
    ASSERT_EQ(D::DueDay(), day);
    auto coins = D::Collect();
    ASSERT_TRUE(coins);
    EXPECT_EQ(*coins, 100 * day);
    total += *coins;
    EXPECT_EQ(GameData::DATA->coin, total);
    // Taken: nothing more today, however often asked.
    EXPECT_FALSE(D::HasDailyReward());
    EXPECT_FALSE(D::Collect());
    EXPECT_EQ(GameData::DATA->coin, total);
    WallClock::Advance(DAY_MS);
  }
  // Day 7 is stored as 0, which makes day 1 due next. The default of -1 tells a stored 0 from a
  // missing entry.
  EXPECT_EQ(SecurePrefs::GetInt(D::PREF_LAST_DAY, -1), 0);
  EXPECT_EQ(D::DueDay(), 1);
  EXPECT_EQ(States(), (std::vector<int>{D::STATE_GET_ABLE, 2, 2, 2, 2, 2, 2}));
}

TEST_F(DailyRewardTest, AMissedDayKeepsTheCycleAndARestartDoesNotPayAgain) {
  using D = DailyRewardData;
  D::Collect();
  D::Collect();  // the same day: no second payment
  WallClock::Advance(3 * DAY_MS);  // two days missed
  // The due day follows the last day taken, not the calendar: 1 + 1 = 2, although three dates have
  // passed.
  EXPECT_EQ(D::DueDay(), 2);
  EXPECT_EQ(States(), (std::vector<int>{D::STATE_GET, D::STATE_GET_ABLE, 2, 2, 2, 2, 2}));
  ASSERT_EQ(D::Collect(), 200);
  // What a restart on the same day reads: two days ticked, nothing due.
  EXPECT_EQ(SecurePrefs::GetInt(D::PREF_LAST_DATE), 20240308);
  EXPECT_EQ(States(), (std::vector<int>{D::STATE_GET, D::STATE_GET, 2, 2, 2, 2, 2}));
  EXPECT_FALSE(D::Collect());
  EXPECT_EQ(GameData::DATA->coin, 300);
}

TEST_F(DailyRewardTest, ASetBackClockOrAMissingDayPaysNothing) {
  using D = DailyRewardData;
  SecurePrefs::SetInt(D::PREF_LAST_DATE, 20240310);  // later than today
  SecurePrefs::SetInt(D::PREF_LAST_DAY, 3);
  EXPECT_FALSE(D::HasDailyReward());
  // Days 1 to 3 stay ticked, and day 4 shows 2 instead of being takeable while the clock is behind
  // the stored date.
  EXPECT_EQ(States(), (std::vector<int>{0, 0, 0, 2, 2, 2, 2}));
  EXPECT_FALSE(D::Collect());
  WallClock::Advance(6 * DAY_MS);  // 2024-03-11
  // One day past the stored 20240310, so the cycle resumes at 3 + 1 = 4.
  EXPECT_EQ(D::DueDay(), 4);
  // A day without configuration stays untaken.
  config->listDailyRewardConfig.erase(config->listDailyRewardConfig.begin() + 3);
  // Day 5's entry now sits where day 4's was. A lookup by position would pay 500, so the day
  // number has to be what matches.
  UseConfig();
  EXPECT_FALSE(D::Collect());
  EXPECT_EQ(SecurePrefs::GetInt(D::PREF_LAST_DAY), 3);
  EXPECT_EQ(GameData::DATA->coin, 0);
}

}  // namespace
