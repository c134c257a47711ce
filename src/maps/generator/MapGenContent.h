#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "maps/generator/MapGenLayout.h"
#include "maps/generator/MapGenLimits.h"
#include "maps/generator/MapGenPiece.h"
#include "maps/generator/MapGenerator.h"

class GameConfig;
class LevelAdventureItemConfig;
class Terain;

// The game's generated maps: the generator settings, layouts and limits of the 80 cup levels
// and of every configured adventure map, and their resource paths.
// Cup level n (1..80): map style (n - 1) / 10, race distance n * 10 + 190 with a run-out and a
// bank after the finish gate, difficulty n - 1, coins worth about 600 + 15 * n.
// Adventure map m: numPath pieces of ADVENTURE_PIECE_LENGTH chained end to start, the finish
// gate at mapDistance, chests at their configured distances; piece i has difficulty
// levelCupToUnlock + i (capped at the last cup level's).
class MapGenContent {
 public:
  static constexpr int NUM_CUP_LEVEL = 80;
  static constexpr float ADVENTURE_PIECE_LENGTH = 150.0f;
  static constexpr uint64_t DEFAULT_SEED = 0x44756E65486F70ull;
  // Ground after a cup level's finish gate, bank included, metres.
  static constexpr float CUP_RUN_OUT = 60.0f;
  static constexpr float START_HEIGHT = 10.0f;
  // Share of the level's expected car's top speed that its jumps are sized for.
  static constexpr float REFERENCE_SPEED_SHARE = 0.6f;
  // Fuel burnt per second of racing (0.1 per physics step of 0.02 s).
  static constexpr float FUEL_PER_SECOND = 5.0f;
  // Cup level from which each car (by id) is expected: the car prices against the income.
  static constexpr int LADDER_LEVEL[] = {1, 2, 6, 12, 19, 28, 38, 49, 60, 77};

  // Limits from the configuration's enabled cars and their templates (Cars/Car<id>); a car
  // whose template is missing or broken is left out of the shapes with one log line.
  explicit MapGenContent(const GameConfig& config);

  // The paint passing cup level n awards (resources/GameConfig.md, "Paint rewards"); none on
  // most levels.
  static MapGenPiece::SkinReward CupReward(int level);

  static int CupDistance(int level) { return level * 10 + 190; }
  static int CupMapId(int level) { return (level - 1) / 10; }
  static std::string CupPath(int level);                 // "Levels/Cups/Level" + n
  static std::string AdventurePath(int map, int piece);  // "Levels/Map" + m + "/MapPath" + m + "_" + i
  // The car expected at a cup level: the last enabled car whose ladder level it has reached.
  int LadderCar(int level) const;

  const MapGenLimits& Limits() const { return limits; }
  // Difficulty-dependent ground, potholes, bridges and pickups shared by both modes.
  void GroundSettings(int difficulty, Terain& t) const;

  void CupSettings(int level, Terain& t) const;
  MapGenLayout CupLayout(int level) const;
  MapGenLimits CupLimits(int level) const;
  // Cup level n from the seed; accept, when given, must also take it (see MapGenerator::Generate).
  MapGenPiece CupLevel(int level, uint64_t seed, const MapGenerator::Accept& accept = {},
                       int maxAttempts = MapGenerator::MAX_ATTEMPTS) const;
  // Difficulty of cup level n.
  static int CupDifficulty(int level) { return level - 1; }

  int AdventureDifficulty(const LevelAdventureItemConfig& map, int piece) const;
  void AdventureSettings(const LevelAdventureItemConfig& map, int piece, Terain& t) const;
  MapGenLayout AdventureLayout(const LevelAdventureItemConfig& map, int piece, float startHeight) const;
  MapGenLimits AdventureLimits(const LevelAdventureItemConfig& map) const;
  // All pieces of a map, each starting at the height the one before ends. With reroll above 0
  // the pieces from rerollFrom on are drawn from other seeds (a map that did not race well).
  std::vector<MapGenPiece> AdventureMap(const LevelAdventureItemConfig& map, uint64_t seed, int rerollFrom = 0,
                                        int reroll = 0) const;

  static uint64_t CupSeed(uint64_t seed, int level);
  static uint64_t AdventureSeed(uint64_t seed, int map, int piece);

 private:
  static int MusicFor(int mapId);
  static bool FixedCameraFor(int mapId);
  float ReferenceSpeed(int level) const;
  float FastSpeed(int level) const;

  std::vector<int> carIds;           // enabled cars, in configuration order
  std::vector<float> carTopSpeeds;   // m/s at upgrade level 0, same order
  std::vector<float> carFastSpeeds;  // m/s with a quarter of the engine levels
  MapGenLimits limits;
};
