#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/PlayerCup.h"
#include "modes/RoundState.h"
#include "platform/Handle.h"

class Car;

// Rules of a cup level: registers the racers (the player, then the bots in load order), follows
// their distances while the race runs, settles every racer's round when the player's race ends,
// ranks them and scores the round. Static state for the whole process; a level's racers live
// from ResetLevel (or NextLevel into round 1) to the next of these calls.
class CupController {
 public:
  static constexpr int NUM_LEVEL = 80;
  static constexpr int MAX_ROUND = 1;
  static constexpr float TIME_UPDATE_RANK = 0.5f;  // seconds between live rank updates

  static inline int currentRound = 1;  // 1-based
  // Racers by player id, and the same racers in registration order (which breaks ranking ties).
  static inline std::map<std::string, std::shared_ptr<PlayerCup>> dicPlayerCup;
  static inline std::vector<std::shared_ptr<PlayerCup>> listPlayerCup;
  // Cars registered for the current round.
  static inline std::vector<Handle<Car>> listCar;

  // Nothing to do: the state is static. Called when a scene starts.
  static void Init() {}
  // Map style of the current level: (level - 1) / 10.
  static int GetMapId();
  // Metres to drive on the current level: level * 10 + 190.
  static float Distance();

  // Round 1 with no racers.
  static void ResetLevel();
  // The next round, or after the last round the next level (at most NUM_LEVEL) in round 1,
  // which clears the racers.
  static void NextLevel();

  // Registers the car's racer (id, name and country from the profile for the player, from the
  // recorded run for a bot). Throws std::runtime_error for a null car, an id already registered
  // in round 1, or an id not registered in a later round; the car is then not added.
  static void AddPlayer(Car* car, bool isBot);
  // While the racer's current round is RUNNING: its distance (metres) and ranking key.
  static void Running(const std::string& playerId, float distance);
  // Every racer still running takes its car's distance now (a gone car keeps its last one).
  static void PollDistances();
  // Reads every live car's distance, then ranks (the live rank, every TIME_UPDATE_RANK).
  static void CalcRankInRound();
  // Ranks the racers by the current round's key, highest first and stable (ties keep
  // registration order); a place goes to finishers only, the others get -1.
  static std::vector<std::shared_ptr<PlayerCup>> SortAndGetListRankRound();
  static std::vector<std::shared_ptr<PlayerCup>> GetListRankLevel() { return SortAndGetListRankRound(); }

  // Settles every racer when the player's race ends (FINISH through the finish gate, DEAD for any
  // other end; timePlay in seconds): the player with that state and time, each bot from its
  // recorded run as the replay clock stands, then ranks. The replay clock is the race's
  // recording clock when there is one, else timePlay. Once per race: a second call while the
  // player's round is settled changes nothing.
  static void MyPlayerFinishRound(RoundState state, float timePlay);
  // The same with the replay clock given, in seconds.
  static void MyPlayerFinishRound(RoundState state, float timePlay, float replayTime);

  // The player's place in the current round (-1 while not finished); 0 when not registered.
  static int GetMyRankInRound();
  // The player's place in the level; 0 when not registered.
  static int GetMyRank();
  // Whether the player's current round ended DEAD; false when not registered.
  static bool IsMyDead();
  static std::shared_ptr<PlayerCup> GetMyPlayerCup();
  static std::shared_ptr<PlayerCup> GetPlayerCup(const std::string& playerId);

  // Coins the player's place pays on the current level (0 without a paid place).
  static int64_t GetMyCoinBonus();
  // Books the settled race into the level ladder (LevelData::UpdateParamGameOver with the current
  // level, GetMyRank() and IsMyDead()), once per race: before the player's round is settled, or
  // again for the same race, it books nothing and returns false.
  static bool BookGameOver(int maxRankToUnlockNextLevel);
  static bool IsBooked() { return isBooked; }

  // The live rank label: "1st", "2nd", "3rd", else the number and "th"; empty below 1.
  static std::string RankText(int rank);

 private:
  static inline bool isBooked = false;
  static void ClearRacers();
};
