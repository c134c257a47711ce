/*
 * Exercises the home screen: which dialogs open on arrival, the tabs and their modes, the cup road
 * with its car, the ways into a race, buying a map, the counters and the test panel. Tests set
 * flags and records first, then load the scene, whose controller reads them when it starts;
 * several of those flags are used up by that visit. A second load therefore shows whether
 * something happens once. The start checks are replaced by functions that read the fixture's
 * fields, so a test can change an answer while the screen is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../race/RaceTestSupport.h"
#include "core/AppUtils.h"
#include "core/Constant.h"
#include "core/Events.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "modes/RoadRunRequest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogConfirmOpenShop.h"
#include "screens/dialogs/DialogDailyReward.h"
#include "screens/dialogs/DialogGetReward.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/dialogs/DialogNewMapUnlocked.h"
#include "screens/dialogs/DialogNotify.h"
#include "screens/dialogs/DialogRank.h"
#include "screens/dialogs/DialogShop.h"
#include "screens/dialogs/DialogUnlockMap.h"
#include "screens/dialogs/IDialogUnlockMap.h"
#include "screens/garage/ViewGarage.h"
#include "screens/home/HomeController.h"
#include "screens/home/Tab.h"
#include "screens/home/ViewOnline.h"
#include "screens/maps/ItemMap.h"
#include "screens/maps/ItemMapCup2.h"
#include "screens/maps/ViewDailyCup.h"
#include "screens/maps/Road.h"
#include "screens/ViewTest.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/CounterFlight.h"
#include "screens/widgets/ItemGetReward.h"
#include "screens/widgets/ViewDownloadProgress.h"

namespace {
using race_test::Answer;
using race_test::OpenDialog;
using race_test::RaceTest;

// The home scene on the shipped configuration with a fresh profile; the start checks answer
// what each test says.
class HomeScreenTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    RoadRunRequest::Clear();
    // The functions capture this fixture and read its fields when called, not now. They are stored
    // in a static, so TearDown must replace them, or a later home would call into a fixture that
    // no longer exists.
    HomeController::checks = {[this] { return dailyDue; }, [this] { return missionReady; }, [] { return false; },
                              [] { return false; }, [this] { return connected; }};
  }
  void TearDown() override {
    HomeController::ResetChecks();
    RoadRunRequest::Clear();
    RaceTest::TearDown();
  }
  // Loads the scene at once and returns its controller. Each call builds a new home, so pointers
  // taken from an earlier one have to be fetched again.
  HomeController* OpenHome() {
    SceneManager::LoadSceneNow("HOME");
    Frames(1);  // the controller starts
    return HomeController::INSTANCE;
  }
  // Open dialogs in drawing order (later ones on top).
  std::vector<std::string> OpenDialogs() const {
    std::vector<std::string> names;
    GameObject* allView = SceneCanvas::FindAllView();
    // Searching backwards from position 0 can match nowhere but at the start, so this is a test
    // for the prefix. Children that are inactive or already destroyed may still be listed and are
    // left out.
    for (const auto& child : allView->children())
      if (child->activeSelf() && !child->IsDestroyed() && child->name.rfind("Dialog", 0) == 0) names.push_back(child->name);
    return names;
  }
  static void Press(BaseButton* button) {
    ASSERT_NE(button, nullptr);
    button->Click();
  }
  static Road* TheRoad() { return HomeController::INSTANCE ? HomeController::INSTANCE->road : nullptr; }
  // Uses the road without a null check, so the home must be open. The same holds for MarkerX.
  static float IconX() { return TheRoad()->iconCar->transform().localPosition.x; }
  // Converts the marker's place to the road's coordinates, so that it can be compared with the car
  // icon's local position. Asking for a level without a marker fails instead of adding an empty
  // entry.
  static float MarkerX(int level) { return TheRoad()->GetPosCompareWithRoad(*ItemMapCup2::dicItemMapCup.at(level)).x; }

  bool dailyDue = false;
  bool missionReady = false;
  bool connected = false;
};

TEST_F(HomeScreenTest, StartChecksOpenOnlyWhatIsDueInTheirOrder) {
  // The dialog list is compared in full and in order, so an extra dialog fails the case just like
  // a missing one.
  struct Case {
    const char* name;
    bool daily;
    bool newMap;
    std::vector<std::string> dialogs;  // bottom to top
  };
  const std::vector<Case> cases = {
      {"nothing due", false, false, {}},
      {"daily reward", true, false, {"DialogDailyReward"}},
      {"new map", false, true, {"DialogNewMapUnlocked"}},
      // The road's checks come first, then the daily reward over them.
      {"both", true, true, {"DialogNewMapUnlocked", "DialogDailyReward"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dailyDue = c.daily;
    // Set again for each case, because opening the home clears it.
    Common::needShowDialogNewMapAdventureUnlocked = c.newMap;
    Common::newUnlockAdventureLevel = 1;
    ASSERT_NE(OpenHome(), nullptr);
    EXPECT_EQ(OpenDialogs(), c.dialogs);
    EXPECT_FALSE(Common::needShowDialogNewMapAdventureUnlocked) << "one-shot";
    if (c.newMap) {
      EXPECT_EQ(OpenDialog<DialogNewMapUnlocked>()->data->mapId, MapId::DESERT);
    }
  }
}

TEST_F(HomeScreenTest, TheRaceFlagsShowThePiggyBonusAndTheHintsOnce) {
  // All flags are raised together to show that they do not get in each other's way and that the
  // adventure hint alone is held back.
  Common::showBonusPiggyInHome = true;
  Common::dGemBonusPiggy = 5;
  Common::needShowCircleTouchOnlineMode = true;
  Common::needShowDialogNewMapAdventureUnlocked = true;
  Common::needShowCircleTouchAdventureMode = true;
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->viewPiggyBonusGem->activeSelf());
  EXPECT_EQ(home->textPiggyBonusGem->text, "+5");
  EXPECT_TRUE(home->circleTouchOnlineMode->activeSelf());
  EXPECT_FALSE(home->circleTouchAdventureMode->activeSelf()) << "the adventure hint waits for the new-map dialog";
  ASSERT_TRUE(Answer<DialogNewMapUnlocked>(IDialogNewMapUnlocked::ACTION_SKIP));
  EXPECT_TRUE(home->circleTouchAdventureMode->activeSelf());
  // Long enough for the bonus to run through its whole appearance. Its flag is cleared as well, so
  // the second visit shows nothing.
  Seconds(3.0f);
  EXPECT_FALSE(home->viewPiggyBonusGem->activeSelf()) << "the bonus pops up, holds and goes";
  EXPECT_FALSE(Common::showBonusPiggyInHome || Common::needShowCircleTouchOnlineMode ||
               Common::needShowCircleTouchAdventureMode);
  ASSERT_NE(OpenHome(), nullptr);
  EXPECT_FALSE(HomeController::INSTANCE->viewPiggyBonusGem->activeSelf());
  EXPECT_FALSE(HomeController::INSTANCE->circleTouchOnlineMode->activeSelf());
}

TEST_F(HomeScreenTest, EachTabSetsItsModeAndTheRankingTabGoesBackToThePreviousOne) {
  // The two modes get different levels, 4 and 2, so currentLevel reveals which record a tab has
  // read.
  LevelData::DATA->levelNeedPlay = 4;
  LevelAdventureData::DATA->selectedLevel = 2;
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->currentTab, Tab::TAB_CUP);
  struct Case {
    int tab;
    GameMode mode;
    int level;
  };
  // The cup tab comes last because the home already opens on it, so pressing it first would change
  // nothing. A level of -1 means that the level is not compared.
  for (const Case& c : std::vector<Case>{{Tab::TAB_ADVENTURE, GameMode::ADVENTURE, 2},
                                         {Tab::TAB_ONLINE, GameMode::DAILY_CUP, -1},
                                         {Tab::TAB_CUP, GameMode::CUP, 4}}) {
    SCOPED_TRACE(c.tab);
    Press(GameObject::Find("Tab" + std::to_string(c.tab))->GetComponent<BaseButton>());
    EXPECT_EQ(home->currentTab, c.tab);
    EXPECT_EQ(Common::mode, c.mode);
    if (c.level >= 0) {
      EXPECT_EQ(Common::currentLevel, c.level);
    }
    // Covers the other views too: the one belonging to the tab is active and the remaining two are
    // not.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(home->allView[static_cast<size_t>(i)]->activeSelf(), i == c.tab);
    EXPECT_EQ(home->viewModeCup->activeSelf(), c.tab == Tab::TAB_CUP);
    EXPECT_EQ(home->viewModeAdventure->activeSelf(), c.tab == Tab::TAB_ADVENTURE);
    EXPECT_EQ(home->viewOnline->gameObject()->activeSelf(), c.tab == Tab::TAB_ONLINE);
  }

  // Adventure is pressed before ranking, so that closing the ranking has a tab other than the
  // default one to go back to.
  Press(GameObject::Find("Tab1")->GetComponent<BaseButton>());
  Press(GameObject::Find("Tab3")->GetComponent<BaseButton>());
  DialogRank* rank = OpenDialog<DialogRank>();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->data->currentType, 1) << "the ranking of the adventure mode";
  EXPECT_FALSE(home->viewHome->activeSelf());
  EXPECT_FALSE(home->viewTopBar->activeSelf());
  ASSERT_TRUE(Answer<DialogRank>(IDialogRank::ACTION_CLOSE));
  EXPECT_EQ(home->currentTab, Tab::TAB_ADVENTURE);
  EXPECT_TRUE(home->viewHome->activeSelf());
  EXPECT_TRUE(home->viewTopBar->activeSelf());
}

TEST_F(HomeScreenTest, TheRankingButtonNeedsTheServerAndTheOnlineTabSaysWhenItIsMissing) {
  // The connection field starts out false, so the first half runs without a server.
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Press(home->btnRank);
  EXPECT_EQ(OpenDialog<DialogRank>(), nullptr);
  ASSERT_NE(OpenDialog<DialogNotify>(), nullptr);
  EXPECT_EQ(OpenDialog<DialogNotify>()->data->content, "No internet connection!");
  Press(GameObject::Find("Tab2")->GetComponent<BaseButton>());
  EXPECT_TRUE(home->viewOnline->viewNoConnection->activeSelf());
  EXPECT_FALSE(home->viewOnline->viewDailyCup->gameObject()->activeSelf());
  connected = true;
  // Changing the field alone does not redraw anything. The event makes the open view ask again,
  // and the loading sign then replaces the notice.
  BaseBehaviour::PushEvent(ServerConnectionChangeEvent());
  EXPECT_FALSE(home->viewOnline->viewNoConnection->activeSelf());
  EXPECT_TRUE(home->viewOnline->viewDailyCup->gameObject()->activeSelf());
  EXPECT_TRUE(home->viewOnline->viewDailyCup->viewLoading->activeSelf()) << "asking the server for the cups";
}

TEST_F(HomeScreenTest, CupSignsOpenUpToTheLastUnlockedLevelAndATapMovesTheCarThere) {
  LevelData::DATA->lastLevelUnlock = 7;
  LevelData::DATA->levelNeedPlay = 7;
  ASSERT_NE(OpenHome(), nullptr);
  // Runs two levels past the last unlocked one. Levels 1 to 7 show their open body, 8 and 9 the
  // lock, and 7 alone carries the mark of the level to play.
  for (int level = 1; level <= 9; ++level) {
    SCOPED_TRACE(level);
    ItemMapCup2* marker = ItemMapCup2::dicItemMapCup.at(level);
    EXPECT_EQ(marker->body->activeSelf(), level <= 7);
    EXPECT_EQ(marker->bodyLock->activeSelf(), level > 7);
    EXPECT_EQ(marker->obRequired->activeSelf(), level == 7);
  }
  // The car stops a fixed distance before the marker, not on it. The tolerance of 25 allows for
  // the road being made of separate points.
  EXPECT_NEAR(IconX(), MarkerX(7) - Road::CAR_BEFORE_MARKER, 25.0f);
  // Calls the handler directly, so the refusal is shown to lie in the handler and not just in the
  // look of the closed sign.
  ItemMapCup2::dicItemMapCup.at(8)->OnClick();
  EXPECT_EQ(LevelData::DATA->levelNeedPlay, 7) << "a closed level cannot be picked";
  ItemMapCup2::dicItemMapCup.at(3)->btnClick->Click();
  EXPECT_EQ(LevelData::DATA->levelNeedPlay, 3);
  EXPECT_EQ(Common::currentLevel, 3);
  EXPECT_NEAR(IconX(), MarkerX(3) - Road::CAR_BEFORE_MARKER, 25.0f) << "at once";
  // The badge follows the chosen level, so 3 takes over the look that marks the next race and 7
  // falls back to the ordinary one.
  EXPECT_EQ(ItemMapCup2::dicItemMapCup.at(3)->imgLevel->sprite, "Sprites/UI/LevelBadgeNext");
  EXPECT_EQ(ItemMapCup2::dicItemMapCup.at(7)->imgLevel->sprite, "Sprites/UI/LevelBadge");
}

TEST_F(HomeScreenTest, TheDriveAfterAWinRunsOnceAndOpensTheNextLevel) {
  // The records already hold the result of the race: level 8 is open and level 7 has rank 2. The
  // screen must still begin with the picture from before the win and catch up during the drive.
  LevelData::DATA->lastLevelUnlock = 8;
  LevelData::DATA->levelNeedPlay = 8;
  LevelData::DATA->dicLevel[7].rank = 2;
  LevelData::DATA->dicLevel[7].pass = true;
  // Requests a drive from level 7 to level 8 with the medal changing from 0 to 2, which explains
  // why no medal is shown at first and Medal2 after a moment.
  Road::SetRunCar(7, 8, 0, 2);
  ASSERT_NE(OpenHome(), nullptr);
  EXPECT_FALSE(RoadRunRequest::runCar) << "the request is used up";
  EXPECT_TRUE(TheRoad()->IsRunning());
  EXPECT_TRUE(ItemMapCup2::dicItemMapCup.at(8)->bodyLock->activeSelf()) << "closed until the car arrives";
  EXPECT_NEAR(IconX(), MarkerX(7) - Road::CAR_BEFORE_MARKER, 25.0f);
  EXPECT_FALSE(ItemMapCup2::dicItemMapCup.at(7)->viewMedal->activeSelf()) << "no medal before this race";
  Seconds(0.4f);
  EXPECT_TRUE(ItemMapCup2::dicItemMapCup.at(7)->viewMedal->activeSelf());
  EXPECT_EQ(ItemMapCup2::dicItemMapCup.at(7)->imgMedal->sprite, "Sprites/UI/Medal2");
  // Waits for the drive itself, with five seconds as the limit, so the test does not depend on the
  // exact speed. The next level opens on arrival.
  ASSERT_TRUE(RunUntil([] { return !TheRoad()->IsRunning(); }, 5.0f));
  EXPECT_NEAR(IconX(), MarkerX(8) - Road::CAR_BEFORE_MARKER, 25.0f);
  EXPECT_TRUE(ItemMapCup2::dicItemMapCup.at(8)->body->activeSelf());

  // The request was consumed by the first visit, so the car now stands at level 8 from the start.
  ASSERT_NE(OpenHome(), nullptr);
  EXPECT_FALSE(TheRoad()->IsRunning()) << "a second visit does not drive again";
  EXPECT_NEAR(IconX(), MarkerX(8) - Road::CAR_BEFORE_MARKER, 25.0f);
}

TEST_F(HomeScreenTest, MoveCarBetweenNeighbouringPointsMovesNothing) {
  ASSERT_NE(OpenHome(), nullptr);
  Road* road = TheRoad();
  const float x = road->listPoint[10].x;
  bool completed = false;
  // The first call spans one unit on either side of a single point, the second leads backwards.
  // Both return false and do not run the completion function, so a caller waiting for it has to
  // look at the result.
  EXPECT_FALSE(road->MoveCar(x - 1.0f, x + 1.0f, road->speedCar, [&] { completed = true; }));
  EXPECT_FALSE(road->MoveCar(x, x - 50.0f, road->speedCar, [&] { completed = true; }));
  Seconds(1.0f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(road->FindIndexByPos(x), 10);
  // With the second argument the point before is returned, 9 in place of 10.
  EXPECT_EQ(road->FindIndexByPos(x, true), 9);
  // A position beyond the road gives 0, the same as the first point, so the result alone does not
  // tell the two apart.
  EXPECT_EQ(road->FindIndexByPos(1e9f), 0) << "past the road's end";
}

TEST_F(HomeScreenTest, PlayPathsStartTheRaceOfTheirTabWithTheChosenCar) {
  GameData::DATA->carData.selectedCarId = 0;
  LevelData::DATA->levelNeedPlay = 1;
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Press(home->btnPlay);
  EXPECT_EQ(Common::currentLevelName, "Level 1");
  ASSERT_TRUE(home->viewGarage->IsShown());
  EXPECT_FALSE(home->viewHome->activeSelf());
  // Leaving the garage brings the home view back, which the second half needs in order to reach
  // the tabs.
  home->viewGarage->btnBack->Click();
  EXPECT_TRUE(home->viewHome->activeSelf()) << "back from the garage";

  Press(GameObject::Find("Tab1")->GetComponent<BaseButton>());
  GameObject* firstObject = GameObject::Find("ItemMap0");
  ASSERT_NE(firstObject, nullptr);
  ItemMap* first = firstObject->GetComponent<ItemMap>();
  // Picking an open map goes straight to the garage, without the play button, and sets the level
  // name from the map.
  first->OnClick();
  ASSERT_TRUE(home->viewGarage->IsShown());
  EXPECT_EQ(Common::currentLevelName, "Green Hills");
  home->viewGarage->btnPlay->Click();
  // The scene change is requested by the click and carried out in the following frames.
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "GAME");
  EXPECT_EQ(Common::mode, GameMode::ADVENTURE);
  EXPECT_EQ(Common::currentLevel, 0);
  ASSERT_NE(Car::INSTANCE, nullptr);
  EXPECT_EQ(Car::INSTANCE->carId, 0);
}

TEST_F(HomeScreenTest, TheCountersFollowTheProfile) {
  GameData::DATA->coin = 12345;
  GameData::DATA->gem = 7;
  GameData::DATA->itemData.boosterJump = 3;
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // The explicit type selects the 64-bit form of FormatNumber, the type the coins are held in.
  EXPECT_EQ(home->textCoin->text, AppUtils::FormatNumber(int64_t{12345}));
  EXPECT_EQ(home->textDiamond->text, "7");
  EXPECT_EQ(home->textBoosterJump->text, "3");
  // The profile is changed through its own method this time, and the label must show 12445 right
  // away, with no frame in between.
  GameData::DATA->UpdateCoin(100, "Test", std::nullopt, false, false, true);
  EXPECT_EQ(home->textCoin->text, AppUtils::FormatNumber(int64_t{12445}));
  EXPECT_EQ(home->imgAvatar->sprite, "Sprites/Character/Avatars/Character0");
  EXPECT_FALSE(home->btnHomeRewaded->gameObject()->activeSelf()) << "no advert to watch";
}

TEST_F(HomeScreenTest, AMapIsBoughtWithGemsOnceAndTooFewGemsOfferTheShop) {
  ASSERT_NE(OpenHome(), nullptr);
  const LevelAdventureItemConfig* map = GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(1);
  ASSERT_NE(map, nullptr);
  // A free map would make the purse below negative and the refusal meaningless.
  ASSERT_GT(map->gemUnlock, 0);
  GameData::DATA->gem = map->gemUnlock - 1;
  IDialogUnlockMap(static_cast<MapId>(1)).Show();
  DialogUnlockMap* dialog = OpenDialog<DialogUnlockMap>();
  ASSERT_NE(dialog, nullptr);
  // Unlock tells whether this very call opened the map. One gem short, it returns false, takes
  // nothing and offers the shop.
  EXPECT_FALSE(dialog->Unlock());
  EXPECT_EQ(GameData::DATA->gem, map->gemUnlock - 1);
  EXPECT_FALSE(LevelAdventureData::DATA->IsUnlockLevelByGem(1));
  EXPECT_NE(OpenDialog<DialogConfirmOpenShop>(), nullptr);

  GameData::DATA->gem = map->gemUnlock + 10;
  EXPECT_TRUE(dialog->Unlock());
  // Called again on the same dialog without a frame between. The 10 gems left over must still be
  // there afterwards.
  EXPECT_FALSE(dialog->Unlock()) << "a second press in the same frame charges nothing";
  EXPECT_EQ(GameData::DATA->gem, 10);
  EXPECT_TRUE(LevelAdventureData::DATA->IsUnlockLevelByGem(1));
  EXPECT_EQ(LevelAdventureData::DATA->selectedLevel, 1);
  Press(GameObject::Find("Tab1")->GetComponent<BaseButton>());
  GameObject* cardObject = GameObject::Find("ItemMap1");
  ASSERT_NE(cardObject, nullptr);
  ItemMap* card = cardObject->GetComponent<ItemMap>();
  EXPECT_TRUE(card->viewUnLock->activeSelf()) << "the card opened on the unlock event";
  EXPECT_FALSE(card->viewLock->activeSelf());

  // A new dialog for the same map has no memory of the earlier press, so the refusal here has to
  // come from the saved unlock.
  IDialogUnlockMap(static_cast<MapId>(1)).Show();
  EXPECT_FALSE(OpenDialog<DialogUnlockMap>()->Unlock());
  EXPECT_EQ(GameData::DATA->gem, 10) << "an open map is never bought twice";
  // Reads the record back from storage, so the check covers what was saved and not just what is in
  // memory.
  LevelAdventureData::Load();
  EXPECT_TRUE(LevelAdventureData::DATA->IsUnlockLevelByGem(1)) << "saved";
}

TEST_F(HomeScreenTest, TheHomeHasTheDownloadBarHiddenWhileNothingDownloads) {
  ASSERT_NE(OpenHome(), nullptr);
  auto* bar = GameObject::FindObjectOfType<ViewDownloadProgress>(true);
  ASSERT_NE(bar, nullptr) << "a download that outlasts the splash shows here too";
  // The bar is part of the scene even when idle. It is the panel inside it that is switched off.
  EXPECT_FALSE(bar->panel->activeSelf());
}

TEST_F(HomeScreenTest, TheTestButtonOpensTheTestPanelAtTheSixthTapOnlyWhenAllowed) {
  ViewTest::tapCount = 0;
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->viewTest, nullptr);
  // Eight taps are more than the six needed, and they must not be counted. Otherwise the five
  // allowed taps that follow would open the panel too soon.
  for (int i = 0; i < 8; ++i) Press(home->btnShowTest);
  EXPECT_FALSE(home->viewTest->activeInHierarchy()) << "the build does not allow it";
  Constant::ENABLE_VIEW_TEST = true;
  for (int i = 0; i < 5; ++i) Press(home->btnShowTest);
  EXPECT_FALSE(home->viewTest->activeInHierarchy());
  Press(home->btnShowTest);
  EXPECT_TRUE(home->viewTest->activeInHierarchy());
  Press(home->btnShowTest);
  EXPECT_FALSE(home->viewTest->activeInHierarchy());
  // Both are static and would reach whichever test runs next.
  Constant::ENABLE_VIEW_TEST = false;
  ViewTest::tapCount = 0;
}

// The pictures on their way to the top bar, by the sprite they carry.
std::vector<GameObject*> Flying(const std::string& sprite) {
  // The pictures hang beside the view that holds the dialogs, under the same parent, so they are
  // looked for one level up. The returned pointers own nothing and are good until the pictures are
  // destroyed.
  std::vector<GameObject*> found;
  GameObject* allView = SceneCanvas::FindAllView();
  for (const auto& child : allView->parent()->children())
    if (child->name == "FlyingToCounter" && !child->IsDestroyed() && child->GetComponent<Image>()->sprite == sprite)
      found.push_back(child.get());
  return found;
}

TEST_F(HomeScreenTest, ClaimedCoinsAndGemsFlyFromTheirTilesToTheTopBarCounters) {
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // Coins and gems each have a counter in the top bar. The car is added to show that a reward
  // without one sends nothing flying.
  IDialogGetReward().AddItem(IDialogGetReward::TYPE_COIN, 500).AddItem(IDialogGetReward::TYPE_GEM, 2).AddCar(1).Show();
  auto* dialog = OpenDialog<DialogGetReward>();
  ASSERT_NE(dialog, nullptr);
  Seconds(1.5f);
  EXPECT_TRUE(Flying("Sprites/UI/IconCoin").empty()) << "nothing flies before the claim";
  // The position is taken before the claim, while the tile is certain to be there.
  const Vector3 coinTile = dialog->tiles[0]->items[IDialogGetReward::TYPE_COIN]->transform().GetPosition();
  dialog->btnOK->Click();
  std::vector<GameObject*> coins = Flying("Sprites/UI/IconCoin");
  std::vector<GameObject*> gems = Flying("Sprites/UI/IconGem");
  ASSERT_EQ(coins.size(), static_cast<size_t>(CounterFlight::BURST));
  ASSERT_EQ(gems.size(), static_cast<size_t>(CounterFlight::BURST));
  EXPECT_EQ(Flying("Sprites/Car/Skins/Car_1_0").size(), 0u) << "a car has no counter";
  EXPECT_NEAR(coins[0]->transform().GetPosition().x, coinTile.x, 0.5f) << "leaves from its tile";
  EXPECT_NEAR(coins[0]->transform().GetPosition().y, coinTile.y, 0.5f);
  // The pictures start one after another, so the last one exists already but is not drawn yet.
  EXPECT_FALSE(coins.back()->GetComponent<Image>()->enabled()) << "the last waits its turn out of sight";

  // The icon sits beside the number under a common parent and is found there by name. It is the
  // point the pictures head for.
  Transform* coinIcon = home->textCoin->transform()->parent()->Find("Icon");
  const Vector3 target = coinIcon->GetPosition();
  // Handles turn false once their object is destroyed. The raw pointers in coins would dangle by
  // then and could not be tested.
  std::vector<Handle<GameObject>> alive(coins.begin(), coins.end());
  const float start = Vector2::Distance(coinTile, target);
  Seconds(CounterFlight::DURATION * 0.5f);
  // Halfway through the flight the first picture must have covered over 40 percent of the way. The
  // margin leaves room for motion that is not even.
  EXPECT_LT(Vector2::Distance(alive[0]->transform().GetPosition(), target), start * 0.6f) << "on its way";
  // Covers the other half of the first flight plus the staggered starts. With a burst of 5 and a
  // gap of 0.05 the last picture leaves 0.2 seconds late, and the wait allows 0.25 and another
  // 0.1.
  Seconds(CounterFlight::DURATION * 0.5f + CounterFlight::BURST_GAP * CounterFlight::BURST + 0.1f);
  for (const auto& c : alive) EXPECT_FALSE(c) << "landed and gone";
  EXPECT_TRUE(Flying("Sprites/UI/IconGem").empty());
}

}  // namespace
