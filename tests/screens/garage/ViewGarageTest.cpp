/*
 * Drives the garage screen the way a player uses it: scrolling cars, buying them, upgrading parts,
 * choosing paints and drivers, and starting a race. The fixture opens storage in a temporary
 * folder, fills the static configuration and profile objects, then builds the garage over them.
 * Tests change the profile, press a button and read back both the profile and the labels. Since
 * the views read those statics, a field written directly shows up after the matching Display call.
 * Many cases sit one coin or gem on either side of a price, or press twice in a frame to prove a
 * single charge.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../platform/storage/StorageTestSupport.h"
#include "../../services/FakeAdProvider.h"
#include "../DialogTestSupport.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/DailyCupData.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelData.h"
#include "platform/Scene.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/GameController.h"
#include "screens/dialogs/DialogUpgradeCar.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ItemCar.h"
#include "screens/garage/ItemCarUpgrade.h"
#include "screens/garage/ItemCharacterSelect.h"
#include "screens/garage/ItemSkinSelect.h"
#include "screens/garage/ViewGarage.h"
#include "screens/garage/ViewPaintCar.h"
#include "screens/garage/ViewSelectCharacter.h"
#include "screens/widgets/BaseButton.h"
#include "services/AdsManager.h"
#include "vehicle/Car.h"

namespace {
using screens_test::BuildDialogScene;
using screens_test::OpenView;
using screens_test::ScreenFixture;

// The shipped configuration, a fresh profile in its own save folder, the garage built under a
// scene canvas and shown for a cup race.
class ViewGarageTest : public ScreenFixture {
 protected:
  // Order matters here: the folder is set before storage opens on it, and the configuration,
  // profile and mode records are in place before ViewGarage::Create builds the view that reads
  // them.
  void SetUp() override {
    ScreenFixture::SetUp();
    DataDir::Set(dir.Path());
    ASSERT_TRUE(Storage::Open(dir.Path()));
    GameConfig::Init();
    RemoteConfig::CONFIG = std::make_shared<RemoteConfig>();
    GameData::DATA = std::make_shared<GameData>();
    LevelData::DATA = std::make_shared<LevelData>();
    DailyCupData::DATA = std::make_shared<DailyCupData>();
    Common::Reset();
    Common::mode = GameMode::CUP;
    Common::currentLevel = 3;
    Common::currentLevelName = "Level 3";
    // A static flag, so a value left by an earlier test would still be in force here.
    ItemCarUpgrade::showCircleTouch = false;
    ui = BuildDialogScene(0);
    garage = ViewGarage::Create(ui.allView);
    // The hide action counts its runs in hidden, which lets a test tell one hide from two.
    garage->Show([this] { ++hidden; });
    Frames(2);
  }
  // The fake adverts are uninstalled before their last reference goes, and the scene is torn down
  // before the records its views read are dropped. The records become null, while the two
  // configurations are replaced by default objects, so code that reads CONFIG afterwards still
  // finds one.
  void TearDown() override {
    services_test::FakeAds::Uninstall();
    ads.reset();
    ScreenFixture::TearDown();
    GameData::DATA.reset();
    LevelData::DATA.reset();
    DailyCupData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    RemoteConfig::CONFIG = std::make_shared<RemoteConfig>();
    Common::Reset();
    Storage::Close();
    DataDir::Set("");
  }

  GameData& Profile() { return *GameData::DATA; }
  const CarConfig& Config(int carId) { return *GameConfig::CONFIG->GetCarConfig(carId); }
  // The frame after the snap lets the garage react before the test reads it. The tests use the
  // same number as carousel index and as car id, so they count on cars 0, 1 and 2 standing in that
  // order.
  void ScrollTo(int index) {
    garage->rect->SnapTo(index, false, true);
    Frames(1);
  }
  // Presses as a player would: a hidden button takes no press.
  static void Press(BaseButton* button) {
    ASSERT_NE(button, nullptr);
    if (button->gameObject()->activeInHierarchy()) button->Click();
  }
  static bool Shown(const BaseButton* button) { return button && button->gameObject()->activeInHierarchy(); }
  static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
  // Looks the row up by the enum's number, so the array must keep the order of CarUpgradeType:
  // engine 0, suspension 1, tire 2, fuel 3. A value outside that range would read past the array.
  ItemCarUpgrade* Row(CarUpgradeType type) {
    ItemCarUpgrade* rows[4] = {garage->itemCarUpgradeEngine, garage->itemCarUpgradeSuspension,
                               garage->itemCarUpgradeTire, garage->itemCarUpgradeFuel};
    return rows[static_cast<int>(type)];
  }
  // Closes the prompts a test opened (they cover the screen).
  void CloseDialogs() {
    // Names that are not open are skipped, so a test can call this whichever prompt came up. It
    // removes one dialog of each kind per call.
    for (const char* view : {"DialogGetReward", "DialogConfirmOpenShop", "DialogUpgradeCar"})
      if (GameObject* o = OpenView(view)) GameObject::DestroyImmediate(o);
    Frames(1);
  }
  // Gives null while the dialog is not open, which is why callers assert on the result before
  // using it.
  DialogUpgradeCar* Details() {
    GameObject* o = OpenView(DialogUpgradeCar::TYPE_NAME);
    return o ? o->GetComponent<DialogUpgradeCar>() : nullptr;
  }

  storage_test::TempDir dir;
  SceneCanvas ui;
  ViewGarage* garage = nullptr;
  int hidden = 0;
  // Stays null in the other tests, and the check that no advert start is offered without a
  // provider rests on that.
  std::shared_ptr<services_test::FakeAds> ads;  // installed by the advert tests
};

TEST_F(ViewGarageTest, ShowsEveryEnabledCarStartingAtTheSelectedOneAndTheBackButtonHidesOnce) {
  // Counted from the configuration, so enabling another car in the table does not break the test.
  // More than one is required because the second tile is read below.
  int enabled = 0;
  for (const CarConfig& c : GameConfig::CONFIG->listCarConfig) enabled += c.enable ? 1 : 0;
  ASSERT_GT(enabled, 1);
  EXPECT_EQ(static_cast<int>(garage->listItemCar.size()), enabled);
  EXPECT_EQ(garage->carIdScrolled, 0);
  EXPECT_EQ(garage->textLevelName->text, "Level 3");
  EXPECT_EQ(garage->textCarName->text, "DUNE BUGGY");
  EXPECT_TRUE(garage->listItemCar[0]->currentCar) << "the carousel shows the real car";
  EXPECT_FALSE(Shown(garage->listItemCar[0]->lockBadge));
  EXPECT_TRUE(Shown(garage->listItemCar[1]->lockBadge));
  Tap(garage->btnBack->gameObject());
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(RectTransform::Of(garage->gameObject())->AnchoredPosition().y, ViewGarage::HIDDEN_Y);
  // The back button has already hidden the garage and used up the action, so this second hide must
  // leave the count at 1.
  garage->Hide();
  EXPECT_EQ(hidden, 1) << "the hide action is forgotten once it ran";
}

TEST_F(ViewGarageTest, ScrollingToACarNotOwnedShowsItsBuyAreaAndKeepsTheSelectedCar) {
  ScrollTo(1);
  EXPECT_EQ(garage->carIdScrolled, 1);
  // Scrolling selects a car when it is owned and merely previews it otherwise. The owned half is
  // covered by the race start test below.
  EXPECT_EQ(Profile().carData.selectedCarId, 0);
  EXPECT_TRUE(Shown(garage->viewBuy));
  EXPECT_FALSE(Shown(garage->viewUpgrade));
  EXPECT_EQ(garage->textCarName->text, "RANCH PICKUP");
  ScrollTo(0);
  EXPECT_FALSE(Shown(garage->viewBuy));
  EXPECT_TRUE(Shown(garage->viewUpgrade));
}

TEST_F(ViewGarageTest, BuyingACarPaysItsPriceOnlyWhenTheCoinsReach) {
  const int64_t price = Config(1).priceCoin;
  // The purses sit around the price. With a price of 100 they would be 107, 100 and 99: the first
  // two buy and leave 7 and 0, the last keeps its 99 and gets the shop prompt.
  struct Case {
    const char* name;
    int64_t coins;
    bool bought;
  } cases[] = {{"enough", price + 7, true}, {"exactly", price, true}, {"one short", price - 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile().coin = c.coins;
    // Fresh car data takes away the car bought in the previous case. Without it the second case
    // would start with car 1 owned and nothing to buy.
    Profile().carData = CarData();
    ScrollTo(1);
    Tap(garage->btnBuyCar->gameObject());
    Seconds(0.3f);
    EXPECT_EQ(Profile().coin, c.bought ? c.coins - price : c.coins);
    EXPECT_EQ(Profile().carData.GetItemCarData(1) != nullptr, c.bought);
    EXPECT_EQ(Profile().carData.selectedCarId, c.bought ? 1 : 0);
    EXPECT_EQ(OpenView("DialogGetReward") != nullptr, c.bought);
    EXPECT_EQ(OpenView("DialogConfirmOpenShop") != nullptr, !c.bought) << "too poor: the shop prompt";
    if (c.bought) {
      EXPECT_FALSE(Shown(garage->viewBuy));
      EXPECT_TRUE(Shown(garage->viewUpgrade));
      EXPECT_FALSE(Shown(garage->listItemCar[1]->lockBadge));
    }
    // A prompt left open would be found by the OpenView checks of the next case and would cover
    // the button it taps.
    CloseDialogs();
  }
}

TEST_F(ViewGarageTest, TwoPressesInOneFrameChargeOnce) {
  Profile().coin = 1000000;
  // A car.
  ScrollTo(1);
  // No frame runs between the two clicks, so the second reaches the button before the screen has
  // moved on. There are coins enough for a second charge, so a missing guard would show in the
  // balance.
  garage->btnBuyCar->Click();
  garage->btnBuyCar->Click();
  EXPECT_EQ(Profile().coin, 1000000 - Config(1).priceCoin);
  // An upgrade: one level for one price in the frame, the next frame another.
  const int64_t afterCar = Profile().coin;
  Frames(1);
  ItemCarUpgrade* engineRow = Row(CarUpgradeType::ENGINE);
  // The first two clicks share a frame and raise the engine from 0 to 1 once. After the next frame
  // the button takes presses again and the third click reaches level 2.
  engineRow->btnUpgrade->Click();
  engineRow->btnUpgrade->Click();
  const ItemCarData& car = *Profile().carData.GetItemCarData(1);
  EXPECT_EQ(car.engine, 1);
  // The price is looked up by the level being reached, so going from 0 to 1 costs entry 1.
  EXPECT_EQ(Profile().coin, afterCar - Config(1).GetPriceCoin(CarUpgradeType::ENGINE, 1));
  Frames(1);
  engineRow->btnUpgrade->Click();
  EXPECT_EQ(car.engine, 2);
}

TEST_F(ViewGarageTest, AnUpgradeChargesTheTablePriceRaisesBothLevelsAndStopsAtTheTop) {
  // Has to cover the full tables of all four parts, since one balance runs through the whole loop.
  Profile().coin = 100000000;
  for (int t = 0; t < 4; ++t) {
    const auto type = static_cast<CarUpgradeType>(t);
    SCOPED_TRACE(CarUpgradeTypeName(type));
    ItemCarUpgrade* row = Row(type);
    // A reference into the profile's own record, so later reads see what the clicks changed
    // without fetching it again.
    const ItemCarData& car = *Profile().carData.GetItemCarData(0);
    const int top = Config(0).GetMaxUpgrade(type);
    // Guards the loop below: with a top of zero it would run no step and the charging checks would
    // pass without testing anything.
    ASSERT_GT(top, 1);
    for (int level = 0; level < top; ++level) {
      ASSERT_TRUE(Shown(row->btnUpgrade)) << "level " << level;
      EXPECT_EQ(row->textPriceCoin->text.empty(), false);
      const int64_t before = Profile().coin;
      row->btnUpgrade->Click();
      Frames(1);
      // Stored levels count from 0 and the label is one higher. At level 0 a click pays price
      // entry 1, stores 1 as both bought and selected level, and the row then reads 2.
      EXPECT_EQ(Profile().coin, before - Config(0).GetPriceCoin(type, level + 1));
      EXPECT_EQ(car.GetUpgrade(type), level + 1);
      EXPECT_EQ(car.GetSelectedUpgrade(type), level + 1);
      EXPECT_EQ(row->textUpgradeSelected->text, std::to_string(level + 2));
    }
    EXPECT_FALSE(Shown(row->btnUpgrade));
    EXPECT_TRUE(Shown(row->btnMax));
    const int64_t atTop = Profile().coin;
    // The button is hidden at the top, so the handler is called directly to prove that it refuses
    // by itself and does not depend on the hidden button.
    row->OnUpgradeClick();
    EXPECT_EQ(Profile().coin, atTop);
    EXPECT_EQ(car.GetUpgrade(type), top);
  }
}

TEST_F(ViewGarageTest, TooPoorForAnUpgradeOpensItsDetailsWhoseUpgradeOffersTheShop) {
  Profile().coin = 10;
  // With too few coins the row does not sell. It opens the details dialog, and pressing upgrade
  // there leads on to the shop prompt, so the two steps are checked one after the other.
  Row(CarUpgradeType::TIRE)->btnUpgrade->Click();
  Seconds(0.3f);
  DialogUpgradeCar* details = Details();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->textTitle->text, "TIRE");
  // The tire shows a single property, so the second info block has nothing to hold.
  EXPECT_FALSE(Shown(details->viewInfo2));
  EXPECT_EQ(details->textInfo1->text, "FRICTION");
  Tap(details->btnUpgrade->gameObject());
  Seconds(0.3f);
  EXPECT_NE(OpenView("DialogConfirmOpenShop"), nullptr);
  EXPECT_EQ(Profile().coin, 10);
  EXPECT_EQ(Profile().carData.GetItemCarData(0)->tire, 0);
}

TEST_F(ViewGarageTest, TheRacedLevelStepsWithinZeroAndTheBoughtLevel) {
  ItemCarData& car = *Profile().carData.GetItemCarData(0);
  // Bought and raced level are separate fields. Both are set so that the car starts at its highest
  // owned level, where stepping up is impossible.
  car.engine = car.engineSelected = 2;
  // Writing the fields directly tells the screen nothing, so the row is redrawn by hand.
  garage->DisplayCarInfo(0);
  ItemCarUpgrade* row = Row(CarUpgradeType::ENGINE);
  EXPECT_FALSE(Shown(row->btnUp));
  Tap(row->btnInfo->gameObject());
  Seconds(0.3f);
  DialogUpgradeCar* details = Details();
  ASSERT_NE(details, nullptr);
  // The stored level 2 is shown as 3, because labels start at 1.
  EXPECT_EQ(details->textLevel->text, "Lv.3");
  EXPECT_FALSE(details->btnUp->isEnable);
  std::vector<int> seen;
  // Four presses meet two possible steps: the raced level goes from 2 to 1 to 0, and the last two
  // presses must leave it at 0.
  for (int i = 0; i < 4; ++i) {
    Tap(details->btnDown->gameObject());
    seen.push_back(car.engineSelected);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_FALSE(details->btnDown->isEnable);
  EXPECT_EQ(car.engine, 2) << "stepping never changes what was bought";
  EXPECT_TRUE(Shown(row->btnUp)) << "the row leads back up";
  EXPECT_FALSE(Shown(row->btnUpgrade)) << "no upgrade while racing below the bought level";
  seen.clear();
  // The way back mirrors this: from 0 to 1 to 2, then it stays, because the bought level 2 is the
  // upper bound.
  for (int i = 0; i < 4; ++i) {
    Tap(details->btnUp->gameObject());
    seen.push_back(car.engineSelected);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 2}));
  // Racing at the bought level again is what brings the upgrade button back to the row.
  EXPECT_TRUE(Shown(row->btnUpgrade));
}

TEST_F(ViewGarageTest, AnExpensiveLevelTakesSeveralAdvertsAndTheLastOneUpgrades) {
  ads = std::make_shared<services_test::FakeAds>();
  // At 500 coins an advert, the plain quotient for a price of 1,000 is 2, yet the dialog asks for
  // three. Keep that extra one in mind when changing either number.
  RemoteConfig::CONFIG->maxCoinEachRewadedUpgradeCar = 500;
  RemoteConfig::CONFIG->maxUpgradeToFreeUpgradeCar = 8;
  // Engine level 1 of the buggy costs 1,000 in the shipped table: three adverts.
  ASSERT_EQ(Config(0).GetPriceCoin(CarUpgradeType::ENGINE, 1), 1000);
  IDialogUpgradeCar(Profile().carData.GetItemCarData(0), &Config(0), CarUpgradeType::ENGINE).Show();
  Seconds(0.3f);
  DialogUpgradeCar* details = Details();
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(Shown(details->btnUpgradeWatchRewarded));
  // Takes the label before the first advert and after each one. The last entry is read once the
  // upgrade has happened, so it no longer belongs to this count and is not compared.
  std::vector<std::string> counter{details->textNumRewaded->text};
  for (int i = 0; i < 3; ++i) {
    Tap(details->btnUpgradeWatchRewarded->gameObject());
    counter.push_back(details->textNumRewaded->text);
  }
  EXPECT_EQ(counter[0], "0/3");
  EXPECT_EQ(counter[1], "1/3");
  EXPECT_EQ(counter[2], "2/3");
  const ItemCarData& car = *Profile().carData.GetItemCarData(0);
  EXPECT_EQ(car.engine, 1);
  // The watched count goes back to zero with the upgrade, so adverts seen for one level do not
  // carry over to the next.
  EXPECT_EQ(car.numRewardedWatched, 0);
  EXPECT_EQ(ads->provider->shows, 3);
  // Without an advert to watch the offer is not there.
  ads->SetRewardedReady(false);
  // The dialog is redrawn by hand so that it picks up the changed advert state.
  details->DisplayInfo();
  EXPECT_FALSE(Shown(details->btnUpgradeWatchRewarded));
}

TEST_F(ViewGarageTest, ACheapLevelNeedsOneAdvertAndTheTopHidesBothUpgradeButtons) {
  ads = std::make_shared<services_test::FakeAds>();
  // The limit is set high enough for a single advert to pay for the level. The button then carries
  // a plain word in place of a counter such as 0/3.
  RemoteConfig::CONFIG->maxCoinEachRewadedUpgradeCar = 5000;
  IDialogUpgradeCar(Profile().carData.GetItemCarData(0), &Config(0), CarUpgradeType::FUEL).Show();
  Seconds(0.3f);
  DialogUpgradeCar* details = Details();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->textNumRewaded->text, "UPGRADE");
  ItemCarData& car = *Profile().carData.GetItemCarData(0);
  // Jumps straight to the top instead of buying every level. The selected level is raised along
  // with it so that the two stay equal.
  car.fuel = car.fuelSelected = Config(0).GetMaxUpgrade(CarUpgradeType::FUEL);
  details->DisplayInfo();
  EXPECT_FALSE(Shown(details->btnUpgrade));
  EXPECT_FALSE(Shown(details->btnUpgradeWatchRewarded));
}

TEST_F(ViewGarageTest, TheFreeDoubleCoinStartIsOfferedAtOneProgressStepOnly) {
  const int step = GameConfig::CONFIG->levelToShowDialogDoubleCoin;
  // Values on both sides of the one that counts. If the configured step were 5 they would be 3, 4,
  // 5 and 8, and the free start would appear for 4 alone.
  for (int unlocked : {step - 2, step - 1, step, step + 3}) {
    SCOPED_TRACE(unlocked);
    LevelData::DATA->lastLevelUnlock = unlocked;
    garage->DisplayUpgradeView(0);
    EXPECT_EQ(Shown(garage->btnPlayX2CoinFree), unlocked == step - 1);
    EXPECT_FALSE(Shown(garage->btnPlayX2Coin)) << "no advert provider: no advert start";
    EXPECT_TRUE(Shown(garage->btnPlay));
  }
  // With the fake provider installed, the advert start that was hidden in the loop appears at the
  // same progress.
  ads = std::make_shared<services_test::FakeAds>();
  LevelData::DATA->lastLevelUnlock = step;
  garage->DisplayUpgradeView(0);
  EXPECT_TRUE(Shown(garage->btnPlayX2Coin));
}

TEST_F(ViewGarageTest, ARaceStartedFromTheGarageCarriesTheModeLevelAndChosenCar) {
  Profile().carData.BuyCar(2, false);
  // Car 0 is selected again after the purchase, so the later selection of car 2 can come from
  // nothing but the scroll.
  Profile().carData.SelectedCar(0, false);
  ScrollTo(2);
  EXPECT_EQ(Profile().carData.selectedCarId, 2) << "scrolling to an owned car selects it";
  Tap(garage->btnPlayX2CoinFree->gameObject());  // hidden at this progress step: nothing
  EXPECT_FALSE(GameController::x2Coin);
  Tap(garage->btnPlay->gameObject());
  // The tap merely requests the race scene. These frames let it load and create the car that is
  // examined next.
  Frames(3);
  EXPECT_EQ(Common::mode, GameMode::CUP);
  EXPECT_EQ(Common::currentLevel, 3);
  ASSERT_NE(Car::INSTANCE, nullptr) << "the race scene is running";
  EXPECT_EQ(Car::INSTANCE->carId, 2);
}

TEST_F(ViewGarageTest, TheDailyCupGemStartPaysTheCupPriceOrOffersTheShop) {
  Common::mode = GameMode::DAILY_CUP;
  auto cup = std::make_shared<DailyCupInfo>();
  // The same id is passed to FinishDailyCup below, which is how those races count towards this
  // cup.
  cup->id = 7;
  Common::dailyCupInfo = cup;
  const int64_t price = GameConfig::CONFIG->dailyCupConfig.gemPlayPrice;
  garage->DisplayUpgradeView(0);
  EXPECT_TRUE(Shown(garage->btnPlay)) << "a cup never raced starts free";
  EXPECT_FALSE(Shown(garage->btnPlayDailyCupGem));
  // Uses up the free plays one finished race at a time. Once numFreePlay races are recorded, the
  // free start gives way to the one paid in gems.
  for (int i = 0; i < GameConfig::CONFIG->dailyCupConfig.numFreePlay; ++i)
    DailyCupData::DATA->FinishDailyCup(7, cup->type, false, 10, 100, 0);
  garage->DisplayUpgradeView(0);
  EXPECT_FALSE(Shown(garage->btnPlay));
  ASSERT_TRUE(Shown(garage->btnPlayDailyCupGem));
  EXPECT_EQ(garage->textDailyCupGem->text, std::to_string(price));
  Profile().gem = price - 1;
  Tap(garage->btnPlayDailyCupGem->gameObject());
  Seconds(0.3f);
  EXPECT_NE(OpenView("DialogConfirmOpenShop"), nullptr);
  EXPECT_EQ(Profile().gem, price - 1);
  // An empty pending scene proves that the refused payment did not request a race.
  EXPECT_EQ(SceneManager::PendingScene(), "");
  Profile().gem = price + 2;
  // No frame is run after this click, so the requested scene is still pending and its name can be
  // read. Out of price + 2 gems, 2 remain.
  garage->btnPlayDailyCupGem->Click();
  EXPECT_EQ(Profile().gem, 2);
  EXPECT_EQ(SceneManager::PendingScene(), "GAME");
}

TEST_F(ViewGarageTest, PaintsAreBoughtWithGemsAndOwnedOnesPutOnAtOnce) {
  Tap(garage->btnPaint->gameObject());
  ViewPaintCar* paint = garage->viewPaintCar;
  ASSERT_TRUE(Shown(paint->gameObject()));
  ASSERT_EQ(paint->listItemSkinSelect.size(), Config(0).skins.size());
  const SkinConfig& skin = Config(0).skins[1];
  // The test needs a paint that costs something, since the purse of one gem less would otherwise
  // be negative.
  ASSERT_GT(skin.priceGem, 0);
  ItemCarData& car = *Profile().carData.GetItemCarData(0);
  Tap(paint->listItemSkinSelect[1]->gameObject());
  EXPECT_TRUE(Shown(paint->btnUnlock));
  EXPECT_EQ(car.selectedSkinId, 0) << "a paint not owned is only previewed";
  Profile().gem = skin.priceGem - 1;
  Tap(paint->btnUnlock->gameObject());
  Seconds(0.3f);
  EXPECT_NE(OpenView("DialogConfirmOpenShop"), nullptr);
  EXPECT_EQ(Profile().gem, skin.priceGem - 1);
  EXPECT_FALSE(car.IsUnlockedSkin(1));
  CloseDialogs();
  // Twice the price, so a second charge could really go through. With a price of 20 the purse
  // holds 40, and the two clicks must leave 20, not 0.
  Profile().gem = skin.priceGem * 2;
  paint->btnUnlock->Click();
  paint->btnUnlock->Click();
  EXPECT_EQ(Profile().gem, skin.priceGem) << "paid once";
  EXPECT_TRUE(car.IsUnlockedSkin(1));
  EXPECT_EQ(car.selectedSkinId, 1);
  EXPECT_FALSE(Shown(paint->btnUnlock));
  Tap(paint->listItemSkinSelect[0]->gameObject());
  EXPECT_EQ(car.selectedSkinId, 0) << "an owned paint goes on at once";
  // A free paint cannot be bought through the button.
  const int64_t gems = Profile().gem;
  // Picks the free paint and calls the handler directly, because the unlock button is not on show
  // for a paint already owned.
  paint->selectSkin = 0;
  paint->OnUnlockClick();
  EXPECT_EQ(Profile().gem, gems);
}

TEST_F(ViewGarageTest, DriversAreBoughtWithGemsAndGetIntoTheCar) {
  Tap(garage->btnChar->gameObject());
  ViewSelectCharacter* drivers = garage->viewCharacter;
  ASSERT_TRUE(Shown(drivers->gameObject()));
  // The driver view takes the place of the car view, so the two are not on screen together. The
  // car button swaps them back at the end.
  EXPECT_FALSE(Shown(garage->viewCar));
  ASSERT_GE(drivers->listItemCharacterSelect.size(), 2u);
  const CharacterConfig& maya = *GameConfig::CONFIG->GetCharacterConfig(1);
  Tap(drivers->listItemCharacterSelect[1]->gameObject());
  EXPECT_TRUE(Shown(drivers->btnUnlock));
  // Tapping a driver who is not owned previews her and leaves the profile's choice alone.
  EXPECT_EQ(Profile().characterData.selectedCharacterId, 0);
  Profile().gem = maya.priceGem - 1;
  Tap(drivers->btnUnlock->gameObject());
  Seconds(0.3f);
  EXPECT_NE(OpenView("DialogConfirmOpenShop"), nullptr);
  EXPECT_FALSE(Profile().characterData.IsUnlockedCharacter(1));
  CloseDialogs();
  // Exactly the price is enough and leaves 0. Buying also selects the driver, with no further tap
  // on her tile.
  Profile().gem = maya.priceGem;
  drivers->btnUnlock->Click();
  drivers->btnUnlock->Click();
  EXPECT_EQ(Profile().gem, 0);
  EXPECT_EQ(Profile().characterData.selectedCharacterId, 1);
  Tap(garage->btnCar->gameObject());
  EXPECT_TRUE(Shown(garage->viewCar));
  EXPECT_FALSE(Shown(drivers->gameObject()));
}
}  // namespace
