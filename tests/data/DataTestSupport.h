/*
 * Puts the static records into a known state before a record test and clears them afterwards. The
 * small catalogue is built in memory and published through GameConfig::Use, so lookups see four
 * cars and no boxes, drivers, daily rewards or adventure maps. Signals sent during a test land in
 * one vector, which Signals filters by kind. Set-up runs the storage fixture first and tear-down
 * runs it last, so the records are dropped while the storage set-up still stands.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "modes/BoxData.h"
#include "modes/DailyCupData.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "modes/MissionData.h"
#include "modes/PiggyData.h"
#include "platform/WallClock.h"

namespace data_test {

// 2024-03-05 09:37:00 UTC.
constexpr int64_t FIXED_NOW_MS = 1709631420000LL;

// A small catalogue: car 0 free, car 1 for 1000, car 2 for 5000, car 3 free but disabled.
inline std::shared_ptr<GameConfig> SmallConfig() {
  auto config = std::make_shared<GameConfig>();
  config->listCarConfig.clear();
  const int prices[] = {0, 1000, 5000, 0};
  for (int id = 0; id < 4; ++id) {
    CarConfig car;
    car.id = id;
    car.name = "Car" + std::to_string(id);
    car.priceCoin = prices[id];
    // Car 3 costs nothing yet is disabled, so a test can tell a free car from one that may be
    // used.
    car.enable = id != 3;
    car.upgradeEngine.maxUpgrade = 5;
    car.upgradeSuspension.maxUpgrade = 3;
    config->listCarConfig.push_back(car);
  }
  config->listBoxConfig.clear();
  config->listCharacterConfig.clear();
  config->listDailyRewardConfig.clear();
  config->levelAdventureConfig.listLevelAdventureItemConfig.clear();
  return config;
}

// Every record test: a fresh save file, the log captured, a pinned clock, signals recorded and
// the static records back to their start state.
class DataFixture : public storage_test::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    Constant::Reset();
    Common::Reset();
    WallClock::SetFixed(FIXED_NOW_MS);
    GameDataLinks::SetListener([this](const GameDataSignal& signal) { signals.push_back(signal); });
    GameConfig::Use(SmallConfig(), "test config");
    // Drops lines logged while setting up, so a test counts errors from zero.
    log->errors.clear();
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture is destroyed.
    GameDataLinks::SetListener(nullptr);
    GameData::DATA.reset();
    LevelData::DATA.reset();
    LevelAdventureData::DATA.reset();
    DailyCupData::DATA.reset();
    BoxData::DATA.reset();
    MissionData::DATA.reset();
    PiggyData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    WallClock::Reset();
    Constant::Reset();
    Common::Reset();
    StorageFixture::TearDown();
  }

  // Signals of one kind, in order.
  std::vector<GameDataSignal> Signals(GameDataSignal::Kind kind) const {
    std::vector<GameDataSignal> found;
    for (const auto& signal : signals) {
      if (signal.kind == kind) found.push_back(signal);
    }
    return found;
  }

  std::vector<GameDataSignal> signals;
};

}  // namespace data_test
