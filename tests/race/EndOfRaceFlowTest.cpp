/*
 * Ends or pauses races and checks what follows: the booking of coins and rank, the order of the
 * dialogs, the interstitials, and the way home or into a restart. Tests take a GameController from
 * the fixture, bring about an ending through calls such as CarInGate or CarDead, then step game
 * time until the expected dialog opens and answer it with an ACTION code. The profile, level data,
 * configs and racer list are static and outlive a race, so tables that run several races depend on
 * their row order, and coin checks compare against a balance read beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceTestSupport.h"
#include "core/AppUtils.h"
#include "data/LevelAdventureConfig.h"
#include "maps/MapLoader.h"
#include "maps/MapPath.h"
#include "modes/DailyCupData.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "online/PlayingDataManager.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogDoubleCoin.h"
#include "screens/dialogs/DialogFinishDailyCup.h"
#include "screens/dialogs/DialogFinishRound.h"
#include "screens/dialogs/DialogGameFinishReward.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/DialogGamePause.h"
#include "screens/dialogs/DialogOpenBox.h"
#include "screens/dialogs/DialogRate.h"
#include "screens/dialogs/DialogRevive.h"
#include "screens/dialogs/DialogWaitingPlayer.h"
#include "sound/GameSoundSet.h"
#include "sound/SoundManager.h"

namespace {
using race_test::Answer;
using race_test::OpenDialog;
using race_test::Press;
using race_test::RaceTest;
using Strings = std::vector<std::string>;

// A pass on this level is expected to unlock, or move the player to, LEVEL + 1.
constexpr int LEVEL = race_test::FIXTURE_CUP_LEVEL;

// Adds the steps these tests share: reaching a running cup race, waiting for a dialog within a
// time limit, and asking whether a level has a booked result.
class EndOfRaceFlowTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    // Rate prompts only where a test asks for them.
    RemoteConfig::CONFIG->enableRate = false;
  }

  // Starts the fixture's cup and steps it until the countdown is over. The title takes 2 s and the
  // digits 3 s, so 7 s leaves room for the start itself. EXPECT is used because gtest's ASSERT
  // macros need a void function; callers therefore check for null themselves. A countdown that
  // overruns records a failure but still returns the controller.
  GameController* CupRacing() {
    GameController* c = StartCup();
    EXPECT_NE(c, nullptr) << Errors();
    if (!c) return nullptr;
    EXPECT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
    return c;
  }

  // Steps the game until a dialog of type V is open and returns false if the time runs out. After
  // a Seconds call it brackets a delay: Seconds(2.9f) followed by WaitFor(0.3f) accepts an opening
  // between 2.9 s and 3.2 s.
  template <typename V>
  bool WaitFor(float seconds) {
    return RunUntil([] { return OpenDialog<V>() != nullptr; }, seconds);
  }

  // Tells whether the level has an entry at all, won or lost. Once one race has booked the level
  // this stays true, so it proves nothing about a later race in the same test.
  static bool Booked(int level) { return LevelData::DATA->dicLevel.count(level) > 0; }
};

// Checks the coins at three moments: still unbooked just before the pause ends, booked when the
// result opens, and unchanged after a second run of the end step.
TEST_F(EndOfRaceFlowTest, ACupRaceIsBookedOnceAfterTheEndPauseAndBeforeItsResult) {
  GameController* c = CupRacing();
  ASSERT_NE(c, nullptr);
  c->CollectCoin(nullptr, 40);
  // Read after the 40 coins were collected. The later total of coinsBefore + collected holds only
  // if those 40 were still with the race and not yet in the profile.
  const int64_t coinsBefore = GameData::DATA->coin;
  c->CarInGate(Car::INSTANCE);
  // Taken after the gate, because crossing it adds the rank bonus; a reading before it would be 40
  // and the booked total would not match.
  const int64_t collected = c->collectedCoin;  // with the rank bonus
  ASSERT_GT(collected, 40);

  Seconds(2.9f);
  EXPECT_FALSE(Booked(LEVEL));
  EXPECT_EQ(GameData::DATA->coin, coinsBefore);
  EXPECT_EQ(OpenDialog<DialogFinishRound>(), nullptr);

  ASSERT_TRUE(WaitFor<DialogFinishRound>(0.3f));
  // A reference into dicLevel, used only until the reload further down. The last check looks the
  // entry up again, since loading may rebuild the map.
  const LevelItemData& item = LevelData::DATA->dicLevel.at(LEVEL);
  EXPECT_EQ(item.rank, 1);
  EXPECT_TRUE(item.pass);
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, LEVEL + 1);
  EXPECT_EQ(GameData::DATA->coin, coinsBefore + collected);
  const auto& shown = *OpenDialog<DialogFinishRound>()->data;
  EXPECT_EQ(shown.level, LEVEL);
  EXPECT_TRUE(shown.isPassLevel);
  EXPECT_FALSE(shown.isMyDead);
  EXPECT_EQ(shown.coinCollected, collected);
  EXPECT_EQ(shown.listRankRound.size(), CupController::listPlayerCup.size());

  // Running the end step again for the same race books nothing more.
  c->StartRoutine(c->DelayToShowGameOver(false, false, true, 0.0f));
  // Gives the routine just started time to do its work; checked at once, the coins could look
  // right simply because nothing had run yet.
  Seconds(1.2f);
  EXPECT_EQ(GameData::DATA->coin, coinsBefore + collected);

  // What was booked is in the store.
  GameData::Load();
  EXPECT_EQ(GameData::DATA->coin, coinsBefore + collected);
  EXPECT_EQ(LevelData::DATA->dicLevel.at(LEVEL).rank, 1);
}

// A quit race is never revived nor kept as a run to race against, but what it earned counts.
TEST_F(EndOfRaceFlowTest, AQuitRaceIsBookedWithoutItsRecordingAndADeathOffersTheRevive) {
  // Makes the revive offer possible from the first level, so that its absence in the quit case
  // comes from quitting and not from a level that is too low.
  GameConfig::CONFIG->levelToShowDialogRevive = 1;
  // The order matters for the Booked check in the death branch: it expects no entry one tenth of a
  // second before the results. With the quit first, that entry would already exist.
  for (bool quit : {false, true}) {  // the death first: it books the level's first entry
    SCOPED_TRACE(quit ? "quit" : "death");
    InstallAds();
    GameController* c = CupRacing();
    ASSERT_NE(c, nullptr);
    Seconds(1.0f);
    // Both cases pass a checkpoint, so a revive would be possible in either. Without it, the
    // missing offer after a quit would prove nothing.
    c->CarInRevive(1);
    c->CollectCoin(nullptr, 25);
    const int64_t coinsBefore = GameData::DATA->coin;
    PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->running);

    if (quit) {
      c->btnPause->Click();
      ASSERT_TRUE(Answer<DialogGamePause>(IDialogGamePause::ACTION_EXIT));
      EXPECT_EQ(c->endReason, "DeadByExit");
      EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
      EXPECT_EQ(OpenDialog<DialogRevive>(), nullptr);
      ASSERT_TRUE(WaitFor<DialogFinishRound>(3.2f));
    } else {
      c->CarDead(false);
      ASSERT_TRUE(Answer<DialogRevive>(IDialogRevive::ACTION_NO));
      Seconds(0.9f);  // declined: one second to the results
      EXPECT_FALSE(Booked(LEVEL));
      ASSERT_TRUE(WaitFor<DialogFinishRound>(0.2f));
    }
    // Exactly the 25 collected coins arrive, with no rank bonus, whether the race ended by death
    // or by quitting.
    EXPECT_EQ(GameData::DATA->coin, coinsBefore + 25);
    EXPECT_FALSE(LevelData::DATA->dicLevel.at(LEVEL).pass);
    EXPECT_FALSE(OpenDialog<DialogFinishRound>()->data->isPassLevel);
    ASSERT_NE(recorder->playingData, nullptr);
    // Comparing with quit covers both cases. After a death the recorder has stopped and holds data
    // marked STATE_DEAD; after a quit it is still running, with state 0 and no data.
    EXPECT_EQ(recorder->running, quit);
    EXPECT_EQ(recorder->playingData->state, quit ? 0 : PlayingData::STATE_DEAD);
    EXPECT_EQ(recorder->playingData->data.empty(), quit);
  }
}

// Crashes twice in one race with a single free revive configured. The first crash uses it up and
// rewinds to the checkpoint; the second gets an offer that is not free and is left to expire.
TEST_F(EndOfRaceFlowTest, TheFreeReviveRestartsFromTheCheckpointOnceThenTheOfferCosts) {
  InstallAds();
  RemoteConfig::CONFIG->numReviveFree = 1;
  GameConfig::CONFIG->levelToShowDialogRevive = 1;
  GameConfig::CONFIG->timeReviveCountDown = 3;
  // The car has to drive to the revive marker by itself here, because the test compares against
  // the position and time stored at a real checkpoint.
  Autopilot::enabled = true;
  GameController* c = CupRacing();
  ASSERT_NE(c, nullptr);
  // The autopilot drives over the level's revive marker.
  ASSERT_TRUE(RunUntil([&] { return c->reviveAble; }, 60.0f)) << "no revive point passed, at " << c->maxDistance;
  // Time and position are copied at the checkpoint, and the race then runs on for half a second.
  // The crash therefore happens at other values, and the checks after the revive can tell a rewind
  // from a plain continuation.
  const float checkpointTime = c->reviveTimePlay;
  const Vector3 checkpoint = c->reviveCarPos;
  Seconds(0.5f);
  // Collected after the checkpoint on purpose: the revive rewinds time and position, but these 120
  // coins must survive it.
  c->CollectCoin(nullptr, 120);
  const int64_t collected = c->collectedCoin;
  c->CarDead(false);

  ASSERT_NE(OpenDialog<DialogRevive>(), nullptr);
  EXPECT_TRUE(OpenDialog<DialogRevive>()->data->freeRevive);
  ASSERT_TRUE(Press<DialogRevive>("BtnReviveFree"));
  EXPECT_EQ(SecurePrefs::GetInt(GameController::PREF_FREE_REVIVE_USE), 1);
  EXPECT_EQ(c->state, GameState::READY);
  EXPECT_FLOAT_EQ(c->timePlay, checkpointTime);
  EXPECT_NEAR(Car::INSTANCE->carRigidBody->transform()->GetPosition().x, checkpoint.x, 0.05f);
  EXPECT_FALSE(Booked(LEVEL));
  // What was collected before the crash stays, on the HUD too (nothing is booked yet).
  EXPECT_EQ(c->collectedCoin, collected);
  // The HUD counter is the profile's balance plus the coins of this race. The profile itself has
  // not changed, as the race is not booked.
  EXPECT_EQ(c->currentCoin, GameData::DATA->coin + collected);
  EXPECT_EQ(c->textCoin->text, AppUtils::FormatNumber(GameData::DATA->coin + collected));

  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
  // Lets the revived race run briefly before the second crash. One free revive of one is now used,
  // so the next offer must have freeRevive false.
  Seconds(0.5f);
  c->CarDead(false);
  ASSERT_NE(OpenDialog<DialogRevive>(), nullptr);
  EXPECT_FALSE(OpenDialog<DialogRevive>()->data->freeRevive);

  // Nobody answers: the offer runs out, and the results come one second later.
  Seconds(2.8f);
  // The offer is set to 3 s: still open after 2.8 s, and gone within the following 0.5 s.
  EXPECT_NE(OpenDialog<DialogRevive>(), nullptr);
  ASSERT_TRUE(RunUntil([] { return OpenDialog<DialogRevive>() == nullptr; }, 0.5f));
  EXPECT_FALSE(Booked(LEVEL));
  ASSERT_TRUE(WaitFor<DialogFinishRound>(1.1f));
  EXPECT_TRUE(Booked(LEVEL));
  EXPECT_TRUE(OpenDialog<DialogFinishRound>()->data->isMyDead);
  // Still 1: an offer that runs out unanswered does not count as another free revive.
  EXPECT_EQ(SecurePrefs::GetInt(GameController::PREF_FREE_REVIVE_USE), 1);
}

// Follows the chain after a pass: reward, rate prompt, result. At each step the next dialog is
// checked to be absent until the one before it is answered.
TEST_F(EndOfRaceFlowTest, APassedCupLevelShowsTheSkinRewardAndTheRatePromptBeforeItsResult) {
  RemoteConfig::CONFIG->enableRate = true;
  RemoteConfig::CONFIG->minLevelToRate = 1;
  GameController* c = CupRacing();
  ASSERT_NE(c, nullptr);
  // The reward is written into the loaded map before the gate is crossed, since the end step takes
  // it from there. The checks below find the same three values in the dialog.
  c->mapLoader->currentMapPath->rewardCarId = 0;
  c->mapLoader->currentMapPath->rewardCarSkinId = 3;
  c->mapLoader->currentMapPath->isFreeCar = true;
  c->CarInGate(Car::INSTANCE);

  ASSERT_TRUE(WaitFor<DialogGameFinishReward>(3.2f));
  const auto& reward = *OpenDialog<DialogGameFinishReward>()->data;
  EXPECT_EQ(reward.rewardCarId, 0);
  EXPECT_EQ(reward.rewardCarSkinId, 3);
  EXPECT_TRUE(reward.isFreeCar);
  // The map is switched off while the reward is on show and must be back on once it is answered.
  EXPECT_FALSE(c->mapLoader->gameObject()->activeSelf());
  EXPECT_EQ(OpenDialog<DialogRate>(), nullptr);

  ASSERT_TRUE(Answer<DialogGameFinishReward>(IDialogGameFinishReward::ACTION_BACK));
  EXPECT_TRUE(c->mapLoader->gameObject()->activeSelf());
  ASSERT_NE(OpenDialog<DialogRate>(), nullptr);
  EXPECT_EQ(OpenDialog<DialogFinishRound>(), nullptr);
  ASSERT_TRUE(Answer<DialogRate>(IDialogRate::ACTION_CLOSE));
  ASSERT_NE(OpenDialog<DialogFinishRound>(), nullptr);
  EXPECT_TRUE(OpenDialog<DialogFinishRound>()->data->isPassLevel);
}

// Leaving the cup result: a passed level moves the ladder on; the interstitial shows on a pass
// or high enough up the ladder, and in cheat mode as the dialog opens instead.
TEST_F(EndOfRaceFlowTest, LeavingTheCupResultGoesHomeWithItsInterstitial) {
  // atOpen and atExit are the whole list of interstitials so far, not what was added. In the cheat
  // rows both hold the same single name, which means leaving the dialog showed no second one.
  const struct {
    const char* name;
    bool finish;
    bool cheat;
    int unlocked;
    int levelAfter;
    Strings atOpen;
    Strings atExit;
  } cases[] = {
      {"passed", true, false, 1, LEVEL + 1, {}, {"DialogFinishCup_btnExit"}},
      {"passed, cheat", true, true, 1, LEVEL + 1, {"DialogFinishCup_Cheat"}, {"DialogFinishCup_Cheat"}},
      {"failed early", false, false, 1, LEVEL, {}, {}},
      {"failed high up", false, false, 12, LEVEL, {}, {"DialogFinishCup_btnExit"}},
      {"failed high up, cheat", false, true, 12, LEVEL, {"DialogFinishCup_Cheat"}, {"DialogFinishCup_Cheat"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Called for each row so that the record starts empty; an interstitial left from the row
    // before would break the comparison of whole lists.
    InstallAds();
    RemoteConfig::CONFIG->enableCheatInter = k.cheat;
    // Set again for each row because a pass moves it to LEVEL + 1. The failed rows depend on it: 1
    // shows nothing on leaving, 12 shows the interstitial.
    LevelData::DATA->lastLevelUnlock = k.unlocked;
    GameController* c = CupRacing();
    ASSERT_NE(c, nullptr);
    if (k.finish)
      c->CarInGate(Car::INSTANCE);
    else
      c->CarDead(false);
    ASSERT_TRUE(WaitFor<DialogFinishRound>(3.2f));
    EXPECT_EQ(ads->interstitials, k.atOpen);
    ASSERT_TRUE(Answer<DialogFinishRound>(IDialogFinishRound::ACTION_EXIT));
    EXPECT_EQ(ads->interstitials, k.atExit);
    EXPECT_EQ(Common::currentLevel, k.levelAfter);
    if (k.finish) {
      EXPECT_TRUE(CupController::listPlayerCup.empty());
    }
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "HOME");
  }
}

TEST_F(EndOfRaceFlowTest, RestartingFromThePauseDialogOffersDoubleCoinsOnlyFromTheConfiguredLevel) {
  GameConfig::CONFIG->levelToShowDialogDoubleCoin = 3;
  // Marks rows where the dialog must not appear. It has to differ from the ACTION codes, as it
  // shares the answer field with them.
  constexpr int NO_OFFER = -1;
  // With the offer set to start at level 3, unlocked 2 lies below it and 5 above. Skipping or
  // cancelling costs an interstitial, while doubling or a failed advert shows none; doubling alone
  // leaves x2Coin set.
  const struct {
    const char* name;
    int unlocked;
    bool advert;
    int answer;
    bool x2Coin;
    Strings interstitials;
  } cases[] = {
      {"below the level", 2, true, NO_OFFER, false, {"DialogGamePause_btnRestart"}},
      {"no advert", 5, false, NO_OFFER, false, {"DialogGamePause_btnRestart"}},
      {"doubled", 5, true, IDialogDoubleCoin::ACTION_DOUBLE, true, {}},
      {"skipped", 5, true, IDialogDoubleCoin::ACTION_SKIP, false, {"DialogDoubleCoin_btnSkip"}},
      {"cancelled", 5, true, IDialogDoubleCoin::ACTION_CANCEL, false, {"DialogDoubleCoin_btnSkip"}},
      {"advert not watched", 5, true, IDialogDoubleCoin::ACTION_REWADED_FAIL, false, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    InstallAds();
    ads->SetRewardedReady(k.advert);
    LevelData::DATA->lastLevelUnlock = k.unlocked;
    GameController* c = CupRacing();
    ASSERT_NE(c, nullptr);
    GameController::x2Coin = true;  // from the garage: a restart clears it
    // Kept from before the restart, to compare with the racer registered afterwards.
    const auto racer = CupController::GetMyPlayerCup();
    c->btnPause->Click();
    ASSERT_EQ(c->state, GameState::PAUSE);
    ASSERT_TRUE(Answer<DialogGamePause>(IDialogGamePause::ACTION_RESTART));
    if (k.answer == NO_OFFER) {
      EXPECT_EQ(OpenDialog<DialogDoubleCoin>(), nullptr);
    } else {
      ASSERT_NE(OpenDialog<DialogDoubleCoin>(), nullptr);
      EXPECT_TRUE(OpenDialog<DialogDoubleCoin>()->data->alwayClose);
      EXPECT_EQ(OpenDialog<DialogDoubleCoin>()->data->level, LEVEL);
      EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // the race stays frozen under the offer
      EXPECT_FALSE(GameController::x2Coin);
      ASSERT_TRUE(Answer<DialogDoubleCoin>(k.answer));
    }
    EXPECT_EQ(c->state, GameState::READY);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(GameController::x2Coin, k.x2Coin);
    EXPECT_EQ(ads->interstitials, k.interstitials);
    EXPECT_FALSE(Booked(LEVEL));  // a restarted race is not booked
    // The level's racers were registered afresh.
    EXPECT_NE(CupController::GetMyPlayerCup(), racer);
    EXPECT_NE(CupController::GetMyPlayerCup(), nullptr);
  }
}

// Contrasts the two ways back into a race: a restart asks about double coins again, while a revive
// continues the same race and must keep them without asking.
TEST_F(EndOfRaceFlowTest, TheCupResultsRestartOffersDoubleCoinsAndAReviveKeepsThem) {
  InstallAds();
  GameConfig::CONFIG->levelToShowDialogRevive = 1;
  GameController* c = CupRacing();
  ASSERT_NE(c, nullptr);
  c->CarInGate(Car::INSTANCE);
  ASSERT_TRUE(WaitFor<DialogFinishRound>(3.2f));
  ASSERT_TRUE(Answer<DialogFinishRound>(IDialogFinishRound::ACTION_RESTART));
  ASSERT_NE(OpenDialog<DialogDoubleCoin>(), nullptr);
  ASSERT_TRUE(Answer<DialogDoubleCoin>(IDialogDoubleCoin::ACTION_DOUBLE));
  EXPECT_TRUE(GameController::x2Coin);
  EXPECT_EQ(c->state, GameState::READY);
  // The flag has to be cleared on a restart, because it is what marks a race as already booked;
  // left set, the new race would count as booked from its start.
  EXPECT_FALSE(c->raceBooked);

  // The doubled race dies after a checkpoint; the revive keeps the doubled coins.
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
  c->CarInRevive(2);
  c->CarDead(false);
  ASSERT_TRUE(Answer<DialogRevive>(IDialogRevive::ACTION_REVIVE));
  EXPECT_EQ(c->state, GameState::READY);
  EXPECT_TRUE(GameController::x2Coin);
  EXPECT_EQ(OpenDialog<DialogDoubleCoin>(), nullptr);
}

TEST_F(EndOfRaceFlowTest, PauseResumeGivesTheRaceBack) {
  GameController* c = CupRacing();
  ASSERT_NE(c, nullptr);
  c->btnPause->Click();
  EXPECT_EQ(c->state, GameState::PAUSE);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
  ASSERT_NE(OpenDialog<DialogGamePause>(), nullptr);
  EXPECT_TRUE(OpenDialog<DialogGamePause>()->data->ignoreEffectOpen);
  EXPECT_TRUE(OpenDialog<DialogGamePause>()->data->ignoreEffectClose);
  ASSERT_TRUE(Answer<DialogGamePause>(IDialogGamePause::ACTION_RESUME));
  EXPECT_EQ(c->state, GameState::PLAYING);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(c->viewPaused->activeSelf());
  // The dialog is looked for one frame later, so that closing has had a frame to finish.
  Frames(1);
  EXPECT_EQ(OpenDialog<DialogGamePause>(), nullptr);
}

TEST_F(EndOfRaceFlowTest, LeavingTheWindowPausesTheRaceAndAPadWorksThePauseDialog) {
  GameController* c = CupRacing();
  ASSERT_NE(c, nullptr);
  Input::NotifyWindowFocusLost();
  Frames(1);
  EXPECT_EQ(c->state, GameState::PAUSE);
  ASSERT_NE(OpenDialog<DialogGamePause>(), nullptr);
  Input::NotifyWindowFocusLost();  // a second loss while paused must not resume
  Frames(2);
  EXPECT_EQ(c->state, GameState::PAUSE);

  // A shows the focus on RESUME, the row's main choice, and A again presses it.
  auto tap = [this](KeyCode key) {
    // Press and release get a frame each. Set within one frame, the key would be up again before
    // the game had looked at it.
    Input::SetKey(key, true, KeySource::GAMEPAD);
    Frames(1);
    Input::SetKey(key, false, KeySource::GAMEPAD);
    Frames(1);
  };
  tap(KeyCode::PAD_A);
  EXPECT_EQ(c->state, GameState::PAUSE);
  tap(KeyCode::PAD_A);
  EXPECT_EQ(c->state, GameState::PLAYING);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

  tap(KeyCode::PAD_START);
  EXPECT_EQ(c->state, GameState::PAUSE);
  tap(KeyCode::PAD_START);
  EXPECT_EQ(c->state, GameState::PLAYING) << "Start again resumes, as the pause button does";
}

// Works on the HUD controller without driving: coins and chests are handed in directly and the
// result dialog is called for. Chest rewards are paid into the profile one dialog at a time.
TEST_F(EndOfRaceFlowTest, AnAdventureOpensItsChestsOneAfterAnotherAfterItsResult) {
  GameController* c = HudController();
  Common::mode = GameMode::ADVENTURE;
  Common::currentLevel = 4;
  auto chest = [](const char* id, ChestType type, std::vector<ChestRewardItemConfig> items) {
    LevelAdventureChestRewardConfig k;
    k.id = id;
    k.chestRewardConfig.type = type;
    k.chestRewardConfig.listReward = std::move(items);
    return k;
  };
  LevelAdventureItemConfig map;
  // Matches selectedLevel below, which ties the collected ids to these rewards.
  // Common::currentLevel holds a different number, 4, so a lookup by that would not find them.
  map.level = 77;
  map.listReward = {
      chest("first", ChestType::CHEAP, {{ChestRewardItemType::COIN, 300, 1}, {ChestRewardItemType::BOOSTER_JUMP, 2, 1}}),
      chest("second", ChestType::CHEAP, {{ChestRewardItemType::COIN, 500, 1}, {ChestRewardItemType::GEM, 7, 1}}),
      chest("after", ChestType::CHEAP, {{ChestRewardItemType::COIN, 900, 1}}),
  };
  auto& adventure = GameConfig::CONFIG->levelAdventureConfig;
  adventure.listLevelAdventureItemConfig.push_back(map);
  // Runs after the new level was added, so that anything Init derives from the list includes it.
  adventure.Init();
  // Caps the bonus shown in the result: 250 coins are collected below, and the dialog reports 200.
  adventure.maxCoinBonus = 200;
  LevelAdventureData::DATA->selectedLevel = 77;
  GameData& profile = *GameData::DATA;
  const int64_t coins = profile.coin;
  const int64_t gems = profile.gem;
  const int jumps = profile.itemData.boosterJump;

  c->CollectCoin(nullptr, 250);
  // The id "unknown" has no reward configured and stands before "after", so it shows where the
  // chain stops.
  for (const char* id : {"first", "second", "unknown", "after"}) c->CollectChest(id);
  c->ShowDialogGameOver(false, true);
  ASSERT_NE(OpenDialog<DialogGameOver>(), nullptr);
  EXPECT_EQ(OpenDialog<DialogGameOver>()->data->coinBonus, 200);
  EXPECT_EQ(OpenDialog<DialogGameOver>()->data->type, IDialogGameOver::TYPE_FINISH_CUP);
  EXPECT_EQ(OpenDialog<DialogOpenBox>(), nullptr);

  ASSERT_TRUE(WaitFor<DialogOpenBox>(0.3f));
  EXPECT_EQ(OpenDialog<DialogOpenBox>()->data->coin, 300);
  EXPECT_EQ(OpenDialog<DialogOpenBox>()->data->boosterJump, 2);
  // The chest is paid as its dialog opens, not when it closes. The 250 coins of the race are not
  // in this total, because the result dialog was opened without the booking step.
  EXPECT_EQ(profile.coin, coins + 300);
  EXPECT_EQ(profile.itemData.boosterJump, jumps + 2);
  Seconds(2.0f);  // the second waits for the first to close
  EXPECT_EQ(OpenDialog<DialogOpenBox>()->data->coin, 300);
  EXPECT_EQ(profile.coin, coins + 300);

  ASSERT_TRUE(Answer<DialogOpenBox>(IDialogOpenBox::ACTION_CLOSE));
  // Both chests use the same dialog type, so the 500 coins are what identifies the second one. The
  // profile then stands at 300 + 500 = 800 above the start.
  ASSERT_TRUE(RunUntil([] { return OpenDialog<DialogOpenBox>() && OpenDialog<DialogOpenBox>()->data->coin == 500; },
                       0.3f));
  EXPECT_EQ(profile.coin, coins + 800);
  EXPECT_EQ(profile.gem, gems);  // chests pay no gems

  // A chest without a reward ends the chain: the one after it stays shut.
  ASSERT_TRUE(Answer<DialogOpenBox>(IDialogOpenBox::ACTION_CLOSE));
  Seconds(1.0f);
  EXPECT_EQ(OpenDialog<DialogOpenBox>(), nullptr);
  EXPECT_EQ(profile.coin, coins + 800);
  EXPECT_NE(OpenDialog<DialogGameOver>(), nullptr);
}

TEST_F(EndOfRaceFlowTest, TheDailyCupCountsDownOnlyOnceTheWaitingDialogReturns) {
  // Closing the dialog and a completed load must have the same effect: the countdown label appears
  // with the cup's title and the race starts.
  for (int answer : {IDialogWaitingPlayer::ACTION_CLOSE, IDialogWaitingPlayer::ACTION_LOAD_COMPLETE}) {
    SCOPED_TRACE(answer);
    GameController* c = StartDailyCup(ShortMap(), false);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(OpenDialog<DialogWaitingPlayer>(), nullptr);
    EXPECT_EQ(c->state, GameState::READY);
    EXPECT_FALSE(c->textCountDown->gameObject()->activeSelf());
    ASSERT_TRUE(Answer<DialogWaitingPlayer>(answer));
    EXPECT_TRUE(c->textCountDown->gameObject()->activeSelf());
    EXPECT_EQ(c->textCountDown->text, "TEST CUP");
    ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 6.1f));
  }
}

// Pauses while the waiting dialog is still open. Its answer readies the countdown, but the pause
// must keep it from running.
TEST_F(EndOfRaceFlowTest, TheWaitingDialogReturningDuringAPauseLeavesTheCountdownHeld) {
  GameController* c = StartDailyCup(ShortMap(), false);
  ASSERT_NE(c, nullptr);
  c->btnPause->Click();
  ASSERT_EQ(c->state, GameState::PAUSE);
  ASSERT_TRUE(Answer<DialogWaitingPlayer>(IDialogWaitingPlayer::ACTION_CLOSE));
  // Longer than the whole countdown, for which 6.1 s is enough below, so a countdown that ignored
  // the pause would have started the race by now.
  Seconds(8.0f);
  EXPECT_EQ(c->state, GameState::PAUSE);
  EXPECT_EQ(c->textCountDown->text, "TEST CUP");
  ASSERT_TRUE(Answer<DialogGamePause>(IDialogGamePause::ACTION_RESUME));
  // Resuming restores the state from before the pause, which was READY; going straight to PLAYING
  // would skip the countdown.
  EXPECT_EQ(c->state, GameState::READY);
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 6.1f));
}

TEST_F(EndOfRaceFlowTest, TheRacePlaysItsMusicTheCountdownAndThePlaceSound) {
  ASSERT_NE(GameSoundSet::Ensure(), nullptr);  // what the application's start builds
  SoundManager::InitSound();
  GameController* c = StartCup();
  ASSERT_NE(c, nullptr);
  const int sound = c->mapLoader->currentMapPath->sound;
  // A map whose sound is 0 falls back to MUSIC_GAME_1; other values are the ESound number itself.
  EXPECT_EQ(SoundManager::GetCurrentMusic(), sound == 0 ? ESound::MUSIC_GAME_1 : static_cast<ESound>(sound));
  const struct {
    const char* text;
    ESound sound;
  } steps[] = {{"3", ESound::COUNT_THREE}, {"2", ESound::COUNT_TWO}, {"1", ESound::COUNT_ONE}};
  // Each sound is checked at the moment its digit appears. The first wait also has to cover the 2
  // s title, which is why the limit is 4 s and not one.
  for (const auto& k : steps) {
    ASSERT_TRUE(RunUntil([&] { return c->textCountDown->text == k.text; }, 4.0f)) << k.text;
    EXPECT_TRUE(SoundManager::IsPlaySound(k.sound)) << k.text;
  }
  ASSERT_TRUE(RunUntil([&] { return !c->textCountDown->gameObject()->activeSelf(); }, 1.1f));
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::COUNT_GO));
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 1.1f));

  c->CarInGate(Car::INSTANCE);
  ASSERT_EQ(CupController::GetMyRank(), 1);
  // The place sound belongs to the result dialog, so it must still be silent at the gate. Rank 1
  // selects WIN_VICTORY, and the second-place sound must stay out.
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::WIN_VICTORY));
  ASSERT_TRUE(WaitFor<DialogFinishRound>(3.2f));
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::WIN_VICTORY));
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::WIN_SECOND_PLACE));
}

TEST_F(EndOfRaceFlowTest, TheDailyCupResultIsBookedAndLeftWithItsInterstitial) {
  const struct {
    bool finish;
    Strings atExit;
  } cases[] = {{false, {}}, {true, {"DialogFinishDailyCup_btnExit"}}};  // "finished" is kept once set
  // The unfinished race has to come first: after a finished one, the stored finish flag would stay
  // true and the check for false would fail.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.finish);
    InstallAds();
    GameController* c = StartDailyCup(ShortMap());
    ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
    Seconds(1.0f);
    c->CollectCoin(nullptr, 30);
    const int64_t coins = GameData::DATA->coin;
    if (k.finish)
      c->CarInGate(Car::INSTANCE);
    else
      c->CarDeadByOutOfFuel();
    ASSERT_TRUE(WaitFor<DialogFinishDailyCup>(3.2f));
    const auto& shown = *OpenDialog<DialogFinishDailyCup>()->data;
    EXPECT_EQ(shown.isFinish, k.finish);
    // Both endings report exactly the 30 collected coins; unlike the cup race, finishing adds no
    // rank bonus here.
    EXPECT_EQ(shown.coinCollected, 30);
    EXPECT_EQ(GameData::DATA->coin, coins + 30);
    const DailyCupItemData* cup = DailyCupData::DATA->GetDailyCupItemData(1, DailyCupInfo::TYPE_TIME);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->finish, k.finish);
    // The interstitial waits for the exit button, so the list is empty while the result is on
    // show.
    EXPECT_TRUE(ads->interstitials.empty());
    ASSERT_TRUE(Answer<DialogFinishDailyCup>(IDialogFinishDailyCup::ACTION_EXIT));
    EXPECT_EQ(ads->interstitials, k.atExit);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "HOME");
  }
}

TEST_F(EndOfRaceFlowTest, RestartingTheDailyCupWaitsForThePlayersAgain) {
  // With no rewarded advert ready, the restart goes straight on to its interstitial and the
  // waiting dialog.
  InstallAds().SetRewardedReady(false);
  GameController* c = StartDailyCup(ShortMap());
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
  c->CarInGate(Car::INSTANCE);
  ASSERT_TRUE(WaitFor<DialogFinishDailyCup>(3.2f));
  ASSERT_TRUE(Answer<DialogFinishDailyCup>(IDialogFinishDailyCup::ACTION_RESTART));
  EXPECT_EQ(c->state, GameState::READY);
  EXPECT_EQ(ads->interstitials, Strings{"DialogFinishDailyCup_btnRestart"});
  // A restart goes through the waiting dialog again and does not begin the countdown directly,
  // just as the first start did.
  EXPECT_NE(OpenDialog<DialogWaitingPlayer>(), nullptr);
  EXPECT_FALSE(c->raceBooked);
}

}  // namespace
