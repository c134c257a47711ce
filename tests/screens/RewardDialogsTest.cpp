/*
 * Drives the reward, box, shop, name, rating, sound, piggy bank and mission dialogs on the
 * headless engine and checks what the player sees, what is paid and what is stored. A test
 * prepares the shared data objects, shows a dialog through its launcher object, runs frames until
 * the view is ready, then clicks its buttons directly. Results come back three ways: action codes
 * collected in a list, balances in the shared game data, and values in the preferences. Many tests
 * press a button twice in a row to prove that a payment or report happens once. Waits are in
 * simulated seconds, while box timers follow the pinned wall clock, which moves only when a test
 * advances it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "../services/FakeAdProvider.h"
#include "DialogTestSupport.h"
#include "core/AppUtilsCurve.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/MyClock.h"
#include "modes/BoxData.h"
#include "modes/DailyRewardData.h"
#include "modes/MissionData.h"
#include "modes/PiggyData.h"
#include "modes/RatePrompt.h"
#include "platform/Browser.h"
#include "platform/WallClock.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogBoxInfo.h"
#include "screens/dialogs/DialogDailyReward.h"
#include "screens/dialogs/DialogEditName.h"
#include "screens/dialogs/DialogGetReward.h"
#include "screens/dialogs/DialogMission.h"
#include "screens/dialogs/DialogNotify.h"
#include "screens/dialogs/DialogOpenBox.h"
#include "screens/dialogs/DialogPiggyBank.h"
#include "screens/dialogs/DialogRate.h"
#include "screens/dialogs/DialogShop.h"
#include "screens/dialogs/DialogSoundMusic.h"
#include "screens/widgets/ItemBox.h"
#include "screens/widgets/ItemMission.h"
#include "screens/widgets/UiKit.h"
#include "services/ItemShop.h"
#include "services/AdsManager.h"
#include "services/GemShop.h"
#include "sound/GameSoundSet.h"
#include "sound/SoundManager.h"

namespace {
using screens_test::BuildDialogScene;
using screens_test::OpenView;
using screens_test::ScreenFixture;

constexpr int64_t NOW_MS = 1709631420000LL;  // 2024-03-05 09:37 UTC

using FakeAds = services_test::FakeAds;

// Searches depth first, testing a child before its own subtree, so the first match in child order
// wins. The root itself is never matched. A destroyed child is passed over but its descendants are
// still searched. The result is null when nothing matches, and the tests dereference it directly
// for buttons they expect to exist.
GameObject* Find(GameObject* root, const std::string& name) {
  for (const auto& child : root->children()) {
    if (child->name == name && !child->IsDestroyed()) return child.get();
    if (GameObject* found = Find(child.get(), name)) return found;
  }
  return nullptr;
}

// A dialog scene over its own save file, with the shipped configuration and a pinned clock.
class RewardDialogsTest : public ScreenFixture {
 protected:
  // The data directory and storage are ready before any record is created, and the clock is pinned
  // first too, so time read through WallClock starts from NOW_MS. Mission data is not created
  // here; the mission test loads it itself. A failed storage open is a fatal assertion, so the
  // test body is then not run.
  void SetUp() override {
    ScreenFixture::SetUp();
    DataDir::Set(dir.Path());
    ASSERT_TRUE(Storage::Open(dir.Path()));
    WallClock::SetFixed(NOW_MS);
    GameConfig::Init();
    GameData::DATA = std::make_shared<GameData>();
    BoxData::DATA = std::make_shared<BoxData>();
    PiggyData::DATA = std::make_shared<PiggyData>();
    ads = std::make_shared<FakeAds>();
    BuildDialogScene(0);
  }
  // The base teardown destroys the engine, and it runs before the data objects are released, so
  // views still find their data while they go away. Storage closes after the records are dropped.
  // The configuration is replaced by a default object instead of null, which leaves later tests
  // something to read.
  void TearDown() override {
    FakeAds::Uninstall();
    ads.reset();
    ScreenFixture::TearDown();
    GameData::DATA.reset();
    BoxData::DATA.reset();
    MissionData::DATA.reset();
    PiggyData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    WallClock::Reset();
    Storage::Close();
    DataDir::Set("");
  }
  // Only looks up a view that is already showing; the launcher's Show() is what opens one. Null
  // therefore means that the dialog is not open, and some tests rely on that as their check.
  template <typename V>
  V* Open() {
    GameObject* o = OpenView(V::TYPE_NAME);
    return o ? o->GetComponent<V>() : nullptr;
  }
  // The callback holds a pointer to the fixture, which outlives the dialogs because the engine is
  // destroyed in TearDown. Actions are kept in order with duplicates, so a dialog that reports
  // twice shows up as two entries.
  AbstractDialogData::Callback Record() {
    return [this](int action) { got.push_back(action); };
  }

  storage_test::TempDir dir;
  std::shared_ptr<FakeAds> ads;
  std::vector<int> got;
};

TEST_F(RewardDialogsTest, RewardTilesFlyToTheirPositionsAndDoubledCoinsCountUp) {
  // Slots are two apart and centred on slot 4: three tiles take 2, 4 and 6, five take 0 to 8. Six
  // tiles get an empty list.
  EXPECT_EQ(DialogGetReward::TargetPositions(3), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(DialogGetReward::TargetPositions(5), (std::vector<int>{0, 2, 4, 6, 8}));
  EXPECT_TRUE(DialogGetReward::TargetPositions(6).empty());
  EXPECT_FLOAT_EQ(DialogGetReward::CURVE_ANGLES[2], 250);
  EXPECT_FLOAT_EQ(DialogGetReward::CURVE_ANGLES[4], 280);
  EXPECT_FLOAT_EQ(DialogGetReward::CURVE_ANGLES[6], 300);

  IDialogGetReward(Record())
      .AddItem(IDialogGetReward::TYPE_COIN, 1250)
      .AcceptX2Coin(1250)
      .AddItem(IDialogGetReward::TYPE_GEM, 3)
      .AddItem(IDialogGetReward::TYPE_BOOSTER_FUEL, 1)
      .Show();
  auto* view = Open<DialogGetReward>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->tiles.size(), 3u);
  Seconds(1.5f);
  // Each tile landed on its slot of the row.
  const Vector3 origin = view->itemParent->transform().GetPosition();
  // Tile k belongs in slot 2 + 2k, so k = 0, 1, 2 gives slots 2, 4, 6, the same row that
  // TargetPositions(3) returns. Positions are taken relative to the parent because the slots are
  // offsets.
  for (int k = 0; k < 3; ++k) {
    const Vector3 at = view->tiles[k]->gameObject()->transform().GetPosition();
    EXPECT_NEAR(at.x - origin.x, view->listItemPos[2 + 2 * k].x, 0.5f) << k;
    EXPECT_NEAR(at.y - origin.y, view->listItemPos[2 + 2 * k].y, 0.5f) << k;
  }
  ASSERT_TRUE(view->btnX2Coin->gameObject()->activeSelf());
  view->btnX2Coin->Click();
  view->btnX2Coin->Click();  // one advert, one payment
  Frames(1);  // the advert's result arrives with the next frame
  EXPECT_EQ(ads->rewarded, std::vector<std::string>{"DialogGetReward_x2Coin"});
  // The balance started at 0 and holds 1250, not 2500: the dialog pays only the extra half bought
  // with the advert. The first 1250 was just displayed here.
  EXPECT_EQ(GameData::DATA->coin, 1250);
  EXPECT_FALSE(view->btnX2Coin->gameObject()->activeSelf());
  EXPECT_NEAR(RectTransform::Of(view->btnOK->gameObject())->AnchoredPosition().x, 0.0f, 0.5f)
      << "the claim button alone sits in the middle";
  // Two steps of 500, 0.05 s apart, then the total.
  EXPECT_EQ(view->itemCoin->textValue->text, "1.250");
  // Three frames at 60 per second, enough for one step from 1250 to 1750.
  Seconds(0.05f);
  EXPECT_EQ(view->itemCoin->textValue->text, "1.750");
  // Twelve more frames cover the second step to 2250 and the last one, which adds only the
  // remaining 250 and stops at 2500.
  Seconds(0.2f);
  EXPECT_EQ(view->itemCoin->textValue->text, "2.500");
  view->btnOK->Click();
  view->btnOK->Click();
  EXPECT_EQ(got, std::vector<int>{IDialogGetReward::ACTION_CLOSE});
}

TEST_F(RewardDialogsTest, ABoxOpensThroughItsViewAndTheChestShowsWhatItHeld) {
  // The contents are fixed so the tile count is known: with speed and jump at zero, the coins and
  // the two fuel boosters make exactly two tiles later on.
  BoxItemData* timer = BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER), true);
  timer->boosterSpeed = 0;
  timer->boosterJump = 0;
  timer->boosterFuel = 2;
  ItemBox* box = ItemBox::Create(SceneCanvas::FindAllView(), BoxType::TIMER, ChestType::CHEAP, UiKit::CENTER, {0, 0});
  Frames(1);
  EXPECT_TRUE(box->viewInfo->activeSelf());
  EXPECT_FALSE(box->textOpen->activeSelf());
  // Locked: a tap only shows the help bubble.
  Tap(box->gameObject());
  EXPECT_TRUE(box->bubble->activeSelf());
  EXPECT_EQ(Open<DialogOpenBox>(), nullptr);
  Seconds(1.3f);
  EXPECT_FALSE(box->bubble->activeSelf());

  // Its time is up (the timer box waits timePeriod seconds).
  WallClock::Advance((timer->Config()->timePeriod + 1) * 1000);
  // Called by hand so the view takes in the moved clock at once. The clock was advanced by the
  // period plus one second, converted to milliseconds, to land clearly past the limit.
  box->DisplayBox();
  EXPECT_TRUE(box->textOpen->activeSelf());
  // Read before the tap, since opening restarts the box and the expected sum must not depend on
  // what the restart does to the record.
  const int64_t coins = timer->coinBonus;
  Tap(box->gameObject());
  auto* chest = Open<DialogOpenBox>();
  ASSERT_NE(chest, nullptr);
  // The payment is booked as the chest opens, ahead of the reveal. The balance is already complete
  // while no tile is visible, so the animation only presents what was paid.
  EXPECT_EQ(GameData::DATA->coin, coins);
  EXPECT_EQ(GameData::DATA->itemData.boosterFuel, 2);
  EXPECT_TRUE(chest->tiles.empty()) << "nothing shows before the chest opens";
  Seconds(DialogOpenBox::REVEAL_AT + 0.1f);
  ASSERT_EQ(chest->tiles.size(), 2u);
  EXPECT_EQ(chest->currentCoin, coins);
  EXPECT_EQ(chest->skin, "Cheap");
  // The box restarted, so a second tap pays nothing.
  EXPECT_FALSE(timer->UnlockAble());
  Seconds(0.5f);
  chest->btnOK->Click();
  Seconds(0.3f);
  Tap(box->gameObject());
  EXPECT_EQ(GameData::DATA->coin, coins);
}

TEST_F(RewardDialogsTest, TheBoxInformationOpensEarlyForGemsOrAnAdvertOrSkips) {
  // A box with a reward and a running timer is still waiting, which is the state in which the
  // dialog offers gems, an advert or a skip. The same record serves all rounds below.
  BoxItemData* box = BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE), true);
  box->hasReward = true;
  box->StartTimer();
  const int gemOpen = box->Config()->gemOpen;
  // One way out of the dialog: the starting gems, the button pressed, the actions reported and the
  // gems left. An empty action list means the press reported nothing. The first two rows sit on
  // either side of the price: exactly gemOpen leaves 0, one gem less leaves the balance untouched
  // and offers the shop.
  struct Case {
    const char* name;
    int64_t gems;
    const char* button;
    std::vector<int> expected;
    int64_t gemsAfter;
    bool shopOffered;
  } cases[] = {
      {"gems", gemOpen, "BtnOpenByGem", {IDialogBoxInfo::ACTION_OPEN_COMPLETE}, 0, false},
      {"too few gems", gemOpen - 1, "BtnOpenByGem", {}, gemOpen - 1, true},
      {"advert", 0, "BtnOpenByRewarded", {IDialogBoxInfo::ACTION_OPEN_COMPLETE}, 0, false},
      {"close", 0, "BtnClose", {IDialogBoxInfo::ACTION_CLOSE}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    got.clear();
    GameData::DATA->gem = c.gems;
    IDialogBoxInfo(BoxType::TIMER_AFTER_WIN_RACE, Record()).Show();
    Seconds(0.3f);
    auto* info = Open<DialogBoxInfo>();
    ASSERT_NE(info, nullptr);
    Find(info->gameObject(), c.button)->GetComponent<BaseButton>()->Click();
    Seconds(0.4f);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(GameData::DATA->gem, c.gemsAfter);
    EXPECT_EQ(OpenView("DialogConfirmOpenShop") != nullptr, c.shopOffered);
    // Clears the screen for the next round. After the round with too few gems both the dialog and
    // the shop question are still open, and closing them can report another action, which is why
    // the list is emptied before it is used again.
    if (auto* open = Open<DialogBoxInfo>()) open->btnClose->Click();
    if (GameObject* shop = OpenView("DialogConfirmOpenShop")) Find(shop, "BtnCancel")->GetComponent<BaseButton>()->Click();
    Seconds(0.3f);
  }
  // Skipping asks first; only a yes skips.
  got.clear();
  IDialogBoxInfo(BoxType::TIMER_AFTER_WIN_RACE, Record()).Show();
  Seconds(0.3f);
  Open<DialogBoxInfo>()->btnSkip->Click();
  Seconds(0.3f);
  auto* question = Open<DialogNotify>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text->text, DialogBoxInfo::SKIP_QUESTION);
  // The skip is reported after this confirmation; the skip button itself only opened the question.
  question->btnOK->Click();
  Seconds(0.3f);
  EXPECT_EQ(got, std::vector<int>{IDialogBoxInfo::ACTION_SKIP});

  // When the time is up only the plain open button is left.
  IDialogBoxInfo(BoxType::TIMER_AFTER_WIN_RACE, Record()).Show();
  WallClock::Advance((box->Config()->timePeriod + 1) * 1000LL);
  // The dialog was shown before the clock moved, so this checks that an open dialog swaps its
  // buttons by itself. The wait is a little over a second to give it time to notice.
  Seconds(1.2f);
  auto* info = Open<DialogBoxInfo>();
  EXPECT_TRUE(info->btnOpen->gameObject()->activeSelf());
  EXPECT_FALSE(info->btnOpenByGem->gameObject()->activeSelf());
  EXPECT_FALSE(info->btnSkip->gameObject()->activeSelf());
}

TEST_F(RewardDialogsTest, TheDailyDialogPaysOncePerDayEvenWithTheBackKeyHeld) {
  IDialogDailyReward(Record()).Show();
  Seconds(0.3f);
  auto* daily = Open<DialogDailyReward>();
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(daily->itemGetAble, nullptr);
  EXPECT_EQ(daily->itemGetAble->day, 1);
  const int64_t day1 = GameConfig::CONFIG->GetDailyRewardItemConfig(1)->coin;
  // The key stays down for 30 frames, so a handler that acted on each frame would pay many times.
  // The exact balance and the single recorded action rule that out.
  Input::SetKey(KeyCode::MENU, true);
  Seconds(0.5f);
  Input::SetKey(KeyCode::MENU, false);
  EXPECT_EQ(GameData::DATA->coin, day1);
  EXPECT_EQ(got, std::vector<int>{IDialogDailyReward::ACTION_CLOSE});
  // The claimed day number is stored, and this is what survives for the second visit.
  EXPECT_EQ(SecurePrefs::GetInt(DailyRewardData::PREF_LAST_DAY), 1);
  Seconds(2.0f);
  // The same day again: day 1 ticked, nothing due, the button only closes.
  got.clear();
  // Claiming opened a reward dialog on top, which has to go before the daily dialog is shown
  // again.
  if (auto* reward = Open<DialogGetReward>()) reward->Close();
  IDialogDailyReward(Record()).Show();
  Seconds(0.3f);
  daily = Open<DialogDailyReward>();
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->itemGetAble, nullptr);
  EXPECT_EQ(daily->items[0]->state, ItemDailyReward::STATE_GET);
  EXPECT_FALSE(daily->textCollect->activeSelf());
  daily->btnCollect->Click();
  // The clock has not moved to another day, so the balance must still equal the single day 1
  // amount.
  EXPECT_EQ(GameData::DATA->coin, day1);
  EXPECT_EQ(got, std::vector<int>{IDialogDailyReward::ACTION_CLOSE});
}

TEST_F(RewardDialogsTest, TheShopSellsForGemsAndItsCountersFollow) {
  // Price and amount are read from the configuration and compared with the same entry, so the test
  // keeps working when the pack is repriced.
  const ShopItemInfo* pack = GameConfig::CONFIG->GetShopItem("coin_pack_1");
  ASSERT_NE(pack, nullptr);
  IDialogShop().SetTab(IDialogShop::TAB_BOOSTER).Show();
  Seconds(0.3f);
  auto* shop = Open<DialogShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->currentTabSelect, IDialogShop::TAB_BOOSTER);
  EXPECT_GT(shop->contentPanel->AnchoredPosition().y, 0.0f) << "scrolled down to the boosters";
  ItemShop* tile = nullptr;
  for (ItemShop* t : shop->tiles)
    if (t->productId == "coin_pack_1") tile = t;
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->textPrice.text->text, AppUtils::FormatMoney(static_cast<double>(pack->priceGem)));

  // Too few gems: the notice, nothing changes.
  GameData::DATA->gem = pack->priceGem - 1;
  tile->btnBuy->Click();
  Seconds(0.3f);
  ASSERT_NE(Open<DialogNotify>(), nullptr);
  EXPECT_EQ(Open<DialogNotify>()->text->text, "Not enough gem!");
  EXPECT_EQ(GameData::DATA->coin, 0);
  Open<DialogNotify>()->btnOK->Click();
  Seconds(0.3f);
  // Exactly enough: bought, counters follow the update event.
  GameData::DATA->gem = pack->priceGem;
  tile->btnBuy->Click();
  Seconds(0.3f);
  EXPECT_EQ(Open<DialogNotify>()->text->text, "Buy complete");
  EXPECT_EQ(GameData::DATA->gem, 0);
  EXPECT_EQ(GameData::DATA->coin, pack->value);
  EXPECT_EQ(shop->textCoin->text, AppUtils::FormatNumber(pack->value));
  EXPECT_EQ(shop->textGem->text, "0");
  // Boosters too; an unknown id does nothing.
  GameData::DATA->gem = 100;
  // Bought directly through the shop service, without the dialog. The unknown id comes second, so
  // the final balance of 100 minus one booster price also proves that it cost nothing.
  EXPECT_EQ(GemShop::Buy("booster_jump_5"), GemShop::BuyResult::BOUGHT);
  EXPECT_EQ(GameData::DATA->itemData.boosterJump, 5);
  EXPECT_EQ(GemShop::Buy("no_such_pack"), GemShop::BuyResult::NO_ITEM);
  EXPECT_EQ(GameData::DATA->gem, 100 - GameConfig::CONFIG->GetShopItem("booster_jump_5")->priceGem);
}

TEST_F(RewardDialogsTest, TheNameEditorKeepsToLettersDigitsAndSpaces) {
  // The cases mark out the length limits: 6 characters pass and 5 fail, 20 pass and 21 fail. The
  // last two have a valid length and fail on the underscore and the exclamation mark alone.
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"Abc123", true},     {"Twenty chars name 12", true}, {"Abc12", false},
               {"Twenty one chars 123", true}, {"Twenty one chars 1234", false}, {"bad_name", false},
               {"Dune Hop!", false}};
  for (const Case& c : cases) EXPECT_EQ(DialogEditName::IsValidName(c.name), c.ok) << c.name;

  GameData::DATA->name = "Player1";
  IDialogEditName(Record()).Show();
  Seconds(0.3f);
  auto* editor = Open<DialogEditName>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->textName->GetText(), "Player1");
  editor->textName->SetText("no_good");
  // A refused name reports nothing and leaves the editor open beneath the notice, which is why the
  // same editor pointer is used again below.
  editor->btnOK->Click();
  Seconds(0.3f);
  EXPECT_TRUE(got.empty());
  ASSERT_NE(Open<DialogNotify>(), nullptr);
  EXPECT_EQ(Open<DialogNotify>()->text->text, DialogEditName::TEXT_INVALID);
  Open<DialogNotify>()->btnOK->Click();
  // The same name again reports OK but stores nothing.
  editor->textName->SetText("Player1");
  editor->btnOK->Click();
  EXPECT_EQ(got, std::vector<int>{IDialogEditName::ACTION_OK});
  EXPECT_EQ(SecurePrefs::GetInt(GameData::PREF_EDITTED_NAME, 0), 0);
  Seconds(0.3f);
  IDialogEditName(Record()).Show();
  Seconds(0.3f);
  Open<DialogEditName>()->textName->SetText("Sand Rider 7");
  Open<DialogEditName>()->btnOK->Click();
  EXPECT_EQ(GameData::DATA->name, "Sand Rider 7");
  // The edited flag goes from 0 to 1 only with a name that differs from the current one.
  EXPECT_EQ(SecurePrefs::GetInt(GameData::PREF_EDITTED_NAME, 0), 1);
}

TEST_F(RewardDialogsTest, RatingCountsTheFirstPressAndOpensTheStoreForFive) {
  std::vector<std::string> opened;
  // Replaces the browser opener so addresses are recorded and no browser starts. The opener is
  // global, so the previous one is kept and put back at the end.
  Browser::Opener previous = Browser::SetOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  IDialogRate(Record()).Show();
  Seconds(0.3f);
  auto* rate = Open<DialogRate>();
  ASSERT_NE(rate, nullptr);
  rate->btnRate5->Click();
  // The second button comes too late: the stored rating stays 5 and the store is opened once.
  rate->btnRate1To4->Click();
  EXPECT_EQ(SecurePrefs::GetInt("pref_rate_star"), 5);
  EXPECT_TRUE(RatePrompt::IsRated());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], RemoteConfig::CONFIG->storeUrl);
  // The close report is delayed, so the list is still empty right after the presses and filled
  // after a little over a second.
  EXPECT_TRUE(got.empty());
  Seconds(1.1f);
  EXPECT_EQ(got, std::vector<int>{IDialogRate::ACTION_CLOSE});
  Browser::SetOpener(previous);
}

TEST_F(RewardDialogsTest, TheSoundSettingsDriveTheSoundManager) {
  // The manager's state is static, so it is reset before and after to keep volumes and switches
  // from leaking between tests. The sound set is ensured before InitSound runs.
  SoundManager::Reset();
  GameSoundSet::Ensure();
  SoundManager::InitSound();
  SoundManager::SetOnSound(true);
  SoundManager::SetOnMusic(true);
  // Set before the dialog is shown, so the slider can only match by reading the manager. Sprite 1
  // is the icon for sound on and sprite 0 for sound off.
  SoundManager::SetSoundVolumn(0.8f);
  IDialogSoundMusic().Show();
  Seconds(0.3f);
  auto* settings = Open<DialogSoundMusic>();
  ASSERT_NE(settings, nullptr);
  EXPECT_NEAR(settings->sliderSound->Value(), 0.8f, 1e-4f);
  EXPECT_EQ(settings->iconSound->sprite, settings->spriteSounds[1]);
  settings->btnSound->Click();
  EXPECT_FALSE(SoundManager::IsOnSound());
  EXPECT_EQ(settings->iconSound->sprite, settings->spriteSounds[0]);
  settings->btnMusic->Click();
  EXPECT_FALSE(SoundManager::IsOnMusic());
  settings->sliderMusic->SetValue(0.25f);
  EXPECT_NEAR(SoundManager::GetMusicVolumn(), 0.25f, 1e-4f);
  // The fallback of -1 lies outside the volume range, so a value that was never saved fails here.
  EXPECT_NEAR(SecurePrefs::GetFloat(SoundManager::PREF_MUSIC_VOLUMN, -1), 0.25f, 1e-4f);
  SoundManager::Reset();
}

TEST_F(RewardDialogsTest, BreakingThePiggyPaysItsGemsOnce) {
  PiggyData::DATA->gem = 25;
  IDialogPiggyBank(Record()).Show();
  Seconds(0.3f);
  auto* piggy = Open<DialogPiggyBank>();
  ASSERT_NE(piggy, nullptr);
  EXPECT_EQ(piggy->textCurrentGem->text, "25");
  piggy->btnBreak->Click();
  piggy->btnBreak->Click();
  // The gems move at the first press: the player has 25, not 50, and the bank is already empty.
  // The close button stays hidden until the breaking is over, and the reward dialog then shows the
  // amount.
  EXPECT_EQ(GameData::DATA->gem, 25);
  EXPECT_EQ(PiggyData::DATA->gem, 0);
  EXPECT_FALSE(piggy->btnClose->gameObject()->activeSelf());
  Seconds(2.4f);
  EXPECT_TRUE(piggy->btnClose->gameObject()->activeSelf());
  EXPECT_FALSE(piggy->btnBreak->gameObject()->activeSelf());
  ASSERT_NE(Open<DialogGetReward>(), nullptr);
  EXPECT_EQ(Open<DialogGetReward>()->data->values, std::vector<int64_t>{25});
}

TEST_F(RewardDialogsTest, AClaimedMissionPaysOnceAndItsRowTakesTheNext) {
  // SetUp leaves the mission data unset, so it has to be loaded before the dialog is built.
  MissionData::Load();
  MissionItemData* first = MissionData::DATA->GetMissionItemData(0);
  ASSERT_NE(first, nullptr);
  first->progressValue = first->requriedValue;
  // Reward and id are copied before the claim, because the row moves on to another mission and the
  // old record should not be consulted afterwards.
  const int64_t coin = first->itemConfig->reward.coin;
  const int id = first->id;
  IDialogMission(Record()).Show();
  Seconds(0.3f);
  auto* missions = Open<DialogMission>();
  ASSERT_NE(missions, nullptr);
  ItemMission* row = missions->items[0];
  EXPECT_TRUE(row->claim->activeSelf());
  row->btnClaim->Click();
  row->btnClaim->Click();  // while the row flips
  EXPECT_EQ(GameData::DATA->coin, coin);
  ASSERT_NE(Open<DialogGetReward>(), nullptr);
  // Long enough for the row to finish flipping; only then does it carry the next mission,
  // recognised by its different id.
  Seconds(0.7f);
  ASSERT_NE(row->itemData, nullptr);
  EXPECT_NE(row->itemData->id, id);
  EXPECT_FALSE(row->claim->activeSelf());
  // Unfinished: a press only shows the notice.
  row->btnClaim->Click();
  EXPECT_TRUE(row->notify->activeSelf());
  EXPECT_EQ(GameData::DATA->coin, coin);
  // The notice hides itself after about two seconds.
  Seconds(2.1f);
  EXPECT_FALSE(row->notify->activeSelf());
}

}  // namespace
