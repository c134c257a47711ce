/*
 * Loads, repairs, changes and stores the player profile. Load reads the progress records and the
 * profile, publishes it as DATA and checks it against the configuration. Balance changes run
 * through UpdateCoin and UpdateGem, which adjust the amount first and then save, send and log.
 * Save and SaveToServer are static and act on DATA, so the updating methods are meant to be called
 * on the live profile. The game-over methods combine statistics, coins and a final save for one
 * finished run.
 */
#include "data/GameData.h"

#include <limits>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameDataLinks.h"
#include "data/SavedRecord.h"
#include "modes/BoxData.h"
#include "modes/DailyCupData.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "modes/MissionData.h"
#include "modes/PiggyData.h"
#include "platform/Log.h"
#include "platform/storage/SecurePrefs.h"

std::shared_ptr<GameData> GameData::DATA;

namespace {

// Balance + change, kept within 0 .. max: a huge gain saturates instead of wrapping.
int64_t AddFloorZero(int64_t balance, int64_t change) {
  int64_t sum = 0;
  // Addition can overflow only when both operands have the same sign, so the sign of change tells
  // which end was passed. Without overflow, 30 - 50 gives -20, which becomes 0.
  if (__builtin_add_overflow(balance, change, &sum)) {
    sum = change > 0 ? std::numeric_limits<int64_t>::max() : 0;
  }
  return sum < 0 ? 0 : sum;
}

std::string LevelDetail() { return "Level_" + std::to_string(Common::currentLevel); }

}  // namespace

GameData::GameData() : created(AppUtils::CurrentTimeMiliseconds()) {}

// GameConfig::Init has to run first. Before it, CONFIG holds unindexed placeholder cars, so
// FitToConfig would find no match for the selected car and reset it.
void GameData::Load() {
  LevelData::Load();
  LevelAdventureData::Load();
  DailyCupData::Load();
  BoxData::Load();
  MissionData::Load();
  PiggyData::Load();

  auto data = std::make_shared<GameData>();
  SavedRecord::Load(PREF_DATA, *data, "GameData");
  // The generated id, country and name live in memory until a Save; this method saves only if
  // FitToConfig changed something.
  if (data->playerId.empty()) data->playerId = "Player_" + std::to_string(AppUtils::RandomInt(1000000000, 2000000000));
  if (data->countryCode.empty()) data->countryCode = "us";
  if (data->name.empty()) data->name = "Racer" + std::to_string(AppUtils::CurrentTimeInt());
  // Published before the steps below because Save writes what DATA points to.
  DATA = data;
  if (Constant::USE_USER_TEST) DATA->UseUserTest();
  if (GameConfig::CONFIG && DATA->FitToConfig(*GameConfig::CONFIG)) Save();
}

bool GameData::FitToConfig(const GameConfig& config) {
  if (config.listCarConfig.empty()) return false;  // nothing to check against
  std::vector<std::string> unknown;
  const CarConfig* freeCar = nullptr;
  for (const CarConfig& car : config.listCarConfig)
    if (car.enable && car.IsFree()) {
      freeCar = &car;
      break;
    }
  // With no car both enabled and free, the first listed car serves as the fallback.
  if (!freeCar) freeCar = &config.listCarConfig.front();

  const CarConfig* selected = config.GetCarConfig(carData.selectedCarId);
  if (!selected || !selected->enable || !carData.IsUnlockCar(carData.selectedCarId)) {
    unknown.push_back("car " + std::to_string(carData.selectedCarId));
    carData.selectedCarId = freeCar->id;
    // try_emplace adds the car only if the profile lacks it; an existing entry keeps its data,
    // including the selected skin.
    carData.dicCarData.try_emplace(freeCar->id, ItemCarData(freeCar->id));
  }
  // Runs after the car reset, so an entry just added is checked too. It covers each car in the
  // profile, not just the selected one.
  for (auto& [id, car] : carData.dicCarData) {
    const CarConfig* carConfig = config.GetCarConfig(id);
    // Cars the configuration does not know, or lists without skins, give nothing to compare with,
    // so their entries stay as they are.
    if (!carConfig || carConfig->skins.empty() || carConfig->GetSkinConfig(car.selectedSkinId)) continue;
    unknown.push_back("skin " + std::to_string(car.selectedSkinId) + " of car " + std::to_string(id));
    car.selectedSkinId = 0;
  }
  const int driver = characterData.selectedCharacterId;
  // An empty driver list cannot disprove a driver, so it counts as known; the unlock check below
  // still applies.
  const bool driverKnown = config.listCharacterConfig.empty() || config.GetCharacterConfig(driver);
  if (!driverKnown || !characterData.IsUnlockedCharacter(driver)) {
    unknown.push_back("driver " + std::to_string(driver));
    characterData.selectedCharacterId = 0;
    characterData.dicCharacterData.try_emplace(0, ItemCharacterData{0});
  }
  if (unknown.empty()) return false;
  std::string line = "GameData: the profile names ";
  for (size_t i = 0; i < unknown.size(); ++i) line += (i ? ", " : "") + unknown[i];
  line += " that the configuration does not offer; back to car " + std::to_string(carData.selectedCarId) +
          ", skin 0 and driver 0";
  Log::Error(line);
  return true;
}

void GameData::Save() {
  if (!DATA) return;
  SavedRecord::Save(PREF_DATA, *DATA);
}

void GameData::SaveToServer() {
  if (!DATA) return;
  GameDataLinks::SendUpdateInfo();
}

void GameData::UpdateCoin(int64_t dCoin, const std::string& where, const std::optional<std::string>& detail,
                          bool save, bool saveServer, bool pushEvent) {
  // Changed before the save, the server update and the push, so those see the new balance.
  coin = AddFloorZero(coin, dCoin);
  if (save) Save();
  if (saveServer) SaveToServer();
  if (pushEvent) GameDataLinks::PushUpdateData();
  GameDataLinks::SendLogCoin(GameDataSignal::TYPE_COIN, dCoin, where, detail);
}

void GameData::UpdateGem(int64_t dGem, const std::string& where, const std::optional<std::string>& detail,
                         bool pushEvent) {
  gem = AddFloorZero(gem, dGem);
  Save();
  SaveToServer();
  if (pushEvent) GameDataLinks::PushUpdateData();
  // Logs the requested change, not the applied one: spending 50 gems from a balance of 30 leaves 0
  // but logs -50.
  GameDataLinks::SendLogCoin(GameDataSignal::TYPE_GEM, dGem, where, detail);
}

void GameData::UpdateName(const std::string& newName) {
  // The edited mark is a separate preference, not part of the profile's JSON text.
  SecurePrefs::SetInt(PREF_EDITTED_NAME, 1);
  name = newName;
  Save();
  SaveToServer();
}

void GameData::UpdateInitSession(const std::string& newPlayerId, const std::string& newName,
                                 const std::string& newCountryCode) {
  if (!Constant::USE_USER_TEST) playerId = newPlayerId;
  name = newName;
  countryCode = newCountryCode;
  // Stored locally only: these values arrive from the server, so they are not sent back.
  Save();
}

void GameData::UseUserTest() {
  // Tests the constant itself, so a call without the test account changes nothing.
  if (Constant::USE_USER_TEST) playerId = "Racer_1";
}

void GameData::SetVip() {
  isVip = true;
  Save();
  SaveToServer();
}

void GameData::UpdateParamGameOverAdventure(int64_t collectedCoin, int dNumFlip, float dAirTime, int /*maxDistance*/,
                                            int collectedStar) {
  const LevelAdventureData* adventure = LevelAdventureData::DATA.get();
  // The totals are taken as they stand now, so the run must already be recorded in
  // LevelAdventureData to be part of them. Without that record, zeros are passed.
  statData.UpdateStatData(dNumFlip, dAirTime, adventure ? adventure->GetTotalBestDistance() : 0,
                          adventure ? adventure->GetTotalBestTimePlay() : 0.0f,
                          adventure ? adventure->GetTotalDistance() : 0);
  // The flags save locally and push the update but skip the server, because SaveToServer at the
  // end sends once for the whole run.
  UpdateCoin(collectedCoin, "PlayAdventure", LevelDetail(), true, false, true);
  if (BoxData::DATA) BoxData::DATA->CollectedStar(collectedStar, true);
  Save();
  SaveToServer();
}

void GameData::UpdateParamGameOverCup(int64_t dCoin, int dNumFlip, float dAirTime, int /*rank*/) {
  const LevelData* levels = LevelData::DATA.get();
  // As with adventure runs, the medal totals for 1, 2 and 3 are read from LevelData at this
  // moment, so the race result has to be recorded there beforehand.
  statData.UpdateCupStatData(dNumFlip, dAirTime, levels ? levels->GetTotalMedal(1) : 0,
                             levels ? levels->GetTotalMedal(2) : 0, levels ? levels->GetTotalMedal(3) : 0);
  UpdateCoin(dCoin, "PlayCup", LevelDetail(), true, false, true);
  Save();
  SaveToServer();
}

void GameData::UpdateParamGameOverDailyCup(int64_t collectedCoin, int dNumFlip, float dAirTime) {
  // Passes just the flips and air time of the run; a daily cup supplies no distance or medal
  // totals here.
  statData.UpdateStatData(dNumFlip, dAirTime);
  UpdateCoin(collectedCoin, "PlayDailyCup", LevelDetail(), true, false, true);
  Save();
  SaveToServer();
}
