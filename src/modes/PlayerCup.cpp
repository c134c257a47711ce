/*
 * Keeps a racer's rounds and turns each result into one sortValue, so that racers can be ordered
 * by a single number. Running refreshes the key until FinishRound settles the round.
 */
#include "modes/PlayerCup.h"

#include "modes/CupController.h"

namespace {
constexpr double FINISH_BASE = 1000000.0;
}

PlayerCup::PlayerCup() {
  cupRounds.resize(CupController::MAX_ROUND);
  for (size_t i = 0; i < cupRounds.size(); ++i) cupRounds[i].round = static_cast<int>(i) + 1;
}

CupRound* PlayerCup::GetCupRound(int round) {
  if (round < 1 || static_cast<size_t>(round) > cupRounds.size()) return nullptr;
  return &cupRounds[static_cast<size_t>(round - 1)];
}

const CupRound* PlayerCup::GetCupRound(int round) const {
  // The cast only reuses the bounds check above; nothing is modified.
  return const_cast<PlayerCup*>(this)->GetCupRound(round);
}

void PlayerCup::Running(int round, float distance) {
  CupRound* cupRound = GetCupRound(round);
  // A late distance must not overwrite the key of a settled round.
  if (cupRound == nullptr || cupRound->state != RoundState::RUNNING) return;
  cupRound->distance = distance;
  cupRound->sortValue = distance;
}

void PlayerCup::FinishRound(int round, RoundState state, float timePlay) {
  CupRound* cupRound = GetCupRound(round);
  if (cupRound == nullptr) return;
  cupRound->round = round;
  cupRound->state = state;
  cupRound->timePlay = timePlay;
  // Finishers above runners above the dead: finishers by shorter time, the dead by longer.
  if (state == RoundState::FINISH) cupRound->sortValue = FINISH_BASE - timePlay;
  else if (state == RoundState::DEAD) cupRound->sortValue = -(FINISH_BASE - timePlay);
}
