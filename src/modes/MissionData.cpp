/*
 * Keeps the day's missions as one list with a record per configuration entry, of which up to three
 * run at a time, one per slot. Load draws a new list when needed, UpdateMission moves the running
 * ones after a race, and ClaimReward pays a finished one and passes its slot on.
 * RunAndGetNextMission fills slots for both the draw and the claim and may rebuild the list, so do
 * not use earlier MissionItemData pointers after calling it. It also reads LevelData::DATA, so
 * load the cup ladder before a draw if its progress is to count.
 */
#include "modes/MissionData.h"

#include <numeric>
#include <random>
#include <utility>
#include <string>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SavedRecord.h"
#include "modes/LevelData.h"

std::shared_ptr<MissionData> MissionData::DATA = std::make_shared<MissionData>();

namespace {
// A mission's id is its position in this list. The static empty list gives the reference something
// to bind to without a configuration.
const std::vector<MissionItemConfig>& ConfigList() {
  static const std::vector<MissionItemConfig> none;
  return GameConfig::CONFIG ? GameConfig::CONFIG->missionConfig.listMission : none;
}
}  // namespace

void MissionData::Load() {
  auto data = std::make_shared<MissionData>();
  SavedRecord::Load(PREF_MISSION_DATA, *data, "MissionData");
  DATA = data;
  const int today = AppUtils::CurrentDateInt();
  if (DATA->lastDate != today || DATA->NamesMissingMission()) DATA->DrawDailyList(today);
  DATA->SaveThis();
}

void MissionData::Save() {
  if (DATA) DATA->SaveThis();
}

void MissionData::SaveThis() const { SavedRecord::Save(PREF_MISSION_DATA, *this); }

bool MissionData::NamesMissingMission() const {
  // Valid ids run from 0 to count - 1: with 12 entries, id 12 is missing. Without a configuration
  // every id is missing.
  const int count = static_cast<int>(ConfigList().size());
  for (const MissionItemData& mission : listMission)
    if (mission.id < 0 || mission.id >= count) return true;
  return false;
}

void MissionData::DrawDailyList(int date) {
  lastDate = date;
  listMission.clear();
  // Seeded by the date: a restart on the same day keeps the goals it showed.
  std::mt19937 rng(static_cast<uint32_t>(date));
  const auto& entries = ConfigList();
  for (size_t i = 0; i < entries.size(); ++i) {
    MissionItemData mission;
    mission.id = static_cast<int>(i);
    mission.itemConfig = entries[i];
    const auto& values = entries[i].listValue;
    // One random number is used per entry that has values, in configuration order, so inserting or
    // reordering entries changes the goals drawn for a date. With three values, a draw of 10 picks
    // index 10 % 3 = 1.
    mission.requriedValue = values.empty() ? 0.0f : values[rng() % values.size()];
    listMission.push_back(mission);
  }
  // Runs after the loop because each slot chooses from the complete list. A slot stays empty when
  // no eligible mission is left.
  for (int slot = 0; slot < NUM_SLOT; ++slot) RunAndGetNextMission(slot, true);
}

// One call can advance several missions at once, as every running match receives the full amount.
void MissionData::UpdateMission(MissionType type, int64_t dValue, int mapId, int carId) {
  if (dValue == 0) return;
  for (MissionItemData& mission : listMission) {
    if (!mission.running || mission.complete) continue;
    if (!mission.CheckIsMission(type, mapId, carId)) continue;
    mission.UpdateValue(static_cast<float>(dValue));
  }
  SaveThis();
}

bool MissionData::HasMissionClaimAble() const {
  for (const MissionItemData& mission : listMission)
    if (mission.running && !mission.complete && mission.ClaimAble()) return true;
  return false;
}

MissionItemData* MissionData::GetMissionItemData(int index) {
  for (MissionItemData& mission : listMission)
    if (mission.index == index) return &mission;
  return nullptr;
}

// The pointers refer into listMission and last only until it is redrawn or shuffled.
std::vector<MissionItemData*> MissionData::GetListMissionRunning() {
  std::vector<MissionItemData*> running;
  for (MissionItemData& mission : listMission)
    if (mission.running && !mission.complete) running.push_back(&mission);
  return running;
}

MissionItemData* MissionData::RunAndGetNextMission(int index, bool needSave) {
  if (LevelData::DATA && LevelData::DATA->lastLevelUnlock > 9) {
    // Shuffled through an index list: swapping the records in place trips a false
    // uninitialised-read warning in the optional configuration copy.
    std::vector<size_t> order(listMission.size());
    std::iota(order.begin(), order.end(), size_t{0});
    AppUtils::ShuffleMe(order);
    std::vector<MissionItemData> shuffled;
    shuffled.reserve(order.size());
    for (size_t i : order) shuffled.push_back(std::move(listMission[i]));
    listMission = std::move(shuffled);
  }
  for (MissionItemData& candidate : listMission) {
    if (!candidate.RunAble() || !candidate.itemConfig) continue;
    bool taken = false;
    for (const MissionItemData& other : listMission) {
      // Missions in the slot being filled do not block a candidate, only those in other slots.
      // When filling slot 1 while slot 0 runs sameId 4, a candidate with sameId 4 is passed over
      // and one with sameId 5 can be taken.
      if (&other == &candidate || !other.running || other.index == index || !other.itemConfig) continue;
      if (other.itemConfig->sameId == candidate.itemConfig->sameId) taken = true;
    }
    if (taken) continue;
    candidate.Run(index);
    if (needSave) SaveThis();
    return &candidate;
  }
  return nullptr;
}

MissionItemData* MissionData::ClaimAndGetNextMission(int index, bool close) {
  MissionItemData* mission = GetMissionItemData(index);
  if (mission == nullptr) return RunAndGetNextMission(index, true);
  // A record without its configuration skips this check and is completed, so it cannot hold the
  // slot.
  if (mission->itemConfig && !mission->ClaimAble() && !close) return mission;
  // Must precede the search for the next mission, which may rebuild the list and leave this
  // pointer dangling.
  mission->Complete();
  // Not saved here: the save below writes the completion and the new mission together, and also
  // covers the case where none is left.
  MissionItemData* next = RunAndGetNextMission(index, false);
  SaveThis();
  return next;
}

std::optional<MissionItemRewardConfig> MissionData::ClaimReward(int index) {
  MissionItemData* mission = GetMissionItemData(index);
  if (mission == nullptr || !mission->itemConfig || !mission->ClaimAble()) return std::nullopt;
  // Copied because it is returned after ClaimAndGetNextMission, which may rebuild the list holding
  // the original.
  const MissionItemRewardConfig reward = mission->itemConfig->reward;
  const int id = mission->id;
  if (GameData* profile = GameData::DATA.get()) {
    if (reward.coin > 0) profile->UpdateCoin(reward.coin, "Mission", "Id_" + std::to_string(id), true, true, false);
    if (reward.boosterSpeed > 0) profile->itemData.UpdateBoosterSpeed(reward.boosterSpeed, false);
    if (reward.boosterJump > 0) profile->itemData.UpdateBoosterJump(reward.boosterJump, false);
    if (reward.boosterFuel > 0) profile->itemData.UpdateBoosterFuel(reward.boosterFuel, false);
  }
  ClaimAndGetNextMission(index, false);
  return reward;
}
