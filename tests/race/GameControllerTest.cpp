/*
 * Drives a race controller through its own callbacks and buttons, then checks the HUD widgets,
 * counters and race state it keeps. The fixture supplies a controller without a car; tests about
 * boosters, fuel, stars or the race end add one with PlayerCar. Configuration, save data and the
 * race mode are shared globals, so a test sets those it depends on before calling the controller.
 * Timed effects such as notices, the countdown and the cool-down are moved on by running frames
 * with Seconds or Frames.
 */
#include "race/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceTestSupport.h"
#include "core/AppUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/ViewDistanceBar.h"

namespace {
using race_test::RaceTest;

// A null widget counts as hidden, so an expected true also proves that the widget exists, while an
// expected false holds for a missing one too.
bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }
bool Shown(const GameObject* o) { return o && o->activeSelf(); }

class GameControllerTest : public RaceTest {
 protected:
  // The base set-up goes first, and each test then gets its own controller, because GoogleTest
  // builds a new fixture object per test.
  void SetUp() override {
    RaceTest::SetUp();
    c = HudController();
  }
  // A plain pointer that this fixture never deletes.
  GameController* c = nullptr;
};

TEST_F(GameControllerTest, EveryFlipIsPaidWhileTheNoticeShowsTheLastBonusAndKeepsItsTime) {
  GameConfig::CONFIG->coinBonusFlip = 100;
  c->CarFlip();
  EXPECT_TRUE(Shown(c->textCarFlip));
  Seconds(0.5f);
  // The bonus changes between the flips so that sum and notice can be told apart: 100 + 2500 gives
  // 2600 coins, while the text names just the last 2.500.
  GameConfig::CONFIG->coinBonusFlip = 2500;
  c->CarFlip();
  EXPECT_EQ(c->collectedCoin, 2600);
  EXPECT_EQ(c->textCarFlip->text, "FLIP\n+2.500");
  EXPECT_EQ(c->textCoin->text, AppUtils::FormatNumber(c->currentCoin));
  // The second flip did not restart the notice: it goes one second after the first.
  Seconds(0.55f);
  // 1.05 s have passed since the first flip but only 0.55 s since the second, so a restarted
  // notice would still be visible here.
  EXPECT_FALSE(Shown(c->textCarFlip));
  EXPECT_FALSE(c->isShowFlip);
  // Once the notice has gone, the next flip must be able to bring it back.
  c->CarFlip();
  EXPECT_TRUE(Shown(c->textCarFlip));
}

TEST_F(GameControllerTest, AirTimeStepsPayTheirBonusUnderTheirLabel) {
  GameConfig::CONFIG->coinBonusInAirs = {200, 300, 500};
  const struct {
    int index;
    const char* text;
  } cases[] = {{0, "AIR TIME\n+200"}, {1, "BIG AIR TIME\n+300"}, {2, "CRAZY AIR TIME\n+500"}};
  int64_t paid = 0;
  // The index picks both label and bonus. Coins add up over the steps, 200, then 500, then 1000,
  // while the text names the current step's bonus alone.
  for (const auto& k : cases) {
    c->CarInAir(k.index);
    paid += GameConfig::CONFIG->coinBonusInAirs[static_cast<size_t>(k.index)];
    EXPECT_EQ(c->textCarInAir->text, k.text);
    EXPECT_EQ(c->collectedCoin, paid);
  }
  EXPECT_TRUE(Shown(c->textCarInAir));
}

TEST_F(GameControllerTest, ReviveIsOfferedOnlyInCupRacesFromTheConfiguredLevelAfterACheckpoint) {
  // The first row expects an offer without touching the fake, so the fake has to start with a
  // rewarded advert ready.
  race_test::FakeAds& reviveAds = InstallAds();
  GameConfig::CONFIG->enableRevive = true;
  GameConfig::CONFIG->levelToShowDialogRevive = 3;
  // Each row expecting false breaks a single condition: level 2 is below the configured 3, then no
  // checkpoint, then the switch off, then two modes other than CUP.
  const struct {
    GameMode mode;
    int level;
    bool checkpoint;
    bool enabled;
    bool expected;
  } cases[] = {
      {GameMode::CUP, 3, true, true, true},         {GameMode::CUP, 2, true, true, false},
      {GameMode::CUP, 5, false, true, false},       {GameMode::CUP, 5, true, false, false},
      {GameMode::ADVENTURE, 5, true, true, false},  {GameMode::DAILY_CUP, 5, true, true, false},
  };
  for (const auto& k : cases) {
    Common::mode = k.mode;
    Common::currentLevel = k.level;
    GameConfig::CONFIG->enableRevive = k.enabled;
    // Clears the checkpoint of the previous row; otherwise the row without one would inherit it
    // and the offer would still be made.
    c->ResetRevive();
    if (k.checkpoint) c->CarInRevive(4);
    EXPECT_EQ(c->CheckReviveAble(), k.expected)
        << "mode " << static_cast<int>(k.mode) << " level " << k.level << " checkpoint " << k.checkpoint;
  }
  // It is paid for with a rewarded advert, so none can be offered without one.
  Common::mode = GameMode::CUP;
  Common::currentLevel = 5;
  GameConfig::CONFIG->enableRevive = true;
  c->CarInRevive(5);
  // Confirms that every other condition holds, so the refusal below can come only from the missing
  // advert.
  ASSERT_TRUE(c->CheckReviveAble());
  reviveAds.SetRewardedReady(false);
  EXPECT_FALSE(c->CheckReviveAble());
}

TEST_F(GameControllerTest, TheNearestStarIsTrackedUntilItRemovesItself) {
  // The star view appears in adventures only, so the mode must be set before the first report.
  Common::mode = GameMode::ADVENTURE;
  ViewDistanceBar* bar = c->viewDistanceBar;
  c->CarNearByStar(1, 40.0f);
  EXPECT_EQ(c->nearByStarId, 1);
  EXPECT_TRUE(Shown(c->viewNearByStar));
  EXPECT_EQ(c->textDistanceCarToStar->text, "40m");
  EXPECT_TRUE(Shown(bar->viewStar));

  c->CarNearByStar(2, 60.0f);  // further away: changes nothing
  EXPECT_EQ(c->nearByStarId, 1);
  EXPECT_FLOAT_EQ(c->distanceCarToStar, 40.0f);
  c->CarNearByStar(1, 25.5f);  // the tracked star comes closer
  // Metres are cut off, not rounded: 25.5 reads as 25m.
  EXPECT_EQ(c->textDistanceCarToStar->text, "25m");
  c->RemoveCarNearByStar(2);  // not the tracked one
  EXPECT_TRUE(Shown(c->viewNearByStar));

  c->CarNearByStar(1, -1.0f);  // a negative distance removes it
  // The distance falls back to 0 on removal, yet that 0 must not count as a nearer star, or the
  // one at 90 m below would be turned down.
  EXPECT_FLOAT_EQ(c->distanceCarToStar, 0.0f);
  EXPECT_FALSE(Shown(c->viewNearByStar));
  EXPECT_FALSE(Shown(bar->viewStar));
  // With nothing tracked the next star is taken whatever its distance.
  c->CarNearByStar(2, 90.0f);
  EXPECT_EQ(c->nearByStarId, 2);
}

TEST_F(GameControllerTest, TheStarViewStaysHiddenOutsideAdventures) {
  for (GameMode mode : {GameMode::CUP, GameMode::DAILY_CUP}) {
    Common::mode = mode;
    c->CarNearByStar(3, 30.0f);
    EXPECT_FALSE(Shown(c->viewNearByStar));
    EXPECT_FALSE(Shown(c->viewDistanceBar->viewStar));
    // Untracks the star so that the second mode also starts with nothing tracked.
    c->RemoveCarNearByStar(3);
  }
}

TEST_F(GameControllerTest, TheNearestFuelCanShowsItsDistanceUntilRemoved) {
  // 64.9 is cut down to 64m, as for stars.
  c->CarNearByFuel(7, 64.9f);
  EXPECT_TRUE(Shown(c->textDistanceCarToFuel));
  EXPECT_EQ(c->textDistanceCarToFuel->text, "64m");
  EXPECT_TRUE(Shown(c->viewDistanceBar->viewFuel));
  c->CarNearByFuel(7, 5.0f);  // on screen now: the bar marker goes, the text stays
  EXPECT_FALSE(Shown(c->viewDistanceBar->viewFuel));
  EXPECT_TRUE(Shown(c->textDistanceCarToFuel));
  c->RemoveCarNearByFuel(7);
  EXPECT_FALSE(Shown(c->textDistanceCarToFuel));
  EXPECT_EQ(c->textDistanceCarToFuel->text, "");
}

TEST_F(GameControllerTest, LiveRankReadsAsAShortOrdinal) {
  const struct {
    int rank;
    const char* text;
  } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21th"}};
  for (const auto& k : cases) EXPECT_EQ(CupController::RankText(k.rank), k.text);
}

TEST_F(GameControllerTest, TheRequiredRankNoticeFollowsTheConfigurationSwitch) {
  for (bool enabled : {false, true}) {
    GameConfig::CONFIG->enableMaxRankToUnlock = enabled;
    // The previous pass ended in PLAYING, which would end the loop below before its first frame.
    c->state = GameState::READY;
    c->StartRoutine(c->DelayToPlay(false));
    bool everShown = false;
    // Gives up after 420 frames, seven seconds at 60 Hz, so a stuck countdown fails the state
    // check instead of hanging the test.
    for (int i = 0; i < 7 * 60 && c->state != GameState::PLAYING; ++i) {
      // Sampled on every frame because the notice is up for just part of the countdown and is
      // hidden again by the end.
      everShown = everShown || Shown(c->textRequired);
      Frames(1);
    }
    EXPECT_EQ(c->state, GameState::PLAYING);
    EXPECT_EQ(everShown, enabled);
    EXPECT_FALSE(Shown(c->textRequired));
  }
}

TEST_F(GameControllerTest, PausingDuringTheCountdownHoldsIt) {
  Common::currentLevelName = "Level 7";
  c->state = GameState::READY;
  c->StartRoutine(c->DelayToPlay(false));
  // The level name is there before any frame has run, so the routine must run up to its first wait
  // as soon as it is started.
  EXPECT_EQ(c->textCountDown->text, "LEVEL 7");
  Seconds(2.5f);
  EXPECT_EQ(c->textCountDown->text, "3");
  c->btnPause->Click();
  EXPECT_EQ(c->state, GameState::PAUSE);
  EXPECT_TRUE(Shown(c->viewPaused));
  // Ten seconds would outlast the whole countdown, so an unchanged 3 shows that the pause really
  // holds it.
  Seconds(10.0f);
  EXPECT_EQ(c->textCountDown->text, "3");
  EXPECT_EQ(c->state, GameState::PAUSE);
  c->btnPause->Click();
  // Resuming goes back to the state before the pause, READY, and not straight to PLAYING.
  EXPECT_EQ(c->state, GameState::READY);
  EXPECT_FALSE(Shown(c->viewPaused));
  Seconds(1.0f);
  EXPECT_EQ(c->textCountDown->text, "2");
  // Without the pause, 2.5 + 1.0 + 3.1 = 6.6 s have now run, enough to finish the countdown.
  Seconds(3.1f);
  EXPECT_EQ(c->state, GameState::PLAYING);
  EXPECT_FALSE(Shown(c->textCountDown));
}

TEST_F(GameControllerTest, RaceReadyResetsTheHudAndTheBoosterButtonsFollowTheStock) {
  GameData::DATA->itemData.boosterSpeed = 2;
  GameData::DATA->itemData.boosterJump = 0;
  GameData::DATA->itemData.boosterFuel = 1;
  GameData::DATA->coin = 1234567;
  // A leftover amount, so that the zero below proves a reset.
  c->collectedCoin = 50;
  // The expected error has to be announced before the call that logs it.
  log->ExpectError("GameController: the race map could not be loaded");
  c->GameReady(false);  // no map loader: the race is abandoned for home, after the HUD reset
  EXPECT_EQ(c->textCoin->text, "1.234.567");
  EXPECT_EQ(c->collectedCoin, 0);
  EXPECT_TRUE(Shown(c->btnBoosterSpeed));
  EXPECT_FALSE(Shown(c->btnBoosterJump));
  EXPECT_TRUE(Shown(c->btnBoosterFuel));
  EXPECT_EQ(c->textBoosterSpeed->text, "2");
  EXPECT_EQ(c->textBoosterFuel->text, "1");
  EXPECT_EQ(SceneManager::PendingScene(), "HOME");
}

TEST_F(GameControllerTest, BoostersNeedACarAndStockAndTheSpeedBoosterCoolsDown) {
  GameData::DATA->itemData.boosterSpeed = 1;
  GameData::DATA->itemData.boosterJump = 1;
  c->btnBoosterSpeed->Click();  // no car yet: nothing is used
  EXPECT_EQ(GameData::DATA->itemData.boosterSpeed, 1);

  Car* car = PlayerCar({0, 5});
  c->state = GameState::PLAYING;
  c->btnBoosterSpeed->Click();
  EXPECT_EQ(GameData::DATA->itemData.boosterSpeed, 0);
  EXPECT_TRUE(car->isAddBoosterSpeed);
  EXPECT_EQ(c->textBoosterSpeed->text, "0");
  EXPECT_TRUE(Shown(c->imgLoadingBoosterSpeed));
  Seconds(1.0f);
  // Half is left after one second, so the cool-down lasts two. A frame moves the fill by about
  // 0.008, well within the tolerance.
  EXPECT_NEAR(c->imgLoadingBoosterSpeed->fillAmount, 0.5f, 0.02f);
  EXPECT_TRUE(Shown(c->btnBoosterSpeed));  // stays during the cool-down
  Seconds(1.1f);
  EXPECT_FALSE(Shown(c->imgLoadingBoosterSpeed));
  EXPECT_FALSE(Shown(c->btnBoosterSpeed));  // the stock is empty now

  c->btnBoosterJump->Click();
  EXPECT_TRUE(car->isAddBoosterJump);
  // The jump booster has no cool-down to wait for, so its button goes at once with the last one
  // used.
  EXPECT_FALSE(Shown(c->btnBoosterJump));
}

TEST_F(GameControllerTest, TheFuelGaugeFollowsTheTankAndWarnsBelowATenth) {
  Car* car = PlayerCar({0, 5});
  car->dFuel = 0.0f;  // the tank holds still for the test
  c->state = GameState::PLAYING;
  // Percentages of a full tank. The limit is strict: exactly 10 gives no warning, 9.9 does, and
  // the final 100 shows that the warning clears again.
  const struct {
    float fuel;
    bool warning;
  } cases[] = {{50.0f, false}, {10.0f, false}, {9.9f, true}, {0.5f, true}, {100.0f, false}};
  for (const auto& k : cases) {
    car->currentFuel = k.fuel * car->maxFuel / 100.0f;
    Frames(1);
    EXPECT_NEAR(c->progressFuel->fillAmount, k.fuel / 100.0f, 1e-4f);
    EXPECT_EQ(Shown(c->warningLowFuel), k.warning) << k.fuel;
  }
  car->currentFuel = car->maxFuel * 0.05f;
  Frames(1);
  // No frame runs between this call and the checks, so collecting must refill the tank, update the
  // gauge and clear the warning by itself.
  c->CollectFuel(car, nullptr);
  EXPECT_FLOAT_EQ(car->currentFuel, car->maxFuel);
  EXPECT_FLOAT_EQ(c->progressFuel->fillAmount, 1.0f);
  EXPECT_FALSE(Shown(c->warningLowFuel));
}

TEST_F(GameControllerTest, TheFirstEndDecidesTheRaceAndLaterReportsAreIgnored) {
  Car* car = PlayerCar({0, 5});
  c->state = GameState::PLAYING;
  c->timePlay = 12.0f;
  c->CarDeadByOutOfFuel();
  EXPECT_EQ(c->state, GameState::GAMEOVER);
  EXPECT_EQ(c->endReason, "OutOfFuel");
  EXPECT_TRUE(car->isDead);
  // A crash, the finish gate and an exit are reported after the end; none may replace the reason
  // already stored.
  c->CarDead(false);
  c->CarInGate(car);
  c->CarDeadByExit();
  EXPECT_EQ(c->endReason, "OutOfFuel");
}

TEST_F(GameControllerTest, StarsCountForThePlayerOnlyAndChestsAreRememberedById) {
  Car* car = PlayerCar({0, 5});
  c->CollectStar(car, nullptr);
  // The same car now counts as a bot, so its second star must leave the count at 1.
  car->isBot = true;
  c->CollectStar(car, nullptr);
  EXPECT_EQ(c->collectedStar, 1);
  c->CollectChest("map3_chest1");
  EXPECT_TRUE(c->IsCollectedChest("map3_chest1"));
  EXPECT_FALSE(c->IsCollectedChest("map3_chest2"));
  c->ResetChest();
  EXPECT_FALSE(c->IsCollectedChest("map3_chest1"));
}

}  // namespace
