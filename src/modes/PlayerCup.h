#pragma once
#include <string>
#include <vector>

#include "modes/CupRound.h"
#include "platform/Handle.h"
#include "platform/Json.h"

class Car;

// One racer of a cup level: the player or a bot replaying a recorded run.
class PlayerCup {
 public:
  // With one RUNNING round per round of a level (element i is round i + 1).
  PlayerCup();

  std::string playerId;
  std::string name;
  std::string countryCode;
  bool isBot = false;
  int rank = -1;  // place in the level (the first round's place); -1 until ranked
  std::vector<CupRound> cupRounds;
  Handle<Car> car;  // the racer's car in the current round; reads null once the car is gone

  // The round (1-based), or null outside the level's rounds.
  CupRound* GetCupRound(int round);
  const CupRound* GetCupRound(int round) const;
  // While the round is RUNNING: distance in metres becomes its distance and ranking key.
  void Running(int round, float distance);
  // Settles the round with its state and play time in seconds, and its ranking key.
  void FinishRound(int round, RoundState state, float timePlay);
};

// The car is a live scene object and is never written.
JSON_FIELDS(PlayerCup, playerId, name, countryCode, isBot, rank, cupRounds)
