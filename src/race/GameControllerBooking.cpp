// Booking an ended race, once: the recorded run, the ladder, the profile, boxes, piggy bank,
// missions and the daily-cup and adventure records.
#include "race/GameController.h"

#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "maps/MapLoader.h"
#include "maps/MapPath.h"
#include "modes/BoxData.h"
#include "modes/CupController.h"
#include "modes/DailyCupData.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelAdventureData.h"
#include "modes/MissionData.h"
#include "modes/MissionType.h"
#include "modes/PiggyData.h"
#include "online/CSFinishDailyCup.h"
#include "online/CSLogPlayingData.h"
#include "online/ConnectionManager.h"
#include "online/PlayingDataManager.h"
#include "online/ServerOutbox.h"
#include "race/GameControllerKit.h"
#include "vehicle/Car.h"

using namespace GameControllerKit;

// Gathers the car's counters first, then closes the recording, then updates the mode's own records
// and last the missions, which count in every mode. Without a car the counters are 0 and the car
// id comes from the profile's selection.
void GameController::BookRace(bool outOfFuel, bool deadByExit, bool finishCup) {
  if (raceBooked) return;
  // Set before any of the work, so a call made again during the booking returns at once.
  raceBooked = true;
  const Car* car = Car::INSTANCE;
  const int numFlip = car ? car->numFlip : 0;
  const int numInAir = car ? car->numInAir : 0;
  const float totalTimeFly = car ? car->totalTimeFly : 0.0f;
  const int carId = car ? car->carId : (GameData::DATA ? GameData::DATA->carData.selectedCarId : 0);
  // The fraction is dropped: 1234.9 metres are booked as 1234.
  const int distance = static_cast<int>(maxDistance);
  const MapPath* map = mapLoader ? mapLoader->currentMapPath : nullptr;

  // A quit race is booked but not kept as a run to race against.
  PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
  if (RemoteConfig::CONFIG->enablePlayingData && !deadByExit && recorder) {
    // Running out of fuel is tested before finishing, so a race with both flags set is recorded as
    // STATE_OUT_OF_FUEL. Neither flag means STATE_DEAD.
    const int endState = outOfFuel ? PlayingData::STATE_OUT_OF_FUEL
                         : finishCup ? PlayingData::STATE_FINISH
                                     : PlayingData::STATE_DEAD;
    // The run is encoded only after Stop reports success.
    if (recorder->Stop(endState) && recorder->playingData) recorder->playingData->Encode();
  }

  GameData* profile = GameData::DATA.get();
  switch (Common::mode) {
    case GameMode::CUP: {
      // Read before BookGameOver, so the profile gets the rank as it stood when booking began.
      const int rank = CupController::GetMyRank();
      // The fallback of 3 without a map is repeated in ShowDialogGameOver. The two must agree, or
      // the booking and the result dialog could judge the same race differently.
      CupController::BookGameOver(map ? map->maxRankToUnlockNextLevel : 3);
      if (profile) profile->UpdateParamGameOverCup(collectedCoin, numFlip, totalTimeFly, rank);
      if (RemoteConfig::CONFIG->enableLogPlayingData) SendPlayingData();
      if (finishCup) {
        if (BoxData::DATA) BoxData::DATA->WinOneRace(collectedCoin, true);
        if (PiggyData::DATA) PiggyData::DATA->UpdateGem(GameConfig::CONFIG->piggyConfig.gemEachWinCup);
      }
      break;
    }
    case GameMode::DAILY_CUP:
      if (DailyCupData::DATA && Common::dailyCupInfo)
        DailyCupData::DATA->FinishDailyCup(Common::dailyCupInfo->id, Common::dailyCupInfo->type, finishCup, timePlay,
                                           distance, carId);
      if (profile) profile->UpdateParamGameOverDailyCup(collectedCoin, numFlip, totalTimeFly);
      // SendFinishDailyCup uses the cup info, the recorder and its run without testing them, so
      // this condition has to cover all three.
      if (finishCup && Common::dailyCupInfo && recorder && recorder->playingData) SendFinishDailyCup();
      break;
    case GameMode::ADVENTURE:
      if (LevelAdventureData::DATA)
        LevelAdventureData::DATA->UpdateMapDataGameOverCurrentMap(finishCup, distance, timePlay, listChestCollected);
      if (profile) profile->UpdateParamGameOverAdventure(collectedCoin, numFlip, totalTimeFly, distance, collectedStar);
      break;
  }

  if (MissionData* missions = MissionData::DATA.get()) {
    // Without a map the mission update gets -1 in place of a map id.
    missions->UpdateMission(MissionType::RACE, distance, map ? static_cast<int>(map->mapId) : -1, carId);
    missions->UpdateMission(MissionType::COLLECT_COIN, collectedCoin, -1, -1);
    missions->UpdateMission(MissionType::FLIP, numFlip, -1, -1);
    missions->UpdateMission(MissionType::AIR_TIME, numInAir, -1, -1);
  }
}

// Does nothing outside the cup modes or without a recorded run, so callers need not check for
// either.
void GameController::SendPlayingData() {
  const PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
  if (!IsCupMode(Common::mode) || !recorder || !recorder->playingData) return;
  ConnectionManager::SendMessage(CSLogPlayingData(*recorder->playingData));
}

void GameController::SendFinishDailyCup() {
  // Kept in the outbox under its run id until the server has booked it.
  CSFinishDailyCup finish;
  finish.playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  finish.cupId = Common::dailyCupInfo->id;
  finish.mapVersion = Common::dailyCupInfo->mapVersion;
  finish.playingData = *PlayingDataManager::INSTANCE->playingData;
  // Each call makes a new id, so a run must be sent once. The raceBooked check in BookRace sees to
  // that.
  finish.runId = ServerOutbox::NewId();
  ConnectionManager::SendMessage(finish);
}
