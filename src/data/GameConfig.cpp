/*
 * Turns configuration text into a GameConfig and publishes it as the shared CONFIG. Init picks the
 * text from the package reader, then the built-in resource, then falls back to code defaults;
 * FromText parses it and empties the lists it leaves out; Use builds the lookups and swaps the
 * pointer. Cars, boxes and drivers are found through maps from id to list position, while daily
 * rewards and shop items are found by scanning. The maps hold positions, so Index has to run again
 * after one of those lists changes.
 */
#include "data/GameConfig.h"

#include <algorithm>
#include <utility>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "data/GameData.h"
#include "platform/Resources.h"

std::shared_ptr<GameConfig> GameConfig::CONFIG = std::make_shared<GameConfig>();

namespace {

// Holds an empty function until SetPackageReader is called; Init tests for that before calling it.
GameConfig::PackageReader& Reader() {
  static GameConfig::PackageReader reader;
  return reader;
}

template <class List>
void ClearWhenMissing(const Json& object, const char* key, List& list, const std::string& label,
                      std::vector<std::string>& missing) {
  // Only the presence of the key counts: a key with a null or wrongly typed value is left to
  // FromJson. A parent that is not an object counts as lacking the key.
  if (object.is_object() && object.contains(key)) return;
  list.clear();
  missing.push_back(label);
}

template <class Item>
void IndexList(const std::vector<Item>& list, int Item::*key, std::map<int, size_t>& index, const std::string& source,
               const char* what) {
  index.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    const int id = list[i].*key;
    // emplace leaves an existing entry alone, which is how the first one wins: ids 3, 7, 3 give 3
    // -> 0 and 7 -> 1, and the third item is logged.
    if (!index.emplace(id, i).second) {
      AppUtils::LogError(source + ": " + what + " " + std::to_string(id) + " is listed twice; the first entry is used");
    }
  }
}

template <class Item>
const Item* Lookup(const std::vector<Item>& list, const std::map<int, size_t>& index, int key) {
  auto found = index.find(key);
  // The size check covers a list that was shortened after indexing. The returned pointer points
  // into the list, so it lasts only as long as that list is unchanged and its GameConfig is alive.
  if (found == index.end() || found->second >= list.size()) return nullptr;
  return &list[found->second];
}

}  // namespace

// These placeholder entries are not indexed here, so GetCarConfig, GetBoxConfig and
// GetCharacterConfig return null until Index runs.
GameConfig::GameConfig() : listCarConfig(10), listBoxConfig(2), listCharacterConfig(5), listDailyRewardConfig(7) {}

void GameConfig::SetPackageReader(PackageReader reader) { Reader() = std::move(reader); }

// The result is not indexed yet; it has to go through Use, or have Index called, before lookups by
// id work.
std::shared_ptr<GameConfig> GameConfig::FromText(const std::string& text, const std::string& source) {
  Json json;
  std::string error;
  if (!ParseJson(text, json, &error)) {
    AppUtils::LogError(source + " is not readable JSON (" + error + "); not used");
    return nullptr;
  }
  if (!json.is_object()) {
    AppUtils::LogError(source + " is not a JSON object (found " + json.type_name() + "); not used");
    return nullptr;
  }
  auto config = std::make_shared<GameConfig>();
  std::string issue;
  if (!FromJson(json, *config, &issue)) AppUtils::LogError(source + ": " + issue + "; that value keeps its default");

  // The constructors' empty slots are for code-made records; a list the text leaves out is none.
  std::vector<std::string> missing;
  ClearWhenMissing(json, "listCarConfig", config->listCarConfig, "listCarConfig", missing);
  ClearWhenMissing(json, "listShopItem", config->listShopItem, "listShopItem", missing);
  ClearWhenMissing(json, "listBoxConfig", config->listBoxConfig, "listBoxConfig", missing);
  ClearWhenMissing(json, "listCharacterConfig", config->listCharacterConfig, "listCharacterConfig", missing);
  ClearWhenMissing(json, "listDailyRewardConfig", config->listDailyRewardConfig, "listDailyRewardConfig", missing);
  // Declared outside the lambda because child returns a reference to it, which must stay valid
  // after the call.
  const Json empty = Json::object();
  // An absent section yields the empty object, so the list inside it is reported and cleared like
  // one missing from a section that is there.
  auto child = [&json, &empty](const char* key) -> const Json& {
    auto found = json.find(key);
    return found != json.end() ? *found : empty;
  };
  ClearWhenMissing(child("missionConfig"), "listMission", config->missionConfig.listMission,
                   "missionConfig.listMission", missing);
  ClearWhenMissing(child("levelAdventureConfig"), "listLevelAdventureItemConfig",
                   config->levelAdventureConfig.listLevelAdventureItemConfig,
                   "levelAdventureConfig.listLevelAdventureItemConfig", missing);
  const Json& cars = child("listCarConfig");
  // Indexing by number works only on a JSON array; on another type such as an object the library
  // throws.
  if (cars.is_array()) {
    // Bounded by both sizes because cars[i] and listCarConfig[i] are read side by side and must
    // both exist.
    for (size_t i = 0; i < cars.size() && i < config->listCarConfig.size(); ++i) {
      ClearWhenMissing(cars[i], "skins", config->listCarConfig[i].skins,
                       "listCarConfig[" + std::to_string(i) + "].skins", missing);
    }
  }
  if (!missing.empty()) {
    std::string names;
    for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
    AppUtils::LogError(source + " has no " + names + "; taken as empty");
  }
  return config;
}

void GameConfig::Use(std::shared_ptr<GameConfig> config, const std::string& source) {
  if (!config) return;
  // Indexed before it is published, so code reading CONFIG does not meet new lists with empty
  // maps. A null config returns above and leaves the current one in place.
  config->Index(source);
  CONFIG = std::move(config);
}

void GameConfig::Init() {
  std::shared_ptr<GameConfig> loaded;
  std::string source;
  // Calling an empty std::function throws, so the reader is tested first.
  if (Constant::USE_ASSET_BUNDLE && Reader()) {
    std::optional<std::string> text;
    try {
      // An exception, an absent text and a text FromText rejects all leave loaded null, which
      // leads to the built-in resource.
      text = Reader()("gameconfig", "GameConfig");
    } catch (const std::exception& e) {
      AppUtils::LogError(std::string("GameConfig: reading the package gameconfig failed: ") + e.what());
    }
    if (text) {
      source = "GameConfig (package gameconfig)";
      loaded = FromText(*text, source);
    }
  }
  if (!loaded) {
    source = "GameConfig (built-in)";
    auto text = Resources::LoadText("GameConfig");
    if (text) {
      loaded = FromText(*text, source);
    } else {
      AppUtils::LogError("GameConfig: the built-in resource GameConfig is missing");
    }
  }
  // Last resort: scalar settings keep their code defaults, but the placeholder entries are removed
  // so that Index does not take them for real cars, boxes and drivers. The empty car list also
  // makes GameData::FitToConfig leave the profile alone.
  if (!loaded) {
    source = "GameConfig (code defaults)";
    loaded = std::make_shared<GameConfig>();
    loaded->listCarConfig.clear();
    loaded->listBoxConfig.clear();
    loaded->listCharacterConfig.clear();
    loaded->listDailyRewardConfig.clear();
    loaded->levelAdventureConfig.listLevelAdventureItemConfig.clear();
  }
  Use(std::move(loaded), source);
}

void GameConfig::Index(const std::string& source) {
  IndexList(listCarConfig, &CarConfig::id, dicCarConfig, source, "car id");
  IndexList(listBoxConfig, &BoxConfig::type, dicBoxConfig, source, "box type");
  IndexList(listCharacterConfig, &CharacterConfig::id, dicCharacterConfig, source, "driver id");
  levelAdventureConfig.Init(source);
}

const CarConfig* GameConfig::GetCarConfig(int carId) const { return Lookup(listCarConfig, dicCarConfig, carId); }

const CarConfig* GameConfig::GetCurrentCarConfig() const {
  if (!GameData::DATA) return nullptr;
  return GetCarConfig(GameData::DATA->carData.selectedCarId);
}

int GameConfig::GetNumCar() const {
  int count = 0;
  // Counting through the map counts a repeated id once, by its first entry: enabled cars with ids
  // 3, 7 and 3 give 2.
  for (const auto& [id, index] : dicCarConfig) {
    if (index < listCarConfig.size() && listCarConfig[index].enable) ++count;
  }
  return count;
}

const BoxConfig* GameConfig::GetBoxConfig(int boxType) const { return Lookup(listBoxConfig, dicBoxConfig, boxType); }

const CharacterConfig* GameConfig::GetCharacterConfig(int characterId) const {
  return Lookup(listCharacterConfig, dicCharacterConfig, characterId);
}

const DailyRewardConfig* GameConfig::GetDailyRewardItemConfig(int day) const {
  auto found = std::find_if(listDailyRewardConfig.begin(), listDailyRewardConfig.end(),
                            [day](const DailyRewardConfig& reward) { return reward.day == day; });
  return found != listDailyRewardConfig.end() ? &*found : nullptr;
}

const ShopItemInfo* GameConfig::GetShopItem(const std::string& productId) const {
  auto found = std::find_if(listShopItem.begin(), listShopItem.end(),
                            [&productId](const ShopItemInfo& item) { return item.productId == productId; });
  return found != listShopItem.end() ? &*found : nullptr;
}

std::vector<int64_t> GameConfig::GetCoinBonusFinishLevel(int level) const {
  std::vector<int64_t> bonus;
  bonus.reserve(coinBonusFinishRoundLevel1.size());
  for (size_t i = 0; i < coinBonusFinishRoundLevel1.size(); ++i) {
    // A shorter growth list grows the remaining ranks by nothing.
    const int64_t step = i < dCoinBonusFinishRound.size() ? dCoinBonusFinishRound[i] : 0;
    // With the default lists, level 3 adds two steps: 2000 + 2 * 200 = 2400, 1000 + 2 * 150 = 1300
    // and 500 + 2 * 100 = 700. The cast makes the multiplication 64-bit.
    bonus.push_back(coinBonusFinishRoundLevel1[i] + static_cast<int64_t>(level - 1) * step);
  }
  return bonus;
}

int64_t GameConfig::GetMyCoinBonus(int level, int rank) const {
  // The test for rank below 1 comes first, so a negative rank never reaches the unsigned cast,
  // where it would become huge. With the default lists, level 3 pays 1300 for rank 2 and 0 for
  // rank 4.
  if (rank < 1 || static_cast<size_t>(rank) > coinBonusFinishRoundLevel1.size()) return 0;
  return GetCoinBonusFinishLevel(level)[static_cast<size_t>(rank - 1)];
}
