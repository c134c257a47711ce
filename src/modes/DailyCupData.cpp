/*
 * Keeps the best result per daily cup in a map keyed by cup id and writes the whole record back
 * after each race. Load fills a fresh record before swapping it into DATA, so a holder of the
 * previous pointer keeps the old one.
 */
#include "modes/DailyCupData.h"

#include "data/SavedRecord.h"
#include "modes/DailyCupInfo.h"

std::shared_ptr<DailyCupData> DailyCupData::DATA = std::make_shared<DailyCupData>();

void DailyCupData::Load() {
  auto data = std::make_shared<DailyCupData>();
  SavedRecord::Load(PREF_DAILY_CUP_DATA, *data, "DailyCupData");
  DATA = data;
}

void DailyCupData::Save() {
  if (DATA) DATA->SaveThis();
}

void DailyCupData::SaveThis() const { SavedRecord::Save(PREF_DAILY_CUP_DATA, *this); }

// Looks up by id alone; the type plays no part in the key.
DailyCupItemData* DailyCupData::GetDailyCupItemData(int cupId, int /*type*/) {
  auto found = dicLevel.find(cupId);
  return found != dicLevel.end() ? &found->second : nullptr;
}

void DailyCupData::FinishDailyCup(int cupId, int type, bool finishCup, float timePlay, int distance, int carId) {
  DailyCupItemData item;
  if (const DailyCupItemData* stored = GetDailyCupItemData(cupId, type)) {
    item = *stored;
  } else {
    item.cupId = cupId;
    item.type = type;
  }
  ++item.numPlay;

  if (type == DailyCupInfo::TYPE_TIME) {
    // A new item's best time is 0, which no run could beat, so the first finish is accepted
    // through the finish flag.
    if (finishCup && (!item.finish || timePlay < item.bestTimePlay)) {
      item.bestTimePlay = timePlay;
      item.carId = carId;
      item.finish = true;
    }
  } else if (type == DailyCupInfo::TYPE_DISTANCE) {
    // Farther wins; the same distance in less time is the better run. A crash counts as well as
    // a finish here: the distance is the result.
    const bool farther = distance > item.bestDistance;
    // With 500 m in 40 s stored, 500 m in 38 s replaces it and 41 s does not.
    const bool sameButFaster = distance > 0 && distance == item.bestDistance && timePlay < item.bestTimePlay;
    if (farther || sameButFaster) {
      item.bestDistance = distance;
      item.bestTimePlay = timePlay;
      item.carId = carId;
    }
    if (finishCup) item.finish = true;
  }

  dicLevel.insert_or_assign(cupId, item);
  SaveThis();
}
