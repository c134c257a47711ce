#pragma once
#include <cstdint>
#include <string>

#include "core/Enums.h"

class GameController;

// The result of one race as scripted runs read it: one JSON line on stdout after GAMEOVER.
class RaceResult {
 public:
  GameMode mode = GameMode::CUP;
  int level = 0;
  std::string reason;       // "BreakDown", "OutOfFuel", "DeadByExit" or "FinishCup"
  float maxDistance = 0.0f; // metres
  int64_t collectedCoin = 0;
  int collectedStar = 0;
  float timePlay = 0.0f;    // seconds
  int numFlip = 0;
  int numInAir = 0;
  int rank = 0;             // cup modes: the player's place, -1 when out of the race; else 0

  // The race as the controller has it now (flips and flights from the player's car).
  static RaceResult From(const GameController& controller);
  // {"mode":"cup","level":1,"reason":"FinishCup","maxDistance":200.5,...} on one line; the
  // mode as the command line names it, distances and times to two decimals; "rank" only in
  // the cup modes.
  std::string ToJsonLine() const;

  // The command-line name of a mode: "adventure", "cup" or "dailycup".
  static const char* ModeName(GameMode mode);
};
