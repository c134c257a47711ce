#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RaceTestSupport.h"
#include "maps/MapLoader.h"
#include "maps/MapPath.h"
#include "modes/LevelData.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/garage/ViewGarage.h"
#include "screens/home/HomeController.h"
#include "screens/widgets/BaseButton.h"
#include "screens/dialogs/DialogFinishRound.h"
#include "screens/dialogs/DialogRate.h"
#include "platform/render/Camera.h"
#include "vehicle/CharacterInCar.h"

namespace {
using race_test::Answer;
using race_test::OpenDialog;
using race_test::RaceTest;

// The whole loop on the shipped content: the home screen's next cup level raced by the
// autopilot against the level's recorded bots, booked, saved, and on to the next level.
class CupLoopTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    RemoteConfig::CONFIG->enableRate = false;
    Autopilot::enabled = true;
  }

  // Recorded runs the shipped level brings for its bots.
  static int ShippedBots(int level) {
    const std::string text =
        race_test::ReadText(std::string(DUNEHOP_RESOURCE_DIR) + "/Levels/Cups/Level" + std::to_string(level) + ".json");
    const auto map = nlohmann::json::parse(text, nullptr, false);
    if (!map.is_object() || !map.contains("listStrPlayingData") || !map["listStrPlayingData"].is_array()) return 0;
    int runs = 0;
    for (const auto& run : map["listStrPlayingData"]) {
      if (runs == RemoteConfig::CONFIG->numBotRacing) break;
      if (run.is_string() && !run.get<std::string>().empty() && run.get<std::string>() != "null") ++runs;
    }
    return runs;
  }

  GameController* StartShippedCup(int level) {
    Common::mode = GameMode::CUP;
    Common::currentLevel = level;
    Common::currentLevelName = "Level " + std::to_string(level);
    SceneManager::LoadSceneNow("GAME");
    Frames(1);
    return GameController::INSTANCE;
  }

  void ReopenSaveFile() {
    Storage::Close();
    ASSERT_TRUE(Storage::Open(dir.Path()));
    GameData::Load();
  }
};

TEST_F(CupLoopTest, LevelOneIsRacedAgainstItsBotsBookedSavedAndOpensLevelTwo) {
  GameController* c = StartShippedCup(1);
  ASSERT_NE(c, nullptr) << Errors();
  ASSERT_NE(Car::INSTANCE, nullptr) << Errors();
  const int bots = ShippedBots(1);
  EXPECT_EQ(static_cast<int>(CupController::listPlayerCup.size()), 1 + bots) << Errors();
  EXPECT_EQ(c->mapLoader->listCar.size(), static_cast<size_t>(1 + bots));
  const int64_t coins = GameData::DATA->coin;

  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::GAMEOVER; }, 150.0f)) << "at " << c->maxDistance << " m";
  EXPECT_EQ(c->endReason, "FinishCup");
  const int rank = CupController::GetMyRank();
  EXPECT_GE(rank, 1);
  EXPECT_LE(rank, c->mapLoader->currentMapPath->maxRankToUnlockNextLevel);
  const int64_t collected = c->collectedCoin;

  ASSERT_TRUE(RunUntil([] { return OpenDialog<DialogFinishRound>() != nullptr; }, 3.2f));
  EXPECT_TRUE(OpenDialog<DialogFinishRound>()->data->isPassLevel);
  EXPECT_EQ(OpenDialog<DialogFinishRound>()->data->listRankRound.size(), static_cast<size_t>(1 + bots));

  ReopenSaveFile();
  ASSERT_EQ(LevelData::DATA->dicLevel.count(1), 1u);
  EXPECT_EQ(LevelData::DATA->dicLevel.at(1).rank, rank);
  EXPECT_TRUE(LevelData::DATA->dicLevel.at(1).pass);
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 2);
  EXPECT_EQ(LevelData::DATA->levelNeedPlay, 2);
  EXPECT_EQ(GameData::DATA->coin, coins + collected);

  ASSERT_TRUE(Answer<DialogFinishRound>(IDialogFinishRound::ACTION_EXIT));
  EXPECT_EQ(Common::currentLevel, 2);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "HOME");

  // The home screen offers the level just opened, and its race starts.
  // Play opens the garage, whose race button starts the race.
  Frames(1);  // the home screen starts
  ASSERT_NE(HomeController::INSTANCE, nullptr);
  ASSERT_NE(HomeController::INSTANCE->btnPlay, nullptr);
  HomeController::INSTANCE->btnPlay->Click();
  ASSERT_NE(HomeController::INSTANCE->viewGarage, nullptr);
  ASSERT_TRUE(HomeController::INSTANCE->viewGarage->IsShown());
  HomeController::INSTANCE->viewGarage->btnPlay->Click();
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "GAME");
  ASSERT_NE(GameController::INSTANCE, nullptr);
  EXPECT_EQ(Common::currentLevel, 2);
  EXPECT_EQ(GameController::INSTANCE->state, GameState::READY);
}

// The scripted run (--until-gameover): the line comes once the race is booked, then the run ends.
TEST_F(CupLoopTest, AScriptedRunPrintsItsLineAfterBookingAndEnds) {
  GameController::quitAfterGameOver = true;
  GameController* c = StartShippedCup(1);
  ASSERT_NE(c, nullptr) << Errors();
  const int64_t coins = GameData::DATA->coin;
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::GAMEOVER; }, 150.0f));
  testing::internal::CaptureStdout();
  Seconds(2.9f);
  EXPECT_TRUE(testing::internal::GetCapturedStdout().empty());
  EXPECT_FALSE(engine->QuitRequested());
  testing::internal::CaptureStdout();
  ASSERT_TRUE(RunUntil([&] { return engine->QuitRequested(); }, 0.3f));
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  const auto line = nlohmann::json::parse(out);
  EXPECT_EQ(line["mode"], "cup");
  EXPECT_EQ(line["level"], 1);
  EXPECT_EQ(line["reason"], "FinishCup");
  EXPECT_EQ(OpenDialog<DialogFinishRound>(), nullptr);

  ReopenSaveFile();
  EXPECT_EQ(LevelData::DATA->lastLevelUnlock, 2);
  EXPECT_EQ(GameData::DATA->coin, coins + line["collectedCoin"].get<int64_t>());
}

}  // namespace

namespace {
bool TagShown(const Car* car) {
  const CharacterInCar* tag = car->characterInCar;
  return tag && tag->gameObject()->activeInHierarchy() && tag->viewTextIcon->gameObject()->activeSelf() &&
         tag->imgFlag->gameObject()->activeSelf();
}

TEST_F(CupLoopTest, ABotsNameTagStepsAsideWhileItsCarIsOnThePlayers) {
  GameController* c = StartShippedCup(1);
  ASSERT_NE(c, nullptr) << Errors();
  ASSERT_GT(ShippedBots(1), 0);
  // The bots stand on the start line as recorded from the first frame; the player's car drops
  // onto it during the countdown.
  Seconds(2.0f);
  std::vector<Car*> bots;
  for (Car* car : c->mapLoader->listCar)
    if (car && car->isBot) bots.push_back(car);
  ASSERT_FALSE(bots.empty());
  // On the start line every car stands on the player's: only the player's name shows.
  EXPECT_TRUE(TagShown(Car::INSTANCE));
  for (Car* bot : bots) EXPECT_FALSE(TagShown(bot)) << bot->PlayerId();

  // The player pulls away: the bots left behind show their names again while they are on
  // screen, and leave them out once far off it.
  ASSERT_TRUE(RunUntil([&] { return c->maxDistance > 150.0f; }, 60.0f)) << "at " << c->maxDistance << " m";
  const float player = Car::INSTANCE->CarDistance();
  const float halfWidth = Camera::main()->orthographicSize * Camera::main()->aspect();
  int apart = 0;
  for (Car* bot : bots) {
    const float gap = std::fabs(bot->CarDistance() - player);
    if (gap <= 2.0f * CharacterInCar::OVERLAP_X) continue;
    ++apart;
    if (gap < halfWidth) {
      EXPECT_TRUE(TagShown(bot)) << bot->PlayerId() << " at " << bot->CarDistance() << " m";
    } else if (gap > 4.0f * halfWidth) {
      EXPECT_FALSE(TagShown(bot)) << bot->PlayerId() << " at " << bot->CarDistance() << " m";
    }
  }
  EXPECT_GT(apart, 0) << "every bot stayed with the player";
  EXPECT_TRUE(TagShown(Car::INSTANCE));
}
}  // namespace
