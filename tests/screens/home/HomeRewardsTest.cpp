/*
 * Plays through the rewards reached from the home screen: the daily reward, the mission mark, the
 * boxes of the cup tab and the piggy bank. The fixture pins the wall clock and reloads the
 * profile, so dates and timers move when a test moves the clock. A test prepares the static
 * records, opens the home scene, clicks, and compares records with what is drawn. Loading the
 * scene again stands for coming back from a race, and pointers into the earlier home must not be
 * used after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../race/RaceTestSupport.h"
#include "data/BoxConfig.h"
#include "data/MyClock.h"
#include "modes/BoxData.h"
#include "modes/BoxType.h"
#include "modes/DailyRewardData.h"
#include "modes/MissionData.h"
#include "modes/PiggyData.h"
#include "modes/RoadRunRequest.h"
#include "platform/WallClock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogDailyReward.h"
#include "screens/dialogs/DialogGetReward.h"
#include "screens/dialogs/DialogMission.h"
#include "screens/dialogs/DialogOpenBox.h"
#include "screens/dialogs/DialogPiggyBank.h"
#include "screens/home/HomeController.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/ItemBox.h"
#include "screens/widgets/ItemMission.h"

namespace {
using race_test::FindDescendant;
using race_test::OpenDialog;
using race_test::RaceTest;

constexpr int64_t NOW_MS = 1709631420000LL;  // 2024-03-05 09:37 UTC
constexpr int64_t DAY_MS = 24LL * 3600 * 1000;

// The home scene with its real start checks over a fresh profile and a pinned wall clock.
class HomeRewardsTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    RoadRunRequest::Clear();
    // The start checks are static and replaceable, so the real ones are put back in case
    // replacements are still in place.
    HomeController::ResetChecks();
    WallClock::SetFixed(NOW_MS);
    GameData::Load();  // again, so the records start on the pinned clock
  }
  void TearDown() override {
    RoadRunRequest::Clear();
    RaceTest::TearDown();
    WallClock::Reset();
  }
  HomeController* OpenHome() {
    SceneManager::LoadSceneNow("HOME");
    Frames(1);
    return HomeController::INSTANCE;
  }
  // Finds a box by its object name, which ends in the enum's number. Gives null when the home, the
  // row or the box is missing.
  static ItemBox* Box(BoxType type) {
    GameObject* row = HomeController::INSTANCE ? FindDescendant(HomeController::INSTANCE->viewModeCup, "ViewBoxes")
                                               : nullptr;
    GameObject* o = row ? FindDescendant(row, "ItemBox" + std::to_string(static_cast<int>(type))) : nullptr;
    return o ? o->GetComponent<ItemBox>() : nullptr;
  }
  static BoxItemData* Record(BoxType type) { return BoxData::DATA->GetBoxItemData(static_cast<int>(type), false); }
};

TEST_F(HomeRewardsTest, TheDailyRewardOpensByItselfOncePerDay) {
  ASSERT_NE(OpenHome(), nullptr);
  auto* daily = OpenDialog<DialogDailyReward>();
  ASSERT_NE(daily, nullptr) << "a new player's first day is due";
  ASSERT_NE(daily->itemGetAble, nullptr);
  EXPECT_EQ(daily->itemGetAble->day, 1);
  daily->btnCollect->Click();
  const int64_t paid = GameData::DATA->coin;
  // Compares the whole balance with the configured reward, which works because the fresh profile
  // starts without coins.
  EXPECT_EQ(paid, GameConfig::CONFIG->GetDailyRewardItemConfig(1)->coin);

  // Back from a race, and after a restart of the game, the same day: nothing opens by itself.
  ASSERT_NE(OpenHome(), nullptr);
  EXPECT_EQ(OpenDialog<DialogDailyReward>(), nullptr);
  GameData::Load();
  ASSERT_NE(OpenHome(), nullptr);
  EXPECT_EQ(OpenDialog<DialogDailyReward>(), nullptr);
  // 09:37 plus 24 hours minus 10 hours is 23:37 on the same date. Fourteen hours have passed, but
  // the reward goes by calendar day, so nothing is due.
  WallClock::SetFixed(NOW_MS + DAY_MS - 10LL * 3600 * 1000);  // still 2024-03-05, late evening
  ASSERT_NE(OpenHome(), nullptr);
  EXPECT_EQ(OpenDialog<DialogDailyReward>(), nullptr);
  EXPECT_EQ(GameData::DATA->coin, paid);

  // The next calendar day offers day 2.
  WallClock::SetFixed(NOW_MS + DAY_MS);
  ASSERT_NE(OpenHome(), nullptr);
  daily = OpenDialog<DialogDailyReward>();
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(daily->itemGetAble, nullptr);
  EXPECT_EQ(daily->itemGetAble->day, 2);
}

TEST_F(HomeRewardsTest, TheMissionButtonIsMarkedWhileAMissionCanBeClaimed) {
  // Today's reward is taken up front. Otherwise its dialog would open with the home scene.
  DailyRewardData::Collect();  // so no dialog stands over the home screen
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->warningMission->activeSelf()) << "a fresh draw has nothing finished";

  MissionItemData* first = MissionData::DATA->GetMissionItemData(0);
  ASSERT_NE(first, nullptr);
  // Reaching the required value is what finishes a mission. The home is then opened again, because
  // the mark is checked on a newly started screen.
  first->progressValue = first->requriedValue;
  MissionData::Save();
  home = OpenHome();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->warningMission->activeSelf());

  home->btnDailyMission->Click();
  Seconds(0.3f);
  auto* missions = OpenDialog<DialogMission>();
  ASSERT_NE(missions, nullptr);
  missions->items[0]->btnClaim->Click();
  Seconds(1.0f);
  // The reward dialog is closed if it is there, so that it does not stand over the mission dialog
  // closed next.
  if (auto* reward = OpenDialog<DialogGetReward>()) reward->Close();
  missions->btnClose->Click();
  Seconds(0.5f);
  // The home was not reloaded since the claim, so the mark has to go out on the running screen.
  EXPECT_FALSE(home->warningMission->activeSelf());
}

TEST_F(HomeRewardsTest, TheCupTabShowsTheBoxesEarnedSoFarAndOpensThemWhenDue) {
  DailyRewardData::Collect();
  ASSERT_NE(OpenHome(), nullptr);
  // A new player has the free timer box and the empty slot for a cup win; the others appear at
  // their first use.
  ASSERT_NE(Box(BoxType::TIMER), nullptr);
  EXPECT_TRUE(Box(BoxType::TIMER)->gameObject()->activeSelf());
  EXPECT_TRUE(Box(BoxType::TIMER_AFTER_WIN_RACE)->gameObject()->activeSelf());
  EXPECT_TRUE(Box(BoxType::TIMER_AFTER_WIN_RACE)->bodyEmpty->activeSelf());
  EXPECT_FALSE(Box(BoxType::WIN_SOME_RACE)->gameObject()->activeSelf());
  EXPECT_FALSE(Box(BoxType::COLLECT_STAR)->gameObject()->activeSelf());
  // Gives the row a frame to lay itself out before positions are measured.
  Frames(1);
  // The boxes close up to the right: a hidden box leaves no hole in the row.
  const float apart = RectTransform::Of(Box(BoxType::TIMER)->gameObject())->AnchoredPosition().x -
                      RectTransform::Of(Box(BoxType::TIMER_AFTER_WIN_RACE)->gameObject())->AnchoredPosition().x;
  // Neighbours lie one box width plus a gap of less than 40 apart. The timer box is the one
  // further right, so the difference is positive.
  EXPECT_GT(apart, ItemBox::SIZE.x);
  EXPECT_LT(apart, ItemBox::SIZE.x + 40);

  // One win feeds two boxes: it counts towards the box for several wins and fills the empty slot.
  BoxData::DATA->WinOneRace(1500, true);
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ItemBox* win = Box(BoxType::WIN_SOME_RACE);
  ASSERT_TRUE(win->gameObject()->activeSelf());
  EXPECT_EQ(win->textProgress->text,
            "1/" + std::to_string(Record(BoxType::WIN_SOME_RACE)->Config()->winSomeRaceRequired));
  ItemBox* box = Box(BoxType::TIMER_AFTER_WIN_RACE);
  EXPECT_TRUE(box->bodyFilled->activeSelf());
  EXPECT_TRUE(box->tapToUnlock->activeSelf());
  EXPECT_TRUE(home->circleTouchBtnBoxTimerAfterWinRace->activeSelf()) << "a new player is pointed at the box";
  EXPECT_FALSE(home->circleTouchBtnPlay->activeSelf());

  // A tap starts the timer; the clock counts down live and the box opens once it ends.
  box->button->Click();
  // Time passes for the screen here, but the wall clock stays pinned, so the box timer has not
  // moved yet.
  Seconds(1.1f);
  EXPECT_TRUE(Record(BoxType::TIMER_AFTER_WIN_RACE)->startTimer);
  EXPECT_FALSE(box->tapToUnlock->activeSelf());
  EXPECT_FALSE(home->circleTouchBtnBoxTimerAfterWinRace->activeSelf());
  const int64_t period = Record(BoxType::TIMER_AFTER_WIN_RACE)->Config()->timePeriod;
  // The label is kept before the clock moves, so the check proves a live change without fixing the
  // text format.
  const std::string before = box->clock->GetComponent<Text>()->text;
  WallClock::Advance(60LL * 1000);
  Frames(2);
  EXPECT_NE(box->clock->GetComponent<Text>()->text, before);
  EXPECT_FALSE(box->textOpen->activeSelf());
  // Sixty seconds have already gone by, so this brings the total to one second past the period.
  // For a period of 3600 it adds 3541, which makes 3601.
  WallClock::Advance((period - 60 + 1) * 1000LL);
  Frames(2);
  EXPECT_TRUE(box->textOpen->activeSelf());

  const int64_t coin = GameData::DATA->coin;
  // Read before the click, since opening the box pays out its content and clears the reward.
  const int64_t inside = Record(BoxType::TIMER_AFTER_WIN_RACE)->coinBonus;
  ASSERT_GT(inside, 0);
  box->button->Click();
  Seconds(0.3f);
  EXPECT_NE(OpenDialog<DialogOpenBox>(), nullptr);
  EXPECT_EQ(GameData::DATA->coin, coin + inside);
  EXPECT_FALSE(Record(BoxType::TIMER_AFTER_WIN_RACE)->hasReward);
  EXPECT_TRUE(box->bodyEmpty->activeSelf()) << "the slot waits for the next win";
}

TEST_F(HomeRewardsTest, GemsFromTheBrokenPiggyShowOnTheCounterAtOnce) {
  DailyRewardData::Collect();
  // The gems go into the piggy bank, not into the profile, so the counter still reads 0 until the
  // bank is broken.
  PiggyData::DATA->UpdateGem(5);
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->textDiamond->text, "0");
  home->btnPiggyBank->Click();
  Seconds(0.3f);
  auto* piggy = OpenDialog<DialogPiggyBank>();
  ASSERT_NE(piggy, nullptr);
  piggy->btnBreak->Click();
  // A single frame and no reload: the counter has to follow the profile while the home stays open.
  Frames(1);
  EXPECT_EQ(GameData::DATA->gem, 5);
  EXPECT_EQ(home->textDiamond->text, "5");
}

}  // namespace
