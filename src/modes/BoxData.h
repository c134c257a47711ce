#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "modes/BoxItemData.h"
#include "modes/BoxType.h"
#include "platform/Json.h"

// Progress of the home screen's boxes, saved under "pref_box_data" with the box types' names
// as keys ("TIMER", "WIN_SOME_RACE", ...).
class BoxData {
 public:
  static constexpr const char* PREF_BOX_DATA = "pref_box_data";
  // The live record: no boxes until Load (which always leaves a record).
  static std::shared_ptr<BoxData> DATA;

  std::map<BoxType, BoxItemData> dicBoxData;

  // Reads the saved record; a record without a TIMER box gets one, reset and saved.
  static void Load();
  static void Save();

  // The box's record; when missing and create is set, a new one is added and reset (not saved).
  BoxItemData* GetBoxItemData(int boxType, bool create);
  // Refills the box from its configuration (coins, maybe one kind of booster, timer from now);
  // nothing when the type has no configuration.
  void ResetBoxData(int boxType, bool save);
  // Stars of an adventure run into the star box, capped at starRequired.
  void CollectedStar(int dStar, bool needSave);
  // A finished cup race with the coins collected in it: one more win (and a share of the coins)
  // in the win box, and a reward into the timer-after-win box unless it already holds one.
  // Nothing without a WIN_SOME_RACE configuration.
  void WinOneRace(int64_t coinCollected, bool needSave);

  // What opening a box gave.
  struct Opened {
    int64_t coin = 0;
    int boosterSpeed = 0;
    int boosterJump = 0;
    int boosterFuel = 0;
  };
  // Opens the box: its boosters go into the stock and its coins into the wallet ("OpenBoxInHome"),
  // then it is reset and saved. Nothing without a record or a configuration.
  std::optional<Opened> OpenBox(int boxType);
  // Empties the box without giving anything and restarts it (saved).
  void SkipBox(int boxType);

  // The JSON object keyed by names, and back (unknown keys are skipped).
  static Json DictionaryToJson(const std::map<BoxType, BoxItemData>& dic);
  static void DictionaryFromJson(const std::map<std::string, BoxItemData>& byName,
                                 std::map<BoxType, BoxItemData>& dic);
};

JSON_VISITOR(BoxData) {
  if constexpr (std::is_const_v<JsonSelf>) {
    const Json dic = BoxData::DictionaryToJson(self.dicBoxData);
    visit("dicBoxData", dic);
  } else {
    // Read by name through the codec, so bad values are reported like any other field's.
    std::map<std::string, BoxItemData> byName;
    visit("dicBoxData", byName);
    BoxData::DictionaryFromJson(byName, self.dicBoxData);
  }
}
