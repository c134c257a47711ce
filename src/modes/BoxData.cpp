/*
 * Fills, empties and saves the home screen's boxes. Race results flow in through CollectedStar and
 * WinOneRace, and contents leave through OpenBox or are dropped by SkipBox; both of these end in
 * ResetBoxData, which starts the next cycle. Everything that saves writes the shared DATA record,
 * so Load has to put the new record there before it saves. Changes that affect whether a box can
 * be opened are followed by PushBoxUnlock.
 */
#include "modes/BoxData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "data/SavedRecord.h"

namespace {

// The ratio as the designer wrote it (0.7, not the float's 0.69999999): a share of 10 coins
// at 0.7 is 7.
double DecimalRatio(float ratio) {
  // Prints the shortest decimal text that reads back as the same float, then parses that text as a
  // double. Widening the float directly would give about 0.69999999, and 10 coins would truncate
  // to 6 instead of 7. The plain widened value remains if parsing fails.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, ratio);
  double value = ratio;
  std::from_chars(text, written.ptr, value);
  return value;
}

}  // namespace

std::shared_ptr<BoxData> BoxData::DATA = std::make_shared<BoxData>();

Json BoxData::DictionaryToJson(const std::map<BoxType, BoxItemData>& dic) {
  Json object = Json::object();
  for (const auto& [type, item] : dic) object[BoxTypeName(type)] = ToJson(item);
  return object;
}

void BoxData::DictionaryFromJson(const std::map<std::string, BoxItemData>& byName,
                                 std::map<BoxType, BoxItemData>& dic) {
  for (const auto& [name, item] : byName) {
    // A name and its number can both be present for one type. Keys arrive in sorted order and the
    // later one wins, so "TIMER" overrides "2".
    if (auto type = BoxTypeFromName(name)) dic.insert_or_assign(*type, item);
  }
}

void BoxData::Load() {
  auto data = std::make_shared<BoxData>();
  SavedRecord::Load(PREF_BOX_DATA, *data, "BoxData");
  DATA = data;
  if (DATA->dicBoxData.find(BoxType::TIMER) == DATA->dicBoxData.end()) {
    DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER), true);
    Save();
  }
}

void BoxData::Save() {
  if (DATA) SavedRecord::Save(PREF_BOX_DATA, *DATA);
}

BoxItemData* BoxData::GetBoxItemData(int boxType, bool create) {
  const auto type = static_cast<BoxType>(boxType);
  auto found = dicBoxData.find(type);
  if (found != dicBoxData.end()) return &found->second;
  if (!create) return nullptr;
  BoxItemData& item = dicBoxData[type];
  item.type = boxType;
  // Finds the entry just inserted and fills it in place; map references stay valid, so item still
  // points to it. Without a configuration the entry keeps its defaults apart from type.
  ResetBoxData(boxType, false);
  return &item;
}

void BoxData::ResetBoxData(int boxType, bool save) {
  const BoxConfig* config = GameConfig::CONFIG->GetBoxConfig(boxType);
  if (config == nullptr) return;
  BoxItemData& item = dicBoxData[static_cast<BoxType>(boxType)];
  item.type = boxType;
  item.starCollected = 0;
  item.numWinRace = 0;
  item.coinBonus = config->coinBonus;
  item.startTimer = false;
  item.hasReward = false;
  item.boosterSpeed = 0;
  item.boosterJump = 0;
  item.boosterFuel = 0;
  item.timeStartTimer = AppUtils::CurrentTimeSeconds();
  // The whole bonus goes to a single booster kind; the other two stay at the zero set above.
  if (config->numBoosterBonus > 0) {
    switch (AppUtils::RandomInt(0, 3)) {
      case 0: item.boosterSpeed = config->numBoosterBonus; break;
      case 1: item.boosterJump = config->numBoosterBonus; break;
      default: item.boosterFuel = config->numBoosterBonus; break;
    }
  }
  if (save) Save();
}

void BoxData::CollectedStar(int dStar, bool needSave) {
  if (dStar == 0) return;
  BoxItemData* box = GetBoxItemData(static_cast<int>(BoxType::COLLECT_STAR), true);
  box->starCollected += dStar;
  const BoxConfig* config = GameConfig::CONFIG->GetBoxConfig(static_cast<int>(BoxType::COLLECT_STAR));
  if (config == nullptr) return;
  // Surplus stars are dropped: with 10 required, 8 held and 5 new ones, the box stays at 10.
  if (box->starCollected > config->starRequired) box->starCollected = config->starRequired;
  GameDataLinks::PushBoxUnlock(static_cast<int>(BoxType::COLLECT_STAR));
  if (needSave) Save();
}

void BoxData::WinOneRace(int64_t coinCollected, bool needSave) {
  const GameConfig* configs = GameConfig::CONFIG.get();
  const BoxConfig* config = configs ? configs->GetBoxConfig(static_cast<int>(BoxType::WIN_SOME_RACE)) : nullptr;
  if (config == nullptr) return;

  BoxItemData* win = GetBoxItemData(static_cast<int>(BoxType::WIN_SOME_RACE), true);
  win->numWinRace += 1;
  // Truncates to whole coins: a ratio of 0.7 on 15 coins is 10.5 and adds 10. The coins keep
  // growing even after the win count below has reached its cap.
  win->coinBonus += static_cast<int64_t>(std::trunc(DecimalRatio(config->ratioCoinRewardWinRace) *
                                                    static_cast<double>(coinCollected)));
  win->numWinRace = std::min(win->numWinRace, config->winSomeRaceRequired);
  GameDataLinks::PushBoxUnlock(static_cast<int>(BoxType::WIN_SOME_RACE));

  // The first win's reward stays until the box is opened or skipped.
  BoxItemData* timer = GetBoxItemData(static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE), true);
  if (!timer->hasReward) {
    timer->hasReward = true;
    timer->coinBonus = std::max(config->coinBonus, coinCollected);
    timer->startTimer = false;  // the player starts it with a tap
    GameDataLinks::PushBoxUnlock(static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE));
  }
  if (needSave) Save();
}

std::optional<BoxData::Opened> BoxData::OpenBox(int boxType) {
  BoxItemData* box = GetBoxItemData(boxType, false);
  if (box == nullptr || box->Config() == nullptr) return std::nullopt;
  // Copied first, because the reset below overwrites the same record with the next cycle's
  // contents.
  Opened opened{box->coinBonus, box->boosterSpeed, box->boosterJump, box->boosterFuel};
  if (GameData* profile = GameData::DATA.get()) {
    if (opened.boosterSpeed > 0) profile->itemData.UpdateBoosterSpeed(opened.boosterSpeed, true);
    if (opened.boosterJump > 0) profile->itemData.UpdateBoosterJump(opened.boosterJump, true);
    if (opened.boosterFuel > 0) profile->itemData.UpdateBoosterFuel(opened.boosterFuel, true);
    if (opened.coin != 0) profile->UpdateCoin(opened.coin, "OpenBoxInHome", std::nullopt, true, true, true);
  }
  ResetBoxData(boxType, true);
  GameDataLinks::PushBoxUnlock(boxType);
  return opened;
}

void BoxData::SkipBox(int boxType) {
  if (GetBoxItemData(boxType, false) == nullptr) return;
  ResetBoxData(boxType, true);
  GameDataLinks::PushBoxUnlock(boxType);
}
