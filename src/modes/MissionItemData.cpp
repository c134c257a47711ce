/*
 * Tracks one mission from its slot to its end: Run puts it in a slot, UpdateValue adds play
 * results up to the goal, and Complete takes it out again. CheckIsMission lets a caller pick the
 * missions a result counts for before it calls UpdateValue. The text methods build the labels from
 * the same two numbers.
 */
#include "modes/MissionItemData.h"

#include <algorithm>
#include <cstdint>

#include "core/AppUtils.h"

namespace {
// The cast drops the fraction, so 999.9 m shows as 999 and a goal never looks reached early.
std::string Whole(float v) { return AppUtils::FormatNumber(static_cast<int64_t>(v)); }
}  // namespace

bool MissionItemData::ClaimAble() const { return !itemConfig || progressValue >= requriedValue; }

void MissionItemData::Run(int slot) {
  index = slot;
  running = true;
  complete = false;
}

void MissionItemData::Complete() {
  index = -1;
  running = false;
  complete = true;
}

float MissionItemData::Progress() const {
  if (!itemConfig) return 1.0f;
  // A goal of 0 or less counts as done, which also avoids dividing by zero.
  return requriedValue > 0.0f ? progressValue / requriedValue : 1.0f;
}

bool MissionItemData::CheckIsMission(MissionType type, int mapId, int carId) const {
  if (!itemConfig) return false;
  if (itemConfig->type != static_cast<int>(type)) return false;
  // A negative id means no restriction, so the mission then accepts every map; the car test below
  // works alike.
  if (itemConfig->requriedMapId >= 0 && itemConfig->requriedMapId != mapId) return false;
  if (itemConfig->requriedCarId >= 0 && itemConfig->requriedCarId != carId) return false;
  return true;
}

bool MissionItemData::UpdateValue(float dValue) {
  if (!itemConfig) return false;
  // With a goal of 1000, progress 950 plus 100 is stored as 1000 and the result is true.
  progressValue = std::min(requriedValue, progressValue + dValue);
  return progressValue >= requriedValue;
}

std::string MissionItemData::Name() const {
  if (!itemConfig) return "No Mission";
  const std::string plain = std::to_string(static_cast<int64_t>(requriedValue));
  switch (static_cast<MissionType>(itemConfig->type)) {
    case MissionType::RACE: return "Drive\n" + Whole(requriedValue) + "m";
    case MissionType::COLLECT_COIN: return "Collect\n" + Whole(requriedValue) + " Coins";
    case MissionType::AIR_TIME: return "Do\n" + plain + " Air Time";
    case MissionType::FLIP: return "Do\n" + plain + " Flips";
  }
  // Reached when the saved type number matches no known kind.
  return "No Mission";
}

std::string MissionItemData::ProgressStr() const {
  if (!itemConfig) return "Complete";
  const std::string both = Whole(progressValue) + "/" + Whole(requriedValue);
  switch (static_cast<MissionType>(itemConfig->type)) {
    case MissionType::RACE: return both + "m";
    case MissionType::COLLECT_COIN:
    case MissionType::AIR_TIME:
    case MissionType::FLIP: return both;
  }
  return "Complete";
}
