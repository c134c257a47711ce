/*
 * Checks the rules of the player's profile for cars, upgrades, skins, drivers, boosters and
 * statistics. A change can show in three places: the live profile in GameData::DATA, the text
 * stored in SecurePrefs, and the signals the fixture records. The tests compare these to tell
 * which calls save, which announce a change, and which refuse and leave things as they were.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DataTestSupport.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;

namespace {

class CarDataTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    GameData::Load();
    // Drops whatever was raised during loading, so a test counts only the signals it caused
    // itself.
    signals.clear();
  }
  CarData& Cars() { return GameData::DATA->carData; }
  // The profile as saved now.
  GameData Saved() {
    // Parses the stored text into a fresh object, so a change that was made in memory but not
    // saved is not seen. The result is a temporary at most call sites: a pointer taken from it is
    // valid only within that same expression.
    GameData saved;
    FromJsonText(SecurePrefs::GetString(GameData::PREF_DATA), saved);
    return saved;
  }
};

TEST_F(CarDataTest, BuyingAddsTheCarAtLevelZeroSelectsItAndTakesNoCoins) {
  GameData::DATA->coin = 10;
  // Car 0 is owned from the start, so buying it again is refused and announces nothing.
  EXPECT_FALSE(Cars().BuyCar(0, true));
  EXPECT_TRUE(Signals(GameDataSignal::CHANGE_CAR).empty());

  EXPECT_TRUE(Cars().BuyCar(2, true));
  EXPECT_EQ(GameData::DATA->coin, 10);
  EXPECT_EQ(Cars().selectedCarId, 2);
  const ItemCarData* car = Cars().GetItemCarData(2);
  ASSERT_NE(car, nullptr);
  for (auto type : {CarUpgradeType::ENGINE, CarUpgradeType::SUSPENSION, CarUpgradeType::TIRE, CarUpgradeType::FUEL}) {
    EXPECT_EQ(car->GetUpgrade(type), 0);
  }
  ASSERT_EQ(Signals(GameDataSignal::CHANGE_CAR).size(), 1u);
  EXPECT_EQ(Signals(GameDataSignal::CHANGE_CAR)[0].id, 2);
  EXPECT_EQ(Saved().carData.selectedCarId, 2);
  EXPECT_NE(Saved().carData.GetItemCarData(2), nullptr);

  // With false the car is added but no signal is raised, so the count stays at one. Together with
  // cars 0 and 2 that makes three owned cars.
  EXPECT_TRUE(Cars().BuyCar(1, false));
  EXPECT_EQ(Signals(GameDataSignal::CHANGE_CAR).size(), 1u);
  EXPECT_EQ(Cars().GetNum(), 3);
}

TEST_F(CarDataTest, ProfileEventsReachTheBusWithTheirIds) {
  // Only its address matters: the bus needs a unique key per listener and does not need a real
  // object.
  int listener = 0;
  std::vector<std::string> heard;
  EventManager::AddEvent(EventConst::CHANGE_CAR, &listener, [&heard](const BaseEvent& event) {
    heard.push_back("car " + std::to_string(dynamic_cast<const ChangeCarEvent&>(event).carId));
  });
  EventManager::AddEvent(EventConst::CHANGE_SKIN_CAR, &listener, [&heard](const BaseEvent& event) {
    const auto& skin = dynamic_cast<const ChangeSkinCarEvent&>(event);
    heard.push_back("skin " + std::to_string(skin.carId) + "/" + std::to_string(skin.skinId));
  });
  EventManager::AddEvent(EventConst::UPDATE_DATA, &listener, [&heard](const BaseEvent&) { heard.push_back("data"); });
  Cars().BuyCar(2, true);
  Cars().UnlockSkin(2, 1);
  Cars().GetItemCarData(2)->SelectedSkin(1);
  GameData::DATA->UpdateCoin(5, "Test", std::nullopt, false, false, true);
  // The registry is static and the handlers refer to the local list heard, so they have to be
  // removed before it goes out of scope.
  for (const char* name : {EventConst::CHANGE_CAR, EventConst::CHANGE_SKIN_CAR, EventConst::UPDATE_DATA}) {
    EventManager::RemoveEvent(name, &listener);
  }
  // Four calls give three entries, because unlocking a skin is silent and only putting it on is
  // announced.
  EXPECT_EQ(heard, (std::vector<std::string>{"car 2", "skin 2/1", "data"}));
}

TEST_F(CarDataTest, SelectingNeedsNoOwnershipAndSaves) {
  Cars().SelectedCar(2, false);
  EXPECT_EQ(Saved().carData.selectedCarId, 2);
  // The selected id may name a car that is not owned, so callers must be ready for null here.
  EXPECT_EQ(Cars().GetCurrentItemCarData(), nullptr);
  EXPECT_TRUE(Signals(GameDataSignal::CHANGE_CAR).empty());
  Cars().SelectedCar(0, true);
  EXPECT_EQ(Signals(GameDataSignal::CHANGE_CAR).size(), 1u);
}

TEST_F(CarDataTest, UnlockedMeansOwnedFreeOrVip) {
  // SmallConfig: 0 free, 1 and 2 priced, 3 free (disabled), 9 unknown.
  Cars().BuyCar(1, false);
  struct Case {
    int carId;
    bool unlocked;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {9, false}};
  // Car 3 counts as unlocked because it is free, although the player does not own it; car 1 is
  // priced and passes only because it was bought above.
  for (const auto& c : cases) EXPECT_EQ(Cars().IsUnlockCar(c.carId), c.unlocked) << c.carId;
}

TEST_F(CarDataTest, UpgradeRaisesBothLevelsUpToTheTopAndAnnouncesIt) {
  // Car 0's engine has 5 levels (0..4).
  Cars().UpgradeCar(0, CarUpgradeType::ENGINE);
  ItemCarData* car = Cars().GetItemCarData(0);
  EXPECT_EQ(car->engine, 1);
  EXPECT_EQ(car->engineSelected, 1);
  EXPECT_EQ(Saved().carData.GetItemCarData(0)->engine, 1);
  ASSERT_EQ(Signals(GameDataSignal::UPGRADE_CAR).size(), 1u);
  EXPECT_EQ(Signals(GameDataSignal::UPGRADE_CAR)[0].id, 0);
  EXPECT_EQ(Signals(GameDataSignal::SOUND_UPGRADE_CAR).size(), 1u);

  // From level 1, three of these five calls reach level 4 and the other two have no level left to
  // raise. It reaches the same car because 0 is the selected one.
  for (int i = 0; i < 5; ++i) Cars().UpgradeSelectedCar(CarUpgradeType::ENGINE);
  EXPECT_EQ(car->engine, 4);
  // Lowers only the raced level, which the player may set below the bought one.
  car->engineSelected = 1;
  Cars().UpgradeCar(0, CarUpgradeType::ENGINE);
  EXPECT_EQ(car->engine, 4);
  EXPECT_EQ(car->engineSelected, 4);  // at the top the raced level returns to the top

  signals.clear();
  Cars().UpgradeCar(2, CarUpgradeType::ENGINE);  // not owned
  EXPECT_TRUE(signals.empty());
  Cars().UpgradeCar(0, CarUpgradeType::COUNT);
  EXPECT_EQ(car->engine, 4);
  EXPECT_EQ(car->GetUpgrade(CarUpgradeType::COUNT), 0);
  car->SetUpgrade(static_cast<CarUpgradeType>(7), 9);
  car->SetSelectedUpgrade(CarUpgradeType::COUNT, 9);
  // Comparing the whole car as text shows that types outside the four real ones changed no stored
  // field at all.
  EXPECT_EQ(ToJsonText(*car), ToJsonText(*Saved().carData.GetItemCarData(0)));
}

TEST_F(CarDataTest, RacedLevelStepsBetweenZeroAndTheBoughtLevel) {
  const std::string before = SecurePrefs::GetString(GameData::PREF_DATA);
  // Bought and raced levels both start at 0, so there is no step in either direction, and car 2 is
  // not owned. A refused step must neither save nor announce.
  EXPECT_FALSE(Cars().ArrowDownUpgradeSelected(0, CarUpgradeType::TIRE));
  EXPECT_FALSE(Cars().ArrowUpUpgradeSelected(0, CarUpgradeType::TIRE));
  EXPECT_FALSE(Cars().ArrowUpUpgradeSelected(2, CarUpgradeType::TIRE));
  EXPECT_EQ(SecurePrefs::GetString(GameData::PREF_DATA), before);
  EXPECT_TRUE(signals.empty());

  ItemCarData* car = Cars().GetItemCarData(0);
  car->tire = 2;
  car->tireSelected = 2;
  EXPECT_FALSE(car->UpUpgradeAble(CarUpgradeType::TIRE));
  // The raced level goes from 2 to 1 to 0, the third step down is refused, and one step up brings
  // it to 1. Three steps succeeded, hence the three signals below.
  EXPECT_TRUE(Cars().ArrowDownUpgradeSelected(0, CarUpgradeType::TIRE));
  EXPECT_TRUE(Cars().ArrowDownUpgradeSelected(0, CarUpgradeType::TIRE));
  EXPECT_FALSE(Cars().ArrowDownUpgradeSelected(0, CarUpgradeType::TIRE));
  EXPECT_EQ(car->tireSelected, 0);
  EXPECT_TRUE(Cars().ArrowUpUpgradeSelected(0, CarUpgradeType::TIRE));
  EXPECT_EQ(Saved().carData.GetItemCarData(0)->tireSelected, 1);
  EXPECT_EQ(Signals(GameDataSignal::UPGRADE_CAR).size(), 3u);
}

TEST_F(CarDataTest, SkinsBaseAlwaysOwnedOthersBoughtThenPainted) {
  ItemCarData* car = Cars().GetItemCarData(0);
  EXPECT_TRUE(car->IsUnlockedSkin(0));
  EXPECT_FALSE(car->IsUnlockedSkin(2));
  // The list does not exist until the first purchase; skin 0 counts as owned without it.
  EXPECT_FALSE(car->listSkinUnlock.has_value());

  car->SelectedSkin(2);  // not owned: nothing
  EXPECT_EQ(car->selectedSkinId, 0);
  EXPECT_TRUE(signals.empty());

  Cars().UnlockSkin(0, 2);
  Cars().UnlockSkin(0, 2);
  // The first unlock creates the list with the base skin in it, then adds 2; the repeated unlock
  // adds nothing.
  EXPECT_EQ(car->listSkinUnlock, (std::vector<int>{0, 2}));
  EXPECT_TRUE(signals.empty());
  car->SelectedSkin(2);
  EXPECT_EQ(Cars().GetSkin(0), 2);
  // A car that is not owned reports the base skin.
  EXPECT_EQ(Cars().GetSkin(1), 0);
  ASSERT_EQ(Signals(GameDataSignal::CHANGE_SKIN_CAR).size(), 1u);
  EXPECT_EQ(Signals(GameDataSignal::CHANGE_SKIN_CAR)[0].skinId, 2);
  EXPECT_EQ(Saved().carData.GetItemCarData(0)->selectedSkinId, 2);

  Cars().UnlockSkin(1, 3);  // not owned: nothing
  EXPECT_EQ(Cars().GetItemCarData(1), nullptr);

  car->WatchedRewarded();
  car->WatchedRewarded();
  EXPECT_EQ(Saved().carData.GetItemCarData(0)->numRewardedWatched, 2);
  car->ResetRewardedWatched();
  EXPECT_EQ(Saved().carData.GetItemCarData(0)->numRewardedWatched, 0);
}

TEST_F(CarDataTest, SkinRewardGoesToTheSelectedCarOrTheHighestEligibleOne) {
  // Owned: 0, 1 and 2 (2 selected); car 1 already has skin 1.
  Cars().BuyCar(1, false);
  Cars().BuyCar(2, false);
  Cars().UnlockSkin(1, 1);
  struct Case {
    int selected, maxCar, skin;
    // No value means that no car can take the skin.
    std::optional<int> expected;
  } cases[] = {
      {2, 2, 1, 2},             // the selected car qualifies
      {2, 1, 1, 0},             // selected above the limit: walk from 1 down; car 1 has the skin
      {1, 2, 1, 2},             // selected car has it: walk from 2
      {1, 3, 1, 2},             // car 3 is free but not owned: skipped
      {0, 0, 0, std::nullopt},  // everyone owns skin 0
      {2, -1, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    // Written directly instead of through SelectedCar, since only the choice matters here and
    // nothing needs to be saved.
    Cars().selectedCarId = c.selected;
    // The selected car is taken if its id is within maxCar and it lacks the skin. Otherwise the
    // search goes down from maxCar to the first owned car without it, so a limit of -1 finds
    // nothing.
    auto reward = Cars().GetCarRewardAble(c.maxCar, c.skin);
    ASSERT_EQ(reward.has_value(), c.expected.has_value()) << c.selected << " " << c.maxCar;
    if (reward) {
      EXPECT_EQ(reward->carId, *c.expected) << c.selected << " " << c.maxCar;
      EXPECT_EQ(reward->skinId, c.skin);
    }
  }
  Cars().UnlockSkin(0, 1);
  Cars().UnlockSkin(2, 1);
  // Now all three owned cars have skin 1, so even a limit above every car id gives no reward.
  EXPECT_FALSE(Cars().GetCarRewardAble(9, 1).has_value());
}

TEST_F(CarDataTest, UpgradeLookupsReadTheOwnedLevels) {
  const CarConfig& config = *GameConfig::CONFIG->GetCarConfig(0);  // engine: 5 levels
  EXPECT_EQ(config.GetMaxUpgrade(CarUpgradeType::ENGINE), 4);
  EXPECT_EQ(config.GetMaxUpgrade(CarUpgradeType::COUNT), 0);
  // Valid levels are 0 to 4. Outside them, or for a type that does not exist, lookups give null
  // and prices give 0, so callers can ask for one level too many.
  EXPECT_EQ(config.GetUpgrade(CarUpgradeType::ENGINE, 5), nullptr);
  EXPECT_EQ(config.GetUpgrade(CarUpgradeType::ENGINE, -1), nullptr);
  EXPECT_EQ(config.GetUpgrade(CarUpgradeType::COUNT, 0), nullptr);
  EXPECT_EQ(config.GetPriceCoin(CarUpgradeType::ENGINE, 5), 0);
  EXPECT_EQ(config.GetPriceCoin(CarUpgradeType::ENGINE, 0), 0);
  EXPECT_EQ(config.GetPriceCoin(CarUpgradeType::ENGINE, 1), 4000);
  // That is 20000 coins for level 3, against 4000 for level 1.
  EXPECT_EQ(config.GetPriceCoin(CarUpgradeType::ENGINE, 3), 4000 + 4 * 4000);

  Cars().GetItemCarData(0)->engine = 2;
  // A car id of -1 stands for the selected car: here car 0 at level 2, and further down car 2,
  // which is not owned and gives null.
  auto current = config.GetCurrentUpgrade(CarUpgradeType::ENGINE, -1);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->upgrade, 2);
  EXPECT_EQ(config.GetNextUpgrade(CarUpgradeType::ENGINE, 0)->upgrade, 3);
  EXPECT_EQ(config.GetCurrentUpgradeValue(CarUpgradeType::ENGINE), 2000 + 2 * 100);
  Cars().GetItemCarData(0)->engine = 4;
  // Level 4 is the top, so there is no next upgrade to show.
  EXPECT_EQ(config.GetNextUpgrade(CarUpgradeType::ENGINE, 0), nullptr);

  Cars().selectedCarId = 2;  // not owned
  EXPECT_EQ(config.GetCurrentUpgrade(CarUpgradeType::ENGINE, -1), nullptr);
  EXPECT_EQ(config.GetCurrentUpgradeValue(CarUpgradeType::ENGINE), 0);
}

TEST_F(CarDataTest, DriversAreBoughtThenPutInTheCar) {
  CharacterData& drivers = GameData::DATA->characterData;
  drivers.SelectedCharacter(3);  // not owned
  EXPECT_EQ(drivers.selectedCharacterId, 0);
  EXPECT_TRUE(signals.empty());
  // Unlocking a driver also selects it, without raising CHANGE_CHARACTER: the single signal
  // counted below comes from going back to driver 0.
  drivers.UnlockCharacter(3);
  EXPECT_EQ(drivers.selectedCharacterId, 3);
  EXPECT_TRUE(Saved().characterData.IsUnlockedCharacter(3));
  drivers.UnlockCharacter(3);
  // The starting driver 0 and driver 3; the second unlock did not add another entry.
  EXPECT_EQ(drivers.dicCharacterData.size(), 2u);
  drivers.SelectedCharacter(0);
  ASSERT_EQ(Signals(GameDataSignal::CHANGE_CHARACTER).size(), 1u);
  EXPECT_EQ(Signals(GameDataSignal::CHANGE_CHARACTER)[0].id, 0);
  EXPECT_EQ(Saved().characterData.selectedCharacterId, 0);
}

TEST_F(CarDataTest, BoostersRefuseWhatTheStockCannotCover) {
  ItemData& items = GameData::DATA->itemData;
  const std::string before = SecurePrefs::GetString(GameData::PREF_DATA);
  // The stock is 0, so taking one is refused, and the true passed along triggers neither a save
  // nor a signal.
  EXPECT_FALSE(items.UpdateBoosterSpeed(-1, true));
  EXPECT_EQ(items.boosterSpeed, 0);
  EXPECT_EQ(SecurePrefs::GetString(GameData::PREF_DATA), before);
  EXPECT_TRUE(signals.empty());

  EXPECT_TRUE(items.UpdateBoosterJump(3, false));
  EXPECT_TRUE(items.UpdateBoosterJump(-2, true));
  EXPECT_EQ(items.boosterJump, 1);
  // With one left, taking two is refused as a whole and the stock is not cut to zero.
  EXPECT_FALSE(items.UpdateBoosterJump(-2, true));
  EXPECT_EQ(items.boosterJump, 1);
  EXPECT_TRUE(items.UpdateBoosterFuel(0, false));
  EXPECT_EQ(Saved().itemData.boosterJump, 1);
  // Only the accepted call that passed true announces itself; the refused one that also passed
  // true does not.
  EXPECT_EQ(Signals(GameDataSignal::UPDATE_DATA).size(), 1u);
}

TEST_F(CarDataTest, StatisticsNeverGoBelowZeroAndSaveOnlyWhenAsked) {
  StatData& stats = GameData::DATA->statData;
  stats.UpdateNumFlip(3, false);
  stats.UpdateNumFlip(-5, false);
  // 3 - 5 would be -2. Unlike the boosters, a statistic takes the change and stops at zero.
  EXPECT_EQ(stats.numFlip, 0);
  stats.UpdateAirTime(-1.0f, false);
  EXPECT_EQ(stats.airTime, 0.0f);
  // No profile has been stored so far: neither loading it in SetUp nor the calls with false write
  // anything.
  EXPECT_FALSE(SecurePrefs::HasKey(GameData::PREF_DATA));
  stats.UpdateAirTime(2.5f, true);
  EXPECT_FLOAT_EQ(Saved().statData.airTime, 2.5f);
  stats.UpdateCupStatData(1, 0.5f, 4, 5, 6);
  EXPECT_EQ(stats.numFlip, 1);
  EXPECT_EQ(stats.goldMedal, 4);
  EXPECT_EQ(stats.bronzeMedal, 6);
  // Another 0.5 of air time was passed, but the stored value is still 2.5: this update changes the
  // live profile and leaves saving to the caller.
  EXPECT_FLOAT_EQ(Saved().statData.airTime, 2.5f);
}

}  // namespace
