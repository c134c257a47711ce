/*
 * Turns a piece's recorded-run texts into run records on demand, caches them for later calls, and
 * switches the piece's object on and off.
 */
#include "maps/MapPath.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "online/PlayingData.h"
#include "platform/Json.h"

std::vector<std::shared_ptr<PlayingData>> MapPath::GetListPlayingData(int num) {
  // An empty cache means not parsed yet, so once a run has been stored, later changes to
  // listStrPlayingData are not picked up.
  if (listPlayingData.empty()) {
    for (size_t i = 0; i < listStrPlayingData.size(); ++i) {
      Json json;
      std::string error;
      if (!ParseJson(listStrPlayingData[i], json, &error)) {
        AppUtils::LogError("MapPath '" + Name() + "': recorded run " + std::to_string(i) + " is not JSON: " + error);
        break;
      }
      if (json.is_null()) {
        // The null entry keeps later runs at the same index as their text in listStrPlayingData.
        listPlayingData.push_back(nullptr);
        continue;
      }
      auto run = std::make_shared<PlayingData>();
      if (!json.is_object() || !FromJson(json, *run, &error)) {
        AppUtils::LogError("MapPath '" + Name() + "': recorded run " + std::to_string(i) + " is broken: " +
                           (json.is_object() ? error : std::string("not an object")));
        break;
      }
      listPlayingData.push_back(std::move(run));
    }
  }
  // A negative num is raised to 0 before the cast, because -1 as size_t would be huge and select
  // every run.
  const size_t count = std::min(listPlayingData.size(), static_cast<size_t>(std::max(num, 0)));
  return {listPlayingData.begin(), listPlayingData.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::string MapPath::RankRequiredStr() const {
  switch (maxRankToUnlockNextLevel) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return std::to_string(maxRankToUnlockNextLevel) + "th";
  }
}

void MapPath::Show() {
  if (GameObject* o = gameObject()) o->SetActive(true);
}

void MapPath::Hide() {
  if (GameObject* o = gameObject()) o->SetActive(false);
}
