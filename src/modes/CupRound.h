#pragma once
#include "modes/RoundState.h"
#include "platform/Json.h"

// One racer in one round of a cup level.
class CupRound {
 public:
  int round = 1;
  int rank = -1;  // 1-based place; -1 while the racer has not finished
  RoundState state = RoundState::RUNNING;
  float timePlay = 0.0f;  // seconds
  float distance = 0.0f;  // metres along the track
  // Ranking key, highest first: the distance while running, 1e6 - time for a finisher and
  // -(1e6 - time) for a dead racer. Double so that race times a physics step apart stay apart
  // (a float near 1e6 only resolves 1/16 s).
  double sortValue = 0.0;

  // Standings points for the round's place: 3, 2, 1 for the first three, else 0.
  int CalcScore() const;
};

JSON_FIELDS(CupRound, round, rank, state, timePlay, distance, sortValue)
