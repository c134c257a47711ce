#pragma once
#include <string>
#include <vector>

#include "online/PlayingDataAction.h"
#include "online/PlayingDataInstant.h"
#include "platform/Json.h"

// One recorded run: sampled poses of the car body and its booster uses, packed into two short
// texts for the server and for the bots of cup levels.
class PlayingData {
 public:
  static constexpr int STATE_FINISH = 1;
  static constexpr int STATE_DEAD = 2;
  static constexpr int STATE_OUT_OF_FUEL = 3;
  static constexpr int STATE_EXIT = 4;

  int rate = 5;            // physics steps per sample
  float deadTime = 0.0f;   // race-clock seconds at which the run ended; 0 while running
  float timePlay = 0.0f;   // the race's play time at that moment, seconds
  int state = 0;
  std::string playerId;
  std::string name;
  std::string countryCode;
  int characterId = 0;
  int mapId = 0;           // cup level number or daily-cup id
  int mapVersion = 0;
  int carId = 0;
  int carSkinId = 0;
  float distance = 0.0f;   // metres
  std::string data;        // packed samples
  std::string actionData;  // packed booster actions

  std::vector<PlayingDataInstant> listPlayingDataInstant;
  std::vector<PlayingDataAction> listPlayingDataAction;
  int indexGet = 0;

  void AddPlayingDataInstant(const PlayingDataInstant& instant) { listPlayingDataInstant.push_back(instant); }
  void AddPlayingDataAction(const PlayingDataAction& action) { listPlayingDataAction.push_back(action); }

  // Packs the samples and actions into data and actionData.
  void Encode();
  // Unpacks data and actionData. A broken part is logged once; samples before it are kept and
  // the rest dropped (a replay cannot go on from a lost delta). Returns true when all was clean.
  bool Decode();

  void ResetPlayingData() { indexGet = 0; }
  const PlayingDataInstant* GetPlayingDataInstant(int index) const;
  // The sample at the cursor, advancing it; none once the cursor reaches the last sample, so the
  // last sample of a run is never handed out.
  const PlayingDataInstant* GetPlayingDataInstantThisMoment();
  // Cursor to index - 1, then the sample there (the cursor becomes index); none and cursor 0
  // for an index of 0 or less.
  const PlayingDataInstant* SetIndexGet(int index);
  // The first action not yet replayed that started before timeGame, marked as run.
  PlayingDataAction* GetPlayingDataActionThisMoment(float timeGame);

  bool IsStateDead() const { return state == STATE_DEAD || state == STATE_OUT_OF_FUEL || state == STATE_EXIT; }
  bool IsDead(float timeGame) const { return deadTime < timeGame && IsStateDead(); }
  bool IsWin(float timeGame) const { return deadTime < timeGame && state == STATE_FINISH; }
};

JSON_VISITOR(PlayingData) {
  visit("r", self.rate);
  visit("dt", self.deadTime);
  visit("tp", self.timePlay);
  visit("st", self.state);
  visit("pi", self.playerId);
  visit("n", self.name);
  visit("cc", self.countryCode);
  visit("chi", self.characterId);
  visit("mi", self.mapId);
  visit("mv", self.mapVersion);
  visit("ci", self.carId);
  visit("si", self.carSkinId);
  visit("dst", self.distance);
  visit("data", self.data);
  visit("actionData", self.actionData);
}
