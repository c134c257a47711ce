#pragma once
#include <string>
#include <vector>

// Where a generated piece sits in its race: its stretch of ground, gates, banks and the race
// distances its pickups are spaced by. Local x in metres, 0 where the piece begins (a cup level's
// start line, an adventure piece's joint with the one before).
struct MapGenLayout {
  // A chest the piece must carry.
  struct ChestSpot {
    std::string id;
    float distance = 0.0f;  // race distance, metres
  };

  float length = 200.0f;        // the piece's mapLength
  float groundStart = -24.0f;   // where its ground begins; below 0 leaves room behind the start
  float groundEnd = 260.0f;     // where its ground ends
  float startHeight = 10.0f;    // ground height at x = 0 (a chained piece: the previous end)
  bool wallAtStart = true;      // a bank behind the start line
  bool wallAtEnd = true;        // a bank at groundEnd that stops a car after the finish
  bool startGate = true;        // start gate at x = 0
  float finishGateX = -1.0f;    // local x of the finish gate; none when negative
  float distanceOffset = 0.0f;  // race distance at x = 0
  float raceDistance = 200.0f;  // race distance of the finish: no pickups beyond it
  bool revives = true;          // checkpoints (cup races)
  float gravityY = -9.8f;       // m/s^2
  int sound = 3;                // ESound of the race music
  bool isFixedCamera = false;
  float coinBudget = 0.0f;      // total coin value to aim at; 0 draws values by their odds only
  std::vector<ChestSpot> chests;

  bool HasFinishGate() const { return finishGateX >= 0.0f; }
};
