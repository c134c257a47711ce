// Leaving a cup race through the pause dialog while the countdown still runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RaceTestSupport.h"
#include "modes/LevelData.h"
#include "modes/PlayerCup.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFinishRound.h"
#include "screens/dialogs/DialogGamePause.h"

namespace {

using namespace race_test;

class CountdownExitTest : public RaceTest {};

// The title shows for 2 s, then "3", "2" and "1" a second each.
TEST_F(CountdownExitTest, LeavingInEachSecondOfTheCountdownEndsTheRaceForGood) {
  struct Case {
    const char* shown;
    float secondsIn;
  };
  for (const Case& k : {Case{"3", 2.5f}, Case{"2", 3.5f}, Case{"1", 4.5f}}) {
    SCOPED_TRACE(k.shown);
    LevelData::DATA->dicLevel.erase(FIXTURE_CUP_LEVEL);
    GameController* c = StartCup();
    ASSERT_NE(c, nullptr) << Errors();
    Seconds(k.secondsIn);
    ASSERT_EQ(c->state, GameState::READY);
    ASSERT_EQ(c->textCountDown->text, k.shown);

    c->btnPause->Click();
    ASSERT_TRUE(Answer<DialogGamePause>(IDialogGamePause::ACTION_EXIT));
    EXPECT_EQ(c->endReason, "DeadByExit");
    const size_t logged = log->infos.size();

    ASSERT_TRUE(RunUntil([] { return OpenDialog<DialogFinishRound>() != nullptr; }, 6.0f));
    Seconds(4.0f);  // well past where the countdown would have ended
    EXPECT_EQ(c->state, GameState::GAMEOVER);
    EXPECT_FALSE(c->textCountDown->gameObject()->activeSelf());
    EXPECT_TRUE(std::none_of(log->infos.begin() + static_cast<long>(logged), log->infos.end(),
                             [](const std::string& line) { return line.find("GamePlay") != std::string::npos; }));
    EXPECT_EQ(LevelData::DATA->dicLevel.count(FIXTURE_CUP_LEVEL), 1u);

    // Every racer is settled: the player dead, each bot as its record says, finishers over the
    // whole course.
    const auto& rows = OpenDialog<DialogFinishRound>()->data->listRankRound;
    ASSERT_FALSE(rows.empty());
    for (const auto& racer : rows) {
      const CupRound* round = racer->GetCupRound(1);
      ASSERT_NE(round, nullptr);
      EXPECT_NE(round->state, RoundState::RUNNING) << racer->name;
      if (!racer->isBot) {
        EXPECT_EQ(round->state, RoundState::DEAD);
      }
      if (round->state == RoundState::FINISH) {
        EXPECT_GT(round->rank, 0) << racer->name;
        EXPECT_GT(round->timePlay, 0.0f) << racer->name;
        EXPECT_GE(round->distance, CupController::Distance()) << racer->name;
      }
    }
  }
}

}  // namespace
