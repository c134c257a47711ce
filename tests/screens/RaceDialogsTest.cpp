/*
 * Exercises the race dialogs end to end: each test shows a dialog through its builder, lets
 * simulated time or frames pass, clicks buttons by name and checks texts, visible parts, reported
 * actions and player data. Dialog callbacks append to got and interface logs to logs, while the
 * fake advert provider decides whether an advert counts as watched. Game data, config and the
 * current cup live in statics, so the fixture rebuilds them before each test and drops them after.
 * A second fixture draws the same dialogs to an offscreen target and checks pixels.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "DialogTestSupport.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/MyClock.h"
#include "modes/DailyCupData.h"
#include "modes/DailyCupInfo.h"
#include "modes/PlayerCup.h"
#include "../online/FakeSocket.h"
#include "online/CSLogUIEvent.h"
#include "online/ConnectionManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Image.h"
#include "screens/dialogs/DialogConfirmOpenShop.h"
#include "screens/dialogs/DialogDoubleCoin.h"
#include "screens/dialogs/DialogFinishDailyCup.h"
#include "screens/dialogs/DialogFinishRound.h"
#include "screens/dialogs/DialogGameFinishReward.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/DialogGamePause.h"
#include "screens/dialogs/DialogGetReward.h"
#include "screens/dialogs/DialogRevive.h"
#include "screens/dialogs/DialogWaitingPlayer.h"
#include "screens/widgets/ItemRankCup.h"
#include "screens/widgets/ItemRankDailyCup.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "../services/FakeAdProvider.h"
#include "services/AttributionManager.h"
#include "sound/SoundManager.h"
#include "vehicle/Car.h"
#include "vehicle/CharacterInCar.h"

namespace {
using screens_test::BuildDialogScene;
using screens_test::OpenView;
using screens_test::ScreenFixture;

using FakeAds = services_test::FakeAds;

// One recorded interface log, holding the enum values as plain ints. The defaulted comparison lets
// Logged match an entry by both fields.
struct UiEvent {
  int viewId, uiId;
  bool operator==(const UiEvent&) const = default;
};

// Depth-first search below root; root itself is not tested. A destroyed child cannot match,
// because destroyed objects can stay in the tree for a while, but its descendants are still
// searched. Returns nullptr when nothing matches.
GameObject* Find(GameObject* root, const std::string& name) {
  for (const auto& child : root->children()) {
    if (child->name == name && !child->IsDestroyed()) return child.get();
    if (GameObject* found = Find(child.get(), name)) return found;
  }
  return nullptr;
}

// Builds one entry of a standings list with only its first round filled in. A human gets the
// country "unknown", which the flag checks rely on. Callers pass rank -1 for a racer who has not
// finished.
std::shared_ptr<PlayerCup> Racer(const std::string& id, const std::string& name, bool bot, int rank, RoundState state,
                                 float time, float distance) {
  auto p = std::make_shared<PlayerCup>();
  p->playerId = id;
  p->name = name;
  p->countryCode = bot ? "de" : "unknown";
  p->isBot = bot;
  p->rank = rank;
  CupRound& r = p->cupRounds[0];
  r.rank = rank;
  r.state = state;
  r.timePlay = time;
  r.distance = distance;
  return p;
}

// A dialog scene with its own save file, a fresh profile, the built-in tuning, a fake advert
// provider and the interface logs recorded.
class RaceDialogsTest : public ScreenFixture {
 protected:
  // The globals are filled before any dialog is shown, and each test then changes only the values
  // it cares about. The log sink captures this fixture, so it must be removed again in TearDown.
  void SetUp() override {
    ScreenFixture::SetUp();
    DataDir::Set(dir.Path());
    ASSERT_TRUE(Storage::Open(dir.Path()));
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    GameData::DATA = std::make_shared<GameData>();
    DailyCupData::DATA = std::make_shared<DailyCupData>();
    Common::Reset();
    ads = std::make_shared<FakeAds>();
    CSLogUIEvent::SetSink([this](int, int view, int ui, const std::string&) { logs.push_back({view, ui}); });
    BuildDialogScene(0);
  }
  // The sink goes first because its lambda points at this fixture. Player and cup data become
  // null, but CONFIG gets a fresh default object, so a test that changed the tuning does not pass
  // it on. Storage is closed while its temporary directory member still exists.
  void TearDown() override {
    CSLogUIEvent::SetSink(nullptr);
    FakeAds::Uninstall();
    ads.reset();
    ScreenFixture::TearDown();
    GameData::DATA.reset();
    DailyCupData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    Common::Reset();
    Storage::Close();
    DataDir::Set("");
  }

  // The callback holds a pointer to the fixture and appends to got, so repeated reports show up as
  // extra entries. Tests that loop over cases clear got themselves.
  AbstractDialogData::Callback Record() {
    return [this](int action) { got.push_back(action); };
  }
  // Finds the open dialog by its type name and returns its component, or nullptr when no such
  // dialog is open. Some tests use that nullptr to prove that a prompt did not appear.
  template <typename V>
  V* Open() {
    GameObject* o = OpenView(V::TYPE_NAME);
    return o ? o->GetComponent<V>() : nullptr;
  }
  // Returns nullptr both when the dialog is closed and when it has no part of that name.
  template <typename V>
  GameObject* Part(const std::string& name) {
    V* view = Open<V>();
    return view ? Find(view->gameObject(), name) : nullptr;
  }
  // Clicks as a player would: nothing happens on a disabled or hidden button.
  template <typename V>
  void Press(const std::string& name) {
    GameObject* o = Part<V>(name);
    // A fatal assertion inside a helper leaves only the helper, so the test carries on after a
    // missing button.
    ASSERT_NE(o, nullptr) << name;
    // A hidden button is skipped here without a failure, while a disabled one is left for Click to
    // ignore. A test therefore has to check the result of the press, not the press itself.
    if (!o->activeInHierarchy()) return;
    o->GetComponent<BaseButton>()->Click();
  }
  // True only if the part exists and it and its parents are active. A closed dialog, a missing
  // part and a hidden part all give false.
  template <typename V>
  bool Shown(const std::string& name) {
    GameObject* o = Part<V>(name);
    return o && o->activeInHierarchy();
  }
  // Searches everything recorded since the test began. The list is not cleared between loop cases,
  // so a match says the event happened at least once in the test, not in the current case.
  bool Logged(EViewId view, EUIId ui) const {
    for (const UiEvent& e : logs)
      if (e == UiEvent{static_cast<int>(view), static_cast<int>(ui)}) return true;
    return false;
  }

  // Being a member, the directory outlives TearDown, which closes the storage opened in it.
  storage_test::TempDir dir;
  // Tests steer it through provider->watch and SetRewardedReady, and read the requested placements
  // from rewarded.
  std::shared_ptr<FakeAds> ads;
  // Action codes reported by dialogs shown with Record(), in the order they arrived.
  std::vector<int> got;
  std::vector<UiEvent> logs;
};

// ---------------------------------------------------------------- revive

TEST_F(RaceDialogsTest, ReviveShowsTheFreeOrThePaidOffer) {
  // The two offers use separate decline buttons, BtnNo2 for the free one and BtnNo for the paid
  // one, so both are checked in each case.
  for (bool free : {true, false}) {
    SCOPED_TRACE(free ? "free" : "paid");
    IDialogRevive(Record()).SetFreeRevive(free).IgnoreEffectOpen().Show();
    EXPECT_EQ(Shown<DialogRevive>("BtnReviveFree"), free);
    EXPECT_EQ(Shown<DialogRevive>("BtnNo2"), free);
    EXPECT_EQ(Shown<DialogRevive>("BtnReviveRewarded"), !free);
    EXPECT_EQ(Shown<DialogRevive>("BtnReviveGem"), !free);
    EXPECT_EQ(Shown<DialogRevive>("BtnNo"), !free);
    // The gem price is filled in for the free offer too, although its button is hidden there.
    EXPECT_EQ(Open<DialogRevive>()->textReviveGem->text, "20");
    Open<DialogRevive>()->Close();
    // Lets the closed dialog go before the next case; Open finds dialogs by type name and could
    // otherwise return the old one.
    Frames(2);
  }
}

TEST_F(RaceDialogsTest, TheReviveCountdownDeclinesOnceWhenItRunsOut) {
  IDialogRevive(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  MyClock* clock = Open<DialogRevive>()->clock;
  EXPECT_EQ(clock->text2->text, "9");
  // The countdown runs for nine seconds, so 0.2 s are left here. The clock rounds up, which is why
  // it reads 1 and not 0.
  Seconds(8.8f);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(clock->text2->text, "1") << "the last second reads 1";
  // Brings the total to 9.2 s, just past the end.
  Seconds(0.4f);
  EXPECT_EQ(got, std::vector<int>{IDialogRevive::ACTION_NO});
  // Keeps time running after the dialog has closed, to catch a second report.
  Seconds(3.0f);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(OpenView("DialogRevive"), nullptr);
}

TEST_F(RaceDialogsTest, SkippingTheReviveWaitsForTheConfiguredSeconds) {
  // Shorter than the nine-second countdown, so the decline button becomes usable while the dialog
  // is still open.
  GameConfig::CONFIG->timeReviveEnableSkip = 3;
  for (bool free : {true, false}) {
    SCOPED_TRACE(free ? "free" : "paid");
    got.clear();
    const std::string no = free ? "BtnNo2" : "BtnNo";
    IDialogRevive(Record()).SetFreeRevive(free).IgnoreEffectOpen().IgnoreEffectClose().Show();
    // The two waits bracket the limit: 2.8 s is under the configured 3 s and 3.1 s is over it.
    Seconds(2.8f);
    Press<DialogRevive>(no);
    EXPECT_TRUE(got.empty()) << "still disabled";
    Seconds(0.3f);
    Press<DialogRevive>(no);
    EXPECT_EQ(got, std::vector<int>{IDialogRevive::ACTION_NO});
    EXPECT_TRUE(Logged(EViewId::DIALOG_REVIVE, EUIId::DIALOG_REVIVE_BTN_NO));
    Frames(2);
    EXPECT_EQ(OpenView("DialogRevive"), nullptr);
  }
}

TEST_F(RaceDialogsTest, AFreeReviveCountsTowardsTheFreeOnes) {
  // Starts from a count that is not zero, so the check tells adding one (2 becomes 3) from simply
  // writing 1.
  SecurePrefs::SetInt(DialogRevive::PREF_FREE_REVIVE_USE, 2);
  IDialogRevive(Record()).SetFreeRevive(true).IgnoreEffectOpen().Show();
  Press<DialogRevive>("BtnReviveFree");
  EXPECT_EQ(got, std::vector<int>{IDialogRevive::ACTION_REVIVE});
  EXPECT_EQ(SecurePrefs::GetInt(DialogRevive::PREF_FREE_REVIVE_USE), 3);
  EXPECT_EQ(DialogRevive::GetFreeReviveUsed(), 3);
  EXPECT_TRUE(Logged(EViewId::DIALOG_REVIVE, EUIId::DIALOG_REVIVE_BTN_REVIVE_FREE));
  // Longer than the whole nine-second countdown, so a clock that was still running would have
  // added ACTION_NO.
  Seconds(12.0f);
  EXPECT_EQ(got.size(), 1u) << "the countdown stopped with the revive";
}

TEST_F(RaceDialogsTest, AGemReviveWithoutGemsOffersTheShopAndHoldsTheCountdown) {
  // Below the revive price of 20, so the gem button has to lead to the shop prompt instead of a
  // revive.
  GameData::DATA->gem = 5;
  IDialogRevive(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  // Uses up one second, leaving eight. This lets the end of the test tell a resumed countdown from
  // one that starts again at nine.
  Seconds(1.0f);
  Press<DialogRevive>("BtnReviveGem");
  auto* shop = Open<DialogConfirmOpenShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->data->type, IDialogConfirmOpenShop::TYPE_GEM);
  // Far longer than the eight seconds left, so only a held countdown can get through this without
  // declining.
  Seconds(15.0f);
  EXPECT_TRUE(got.empty()) << "held while the prompt is open";
  EXPECT_EQ(GameData::DATA->gem, 5);
  ASSERT_NE(OpenView("DialogRevive"), nullptr);

  shop->btnCancel->Click();  // declines the shop: its close action runs
  // About half a second should now remain of the eight.
  Seconds(7.5f);
  EXPECT_TRUE(got.empty()) << "about 8 s were left";
  // The total after the prompt is 8.5 s, past the eight that were left but short of nine. A
  // countdown that had started over would not have declined yet.
  Seconds(1.0f);
  EXPECT_EQ(got, std::vector<int>{IDialogRevive::ACTION_NO});
}

TEST_F(RaceDialogsTest, AGemReviveWithGemsTakesThem) {
  // Enough for the price of 20, so 30 remain and no shop prompt opens.
  GameData::DATA->gem = 50;
  IDialogRevive(Record()).IgnoreEffectOpen().Show();
  Press<DialogRevive>("BtnReviveGem");
  EXPECT_EQ(got, std::vector<int>{IDialogRevive::ACTION_REVIVE});
  EXPECT_EQ(GameData::DATA->gem, 30);
  EXPECT_EQ(Open<DialogConfirmOpenShop>(), nullptr);
}

TEST_F(RaceDialogsTest, AnAdvertReviveNeedsTheAdvertWatched) {
  // A reference, so the counts read later include events sent after this line. They add up over
  // both halves of the test: two adverts shown, one completed.
  const auto& sent = *ads->attribution;
  ads->provider->watch = false;
  IDialogRevive(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  Press<DialogRevive>("BtnReviveRewarded");
  Frames(1);  // the advert's result comes with the next frame
  EXPECT_EQ(ads->rewarded, std::vector<std::string>{"DialogRevive_btnRevive"});
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(sent.Count(AttributionManager::tokenShowRewarded), 1);
  EXPECT_EQ(sent.Count(AttributionManager::tokenCompleteRewarded), 0);
  // Together with the frame above this passes nine seconds. An unwatched advert must neither
  // revive the player nor stop the clock.
  Seconds(9.5f);
  EXPECT_EQ(got, std::vector<int>{IDialogRevive::ACTION_NO}) << "the countdown ran on";

  got.clear();
  ads->provider->watch = true;
  IDialogRevive(Record()).IgnoreEffectOpen().Show();
  Press<DialogRevive>("BtnReviveRewarded");
  Frames(1);
  EXPECT_EQ(got, std::vector<int>{IDialogRevive::ACTION_REVIVE});
  EXPECT_EQ(sent.Count(AttributionManager::tokenShowRewarded), 2);
  EXPECT_EQ(sent.Count(AttributionManager::tokenCompleteRewarded), 1);
}

// ---------------------------------------------------------------- coin offers

TEST_F(RaceDialogsTest, TheCupResultOffersDoubleCoinsOnlyWithAnAdvertAndAThousandCoins) {
  // The three advert and coin pairs, each with the cup passed and failed. 1000 and 999 sit on
  // either side of the limit, and 5000 without an advert shows that coins alone are not enough.
  const struct {
    bool advert;
    int64_t coins;
    bool pass;
  } cases[] = {{true, 1000, true}, {true, 999, true}, {false, 5000, true},
               {true, 1000, false}, {true, 999, false}, {false, 5000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.advert) + " " + std::to_string(c.coins) + " pass " + std::to_string(c.pass));
    ads->SetRewardedReady(c.advert);
    // The offer changes which copy of a button is shown. A passed cup has BtnNextLevel with
    // BtnRestart or BtnRestart2, a failed one has BtnRestart3 with BtnExit or BtnExit2. With 1000
    // coins and an advert d is true, with 999 it is false.
    const bool d = c.advert && c.coins >= 1000;
    // Both racer lists are empty here; the choice of buttons does not depend on them.
    IDialogFinishRound(4, 1, {}, {}, c.pass, false, c.coins, Record()).IgnoreEffectOpen().Show();
    EXPECT_EQ(Shown<DialogFinishRound>("BtnDoubleCoin"), d);
    EXPECT_EQ(Shown<DialogFinishRound>("BtnNextLevel"), c.pass);
    EXPECT_EQ(Shown<DialogFinishRound>("BtnRestart"), c.pass && d);
    EXPECT_EQ(Shown<DialogFinishRound>("BtnRestart2"), c.pass && !d);
    EXPECT_EQ(Shown<DialogFinishRound>("BtnRestart3"), !c.pass);
    EXPECT_EQ(Shown<DialogFinishRound>("BtnExit"), !c.pass && d);
    EXPECT_EQ(Shown<DialogFinishRound>("BtnExit2"), !c.pass && !d);
    EXPECT_FALSE(Shown<DialogFinishRound>("BtnSendData"));

    // Shown while the round result is still open. The two dialogs share some button names, so each
    // lookup starts from its own dialog type.
    IDialogFinishDailyCup(c.coins, c.pass, Record()).IgnoreEffectOpen().Show();
    EXPECT_EQ(Shown<DialogFinishDailyCup>("BtnDoubleCoin"), d);
    EXPECT_EQ(Shown<DialogFinishDailyCup>("BtnExit"), d);
    EXPECT_EQ(Shown<DialogFinishDailyCup>("BtnExit2"), !d);
    Open<DialogFinishRound>()->Close();
    Open<DialogFinishDailyCup>()->Close();
    // Gives both dialogs time to go before the next case opens the same types.
    Frames(10);
  }
}

TEST_F(RaceDialogsTest, AWatchedAdvertPaysTheCoinsAndAMissedOneGivesTheButtonBack) {
  // One row per result dialog that has a coin bonus. The show functions hide the different builder
  // arguments, so a single loop can run the same steps on all three.
  const struct {
    const char* dialog;
    const char* button;
    const char* where;
    std::function<void(AbstractDialogData::Callback)> show;
    int64_t pays;
  } cases[] = {
      {"DialogFinishRound", "BtnDoubleCoin", "DialogFinishCup_BtnBonusCoin",
       [](auto cb) { IDialogFinishRound(4, 1, {}, {}, true, false, 1500, cb).IgnoreEffectOpen().Show(); }, 1500},
      {"DialogFinishDailyCup", "BtnDoubleCoin", "DialogFinishDailyCup_BtnBonusCoin",
       [](auto cb) { IDialogFinishDailyCup(1200, true, cb).IgnoreEffectOpen().Show(); }, 1200},
      {"DialogGameOver", "BtnBonusCoin", "DialogGameOver_BtnBonusCoin",
       [](auto cb) { IDialogGameOver(IDialogGameOver::TYPE_OUT_FUEL, 250, 200, 3, 812, 1300, cb).IgnoreEffectOpen().Show(); },
       200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    // Resetting the balance keeps the cases independent: the expected totals are 1600, 1300 and
    // 300. For the game over dialog only the bonus of 200 is paid, not the 250 collected during
    // the run.
    GameData::DATA->coin = 100;
    ads->rewarded.clear();
    c.show(Record());
    GameObject* view = OpenView(c.dialog);
    ASSERT_NE(view, nullptr);
    auto* button = Find(view, c.button)->GetComponent<BaseButton>();
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());

    // The missed advert comes first, because a paid bonus leaves the button disabled for good and
    // the second attempt could not be made.
    ads->provider->watch = false;
    button->Click();
    Frames(1);  // the advert's result comes with the next frame
    EXPECT_EQ(GameData::DATA->coin, 100);
    EXPECT_TRUE(button->interactable) << "enabled again";

    ads->provider->watch = true;
    button->Click();
    Frames(1);
    EXPECT_EQ(GameData::DATA->coin, 100 + c.pays);
    EXPECT_FALSE(button->interactable) << "one bonus per race";
    // Both attempts ask for the same placement, so its name appears twice.
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{c.where, c.where}));
    auto* reward = Open<DialogGetReward>();
    ASSERT_NE(reward, nullptr);
    // The reward popup must show the amount that was just added to the balance.
    EXPECT_EQ(reward->data->values, std::vector<int64_t>{c.pays});
    EXPECT_EQ(OpenView(c.dialog), view) << "the result stays open";
    EXPECT_TRUE(got.empty());
    reward->Close();
    // Only the GameObject is at hand, as the dialog's type differs from case to case, so the view
    // is destroyed directly instead of through Close.
    GameObject::Destroy(view);
    Frames(2);
  }
  EXPECT_EQ(Open<DialogGameOver>(), nullptr);
}

TEST_F(RaceDialogsTest, TheAdventureResultNamesWhyTheRunEnded) {
  const struct {
    int type;
    const char* title;
  } cases[] = {{IDialogGameOver::TYPE_DRIVER_DOWN, "TitleDriverDown"},
               {IDialogGameOver::TYPE_OUT_FUEL, "TitleOutOfFuel"},
               {IDialogGameOver::TYPE_FINISH_CUP, "TitleFinish"}};
  // Five digits, so the total shows the dot used to group thousands: 12345 reads "12.345".
  GameData::DATA->coin = 12345;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    got.clear();
    IDialogGameOver(c.type, 250, 200, 3, 812, 1300, Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
    // Checks all three titles, so one that wrongly stays visible next to the right one is caught
    // as well.
    for (const char* title : {"TitleDriverDown", "TitleOutOfFuel", "TitleFinish"})
      EXPECT_EQ(Shown<DialogGameOver>(title), std::string(title) == c.title) << title;
    auto* view = Open<DialogGameOver>();
    EXPECT_EQ(view->textCoinCollected->text, "250");
    EXPECT_EQ(view->textCoinBonus->text, "200");
    EXPECT_EQ(view->textTotalCoin->text, "12.345");
    EXPECT_EQ(view->textDistance->text, "812m");
    EXPECT_EQ(view->textBestDistance->text, "1.300m");
    // A finished run offers BtnNext, which reports ACTION_EXIT; the other two endings offer
    // BtnRestart.
    const bool finished = c.type == IDialogGameOver::TYPE_FINISH_CUP;
    EXPECT_EQ(Shown<DialogGameOver>("BtnNext"), finished);
    EXPECT_EQ(Shown<DialogGameOver>("BtnRestart"), !finished);
    Press<DialogGameOver>(finished ? "BtnNext" : "BtnRestart");
    EXPECT_EQ(got, std::vector<int>{finished ? IDialogGameOver::ACTION_EXIT : IDialogGameOver::ACTION_RESTART});
    // Lets the dialog closed by the press go before the next case shows the same type.
    Frames(1);
  }
  // Checked after the loop because the two buttons are pressed in different cases.
  EXPECT_TRUE(Logged(EViewId::DIALOG_GAME_OVER, EUIId::DIALOG_DIALOG_GAME_OVER_NEXT));
  EXPECT_TRUE(Logged(EViewId::DIALOG_GAME_OVER, EUIId::DIALOG_DIALOG_GAME_OVER_RESTART));
}

// ---------------------------------------------------------------- cup standings

TEST_F(RaceDialogsTest, TheCupResultListsEveryRacerInRankOrder) {
  // Marks the second racer as the player, which decides whose row gets the highlight colour.
  GameData::DATA->playerId = "me";
  auto a = Racer("a", "Ana", true, 1, RoundState::FINISH, 60.0f, 400.0f);
  // The third decimal tells cutting from rounding: 62.509 must read "62.50s", where rounding would
  // give 62.51. The distance 123.456 below does the same for metres.
  auto me = Racer("me", "Me", false, 2, RoundState::FINISH, 62.509f, 400.0f);
  auto b = Racer("b", "Bo", true, -1, RoundState::DEAD, 30.0f, 123.456f);
  // Still driving when the list is shown. Like the dead racer he gets no rank, time or points, but
  // his row must not carry the dead icon.
  auto c = Racer("c", "Cy", true, -1, RoundState::RUNNING, 0.0f, 88.0f);
  const std::vector<std::shared_ptr<PlayerCup>> ranked{a, me, b, c};
  // The same list serves the round and the level standings. After one round both must agree, so
  // "+3" on the left goes with "3 PTS" on the right.
  IDialogFinishRound(5, 1, ranked, ranked, true, false, 300, Record()).IgnoreEffectOpen().Show();
  auto* view = Open<DialogFinishRound>();
  EXPECT_EQ(view->textLevel->text, "LEVEL 5");
  EXPECT_EQ(view->textRound->text, "ROUND 1");
  ASSERT_EQ(view->listItemRound->childCount(), 4);
  ASSERT_EQ(view->listItemLevel->childCount(), 4);

  const struct {
    const char *name, *rank, *time, *distance, *score, *points;
    bool medal, dead, prize;
  } rows[] = {
      {"Ana", "1", "60.00s", "400.00m", "+3", "3 PTS", true, false, true},
      {"Me", "2", "62.50s", "400.00m", "+2", "2 PTS", true, false, true},
      {"Bo", "", ItemRankCup::DNF, "123.45m", "+0", "0 PTS", false, true, false},
      {"Cy", "", ItemRankCup::DNF, "88.00m", "+0", "0 PTS", false, false, false},
  };
  // Compared only from the second row on, after the first row has set it, so the starting value
  // plays no part.
  float lastTop = 1e9f;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    auto* line = view->listItemRound->GetChild(i)->GetComponent<ItemRankCup>();
    EXPECT_EQ(line->textName->text, rows[i].name);
    EXPECT_EQ(line->textRank->text, rows[i].rank);
    EXPECT_EQ(line->textTime->text, rows[i].time);
    EXPECT_EQ(line->textDistance->text, rows[i].distance);
    EXPECT_EQ(line->textScore->text, rows[i].score);
    EXPECT_EQ(line->imgMedal->gameObject()->parent()->activeSelf(), rows[i].medal);
    EXPECT_EQ(line->iconDead->gameObject()->parent()->activeSelf(), rows[i].dead);
    EXPECT_EQ(line->viewCoin->activeSelf(), rows[i].prize);
    auto* standing = view->listItemLevel->GetChild(i)->GetComponent<ItemRankCup>();
    EXPECT_EQ(standing->textName->text, rows[i].name);
    EXPECT_EQ(standing->textScore->text, rows[i].points);
    // The level standings use the same row component but hide the time.
    EXPECT_FALSE(standing->textTime->gameObject()->activeSelf());
    // Screen y grows downwards, so a larger top means a lower row.
    const float top = RectTransform::Of(line->gameObject())->GetScreenRect().y;
    if (i > 0) {
      EXPECT_GT(top, lastTop) << "each line below the one before";
    }
    lastTop = top;
  }
  auto* mine = view->listItemRound->GetChild(1)->GetComponent<ItemRankCup>();
  // The narrow standings draw the same flag as the wide round list, clear of the name.
  auto* standing = view->listItemLevel->GetChild(1)->GetComponent<ItemRankCup>();
  // Rectangles in screen pixels, so parts from two lists of different widths can be compared
  // directly.
  auto screenRect = [](Component* part) { return RectTransform::Of(part->gameObject())->GetScreenRect(); };
  const Rect roundFlag = screenRect(mine->imgFlag), levelFlag = screenRect(standing->imgFlag);
  EXPECT_FLOAT_EQ(levelFlag.width, roundFlag.width);
  EXPECT_FLOAT_EQ(levelFlag.height, roundFlag.height);
  EXPECT_GT(roundFlag.width, 20.0f);
  // The right edge of the flag may touch the left edge of the name but not pass it.
  for (const ItemRankCup* row : {mine, standing})
    EXPECT_LE(screenRect(row->imgFlag).x + screenRect(row->imgFlag).width, screenRect(row->textName).x);
  // The row is highlighted because its id equals GameData's playerId.
  EXPECT_EQ(mine->background->color, ItemRankCup::MY_ROW_COLOR);
  EXPECT_EQ(mine->imgFlag->sprite, "Flags/vn") << "an unknown country shows the default flag";
  // Prizes of level 5: 2000 + 4 x 200 for the winner, 1000 + 4 x 150 for second place.
  EXPECT_EQ(view->listItemRound->GetChild(0)->GetComponent<ItemRankCup>()->textCoin->text, "2.800");
  EXPECT_EQ(mine->textCoin->text, "1.600");
}

TEST_F(RaceDialogsTest, SixRacersFitTheirLists) {
  std::vector<std::shared_ptr<PlayerCup>> six;
  // Ranks run from 1 to 6 and times from 60 to 65 s; only index 2 is a human.
  for (int i = 0; i < 6; ++i)
    six.push_back(Racer(std::to_string(i), "Racer " + std::to_string(i), i != 2, i + 1, RoundState::FINISH,
                        60.0f + static_cast<float>(i), 400));
  // Eight goes beyond the usual six. The extra entries repeat the last racer's pointer, which is
  // enough for a layout check.
  for (int count : {6, 8}) {
    SCOPED_TRACE(count);
    auto racers = six;
    while (static_cast<int>(racers.size()) < count) racers.push_back(six.back());
    IDialogFinishRound(5, 1, racers, racers, true, false, 300).IgnoreEffectOpen().Show();
    auto* view = Open<DialogFinishRound>();
    for (GameObject* list : {view->listItemRound, view->listItemLevel}) {
      Rect box = RectTransform::Of(list)->GetScreenRect();
      ASSERT_EQ(list->childCount(), count);
      for (int i = 0; i < count; ++i) {
        Rect line = RectTransform::Of(list->GetChild(i))->GetScreenRect();
        // Half a pixel of slack at both edges absorbs rounding in the layout.
        EXPECT_GE(line.y, box.y - 0.5f);
        EXPECT_LE(line.y + line.height, box.y + box.height + 0.5f) << "line " << i;
        // Without a lower limit, rows could pass the fit check by shrinking to nothing.
        EXPECT_GT(line.height, 20.0f) << "still readable";
      }
    }
  }
}

// ---------------------------------------------------------------- double coins

TEST_F(RaceDialogsTest, AMissedDoubleCoinAdvertClosesOnlyWhenAlwaysClosing) {
  ads->provider->watch = false;
  for (bool alwaysClose : {true, false}) {
    SCOPED_TRACE(alwaysClose);
    got.clear();
    // A named builder rather than one long chain, because SetAlwayClose is called in only one of
    // the two cases.
    IDialogDoubleCoin offer(12, Record());
    if (alwaysClose) offer.SetAlwayClose();
    offer.IgnoreEffectOpen().IgnoreEffectClose().Show();
    Press<DialogDoubleCoin>("BtnDoubleCoin");
    Frames(1);  // the advert's result comes with the next frame
    EXPECT_EQ(got, std::vector<int>{IDialogDoubleCoin::ACTION_REWADED_FAIL});
    // The advert's result arrived in the frame before; this one lets a closing dialog disappear
    // before the lookup.
    Frames(1);
    EXPECT_EQ(OpenView("DialogDoubleCoin") != nullptr, !alwaysClose);
    // The dialog that stays open must still be usable. Skipping adds a second code after the
    // failure code instead of replacing it.
    if (!alwaysClose) {
      EXPECT_TRUE(Part<DialogDoubleCoin>("BtnSkip")->GetComponent<BaseButton>()->interactable);
      Press<DialogDoubleCoin>("BtnSkip");
      EXPECT_EQ(got, (std::vector<int>{IDialogDoubleCoin::ACTION_REWADED_FAIL, IDialogDoubleCoin::ACTION_SKIP}));
      Frames(1);
    }
  }
}

// The advert provider keeps its default behaviour here, so the double button is expected to end in
// ACTION_DOUBLE.
TEST_F(RaceDialogsTest, TheDoubleCoinButtonsReportTheirCodes) {
  const struct {
    const char* button;
    int action;
    EUIId log;
  } cases[] = {{"BtnDoubleCoin", IDialogDoubleCoin::ACTION_DOUBLE, EUIId::DIALOG_DOUBLE_COIN_BTN_DOUBLE},
               {"BtnSkip", IDialogDoubleCoin::ACTION_SKIP, EUIId::DIALOG_DOUBLE_COIN_BTN_SKIP},
               {"BtnClose", IDialogDoubleCoin::ACTION_CANCEL, EUIId::DIALOG_DOUBLE_COIN_BTN_CANCLE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    got.clear();
    IDialogDoubleCoin(MapId::MOON, Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
    // The backdrop follows the map given to the builder; its first layer is the one compared.
    EXPECT_EQ(Open<DialogDoubleCoin>()->imgMapLayers.front()->sprite, "Sprites/Map/Bg_5_0");
    Press<DialogDoubleCoin>(c.button);
    Frames(1);  // an advert's result comes with the next frame
    EXPECT_EQ(got, std::vector<int>{c.action});
    EXPECT_TRUE(Logged(EViewId::DIALOG_DOUBLE_COIN, c.log));
    Frames(1);
    EXPECT_EQ(OpenView("DialogDoubleCoin"), nullptr);
  }
}

// ---------------------------------------------------------------- skin reward

TEST_F(RaceDialogsTest, TheSkinRewardShowsTheCarInItsNewPaint) {
  // Car 0 in skin 2, offered free. The sprite name checked below puts the car first and the skin
  // second.
  IDialogGameFinishReward(0, 2, true, Record()).IgnoreEffectOpen().Show();
  auto* view = Open<DialogGameFinishReward>();
  Car* car = view->currentCar.Get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->gameObject()->parent(), view->carParent);
  EXPECT_EQ(car->carRigidBody->gameObject()->GetComponent<SpriteRenderer>()->sprite, "Sprites/Car/Skins/Car_0_2");
  // The driver is optional on a car, but where there is one it must be hidden in the showcase.
  if (car->characterInCar) {
    EXPECT_FALSE(car->characterInCar->gameObject()->activeSelf());
  }
  std::vector<Rigidbody2D*> bodies;
  car->gameObject()->GetComponentsInChildren<Rigidbody2D>(bodies, true);
  ASSERT_FALSE(bodies.empty());
  // Every body has to be switched off; a single simulated one, such as a wheel, could drop away
  // from the car.
  for (Rigidbody2D* body : bodies) EXPECT_FALSE(body->simulated()) << "a picture, not a vehicle";
  const Vector3 before = car->carRigidBody->gameObject()->transform().GetPosition();
  Seconds(1.0f);
  // An exact comparison works because the car must not move at all, not merely move little.
  EXPECT_EQ(car->carRigidBody->gameObject()->transform().GetPosition().y, before.y) << "nothing falls";
  EXPECT_TRUE(Shown<DialogGameFinishReward>("BtnClaimFree"));
  EXPECT_FALSE(Shown<DialogGameFinishReward>("BtnClaimRewaded"));
}

TEST_F(RaceDialogsTest, ClaimingTheSkinUnlocksItOnlyWhenEarned) {
  const struct {
    const char* name;
    bool free;
    bool watch;
    int action;
    bool unlocked;
  } cases[] = {{"free", true, true, IDialogGameFinishReward::ACTION_GET, true},
               {"advert watched", false, true, IDialogGameFinishReward::ACTION_GET, true},
               {"advert missed", false, false, IDialogGameFinishReward::ACTION_BACK, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new profile for each case, so skin 3 is locked again and skin 0 is selected. Without it,
    // the advert missed case would find the skin already unlocked.
    GameData::DATA = std::make_shared<GameData>();
    got.clear();
    ads->provider->watch = c.watch;
    IDialogGameFinishReward(0, 3, c.free, Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
    Press<DialogGameFinishReward>(c.free ? "BtnClaimFree" : "BtnClaimRewaded");
    Frames(1);  // an advert's result comes with the next frame
    EXPECT_EQ(got, std::vector<int>{c.action});
    ItemCarData* item = GameData::DATA->carData.GetItemCarData(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IsUnlockedSkin(3), c.unlocked);
    // Unlocking also selects: 0 becomes 3 when the skin is earned and stays 0 when the advert is
    // missed.
    EXPECT_EQ(item->selectedSkinId, c.unlocked ? 3 : 0) << "the raced car wears it at once";
    Frames(1);
    EXPECT_EQ(OpenView("DialogGameFinishReward"), nullptr);
  }
  EXPECT_TRUE(Logged(EViewId::DIALOG_GAME_FINISH_REWARD, EUIId::DIALOG_GAME_FINISH_REWARD_BTN_GET_FREE));
  EXPECT_TRUE(Logged(EViewId::DIALOG_GAME_FINISH_REWARD, EUIId::DIALOG_GAME_FINISH_REWARD_BTN_GET));
}

// ---------------------------------------------------------------- pause, waiting, daily cup

TEST_F(RaceDialogsTest, ThePauseMenuReportsItsChoicesAndSwitchesTheMusic) {
  const struct {
    const char* button;
    int action;
  } cases[] = {{"BtnResume", IDialogGamePause::ACTION_RESUME},
               {"BtnClose", IDialogGamePause::ACTION_RESUME},
               {"BtnExit", IDialogGamePause::ACTION_EXIT},
               {"BtnRestart", IDialogGamePause::ACTION_RESTART}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    got.clear();
    IDialogGamePause(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
    // Read anew in each case, because every pass flips the setting and the next one starts from
    // the opposite state.
    const bool music = SoundManager::IsOnMusic();
    Press<DialogGamePause>("BtnMusic");
    EXPECT_EQ(SoundManager::IsOnMusic(), !music);
    // The label follows the new state: music that was on before the click now reads "MUSIC OFF".
    EXPECT_EQ(Open<DialogGamePause>()->textMusic->text, music ? "MUSIC OFF" : "MUSIC ON");
    EXPECT_TRUE(got.empty()) << "the switch reports nothing";
    Press<DialogGamePause>(c.button);
    EXPECT_EQ(got, std::vector<int>{c.action});
    Frames(1);
  }
  // The switch is static and outlives the fixture, and TearDown does not restore it.
  SoundManager::SetOnMusic(true);
}

// Two ways out with no connection: giving up after one second reports ACTION_CLOSE, and data
// arriving reports ACTION_LOAD_COMPLETE.
TEST_F(RaceDialogsTest, WithoutAConnectionTheWaitingDialogLetsTheRaceGoAfterASecond) {
  IDialogWaitingPlayer(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  EXPECT_TRUE(Shown<DialogWaitingPlayer>("BtnClose"));
  // 0.9 s and then 1.1 s in total fall on either side of the one-second limit.
  Seconds(0.9f);
  EXPECT_TRUE(got.empty());
  Seconds(0.2f);
  EXPECT_EQ(got, std::vector<int>{IDialogWaitingPlayer::ACTION_CLOSE});
  Seconds(2.0f);
  EXPECT_EQ(got.size(), 1u);

  got.clear();
  IDialogWaitingPlayer(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  // Called by hand in place of a server answer. It hides the close button, and the report follows
  // after a short delay, somewhere between 0.4 and 1.9 s.
  Open<DialogWaitingPlayer>()->OnPlayingDataReceived();
  EXPECT_FALSE(Shown<DialogWaitingPlayer>("BtnClose"));
  Seconds(0.4f);
  EXPECT_TRUE(got.empty());
  Seconds(1.5f);
  EXPECT_EQ(got, std::vector<int>{IDialogWaitingPlayer::ACTION_LOAD_COMPLETE});
}

// With a connection, the waiting dialog asks for the cup's runs and waits for them; the
// finish dialog asks for the cup's ranking and shows the answer for its own cup only.
TEST_F(RaceDialogsTest, OnlineTheDailyCupDialogsAskTheServerAndWaitForItsAnswer) {
  using online_test::FakeSocket;
  // The connection state is static, so it is cleared before use. The fake socket and the server
  // address have to be in place before MakeConnection, which then creates the socket found in
  // FakeSocket::current.
  ConnectionManager::Reset();
  FakeSocket::Install();
  ConnectionManager::LoadAllMessage();
  ConnectionManager::SetServerUrlOverride("http://127.0.0.1:1/socket.io/");
  ConnectionManager::MakeConnection();
  ASSERT_NE(FakeSocket::current, nullptr);
  FakeSocket& socket = *FakeSocket::current;
  socket.Connect();
  GameData::DATA->playerId = "me";
  // The requests take the cup id and map version from here, and answers are matched against this
  // id.
  Common::dailyCupInfo = std::make_shared<DailyCupInfo>();
  Common::dailyCupInfo->id = 9;
  Common::dailyCupInfo->mapVersion = 3;

  IDialogWaitingPlayer(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  // Showing the dialog is enough to send the request; no frame has to pass first.
  ASSERT_NE(socket.Last("CS_GET_PLAYING_DATA_DAILY_CUP"), nullptr);
  EXPECT_EQ(socket.Last("CS_GET_PLAYING_DATA_DAILY_CUP")->body, (Json{{"playerId", "me"}, {"cupId", 9}, {"mapVersion", 3}}));
  // Three times the one-second wait used without a connection, so reporting here would mean the
  // offline rule was applied.
  Seconds(3.0f);
  EXPECT_TRUE(got.empty()) << "online it waits for the answer";
  socket.DeliverText("SC_GET_PLAYING_DATA_DAILY_CUP", Json{{"cupId", 8}, {"listPlayingData", Json::array({Json::object()})}});
  Seconds(1.0f);
  EXPECT_TRUE(got.empty()) << "another cup's runs are not these";
  socket.DeliverText("SC_GET_PLAYING_DATA_DAILY_CUP", Json{{"cupId", 9}, {"listPlayingData", Json::array({Json::object()})}});
  // The runs are stored under their cup's id as soon as the message is delivered, before the
  // dialog reports.
  EXPECT_EQ(Common::dicListPlayingData[9].size(), 1u);
  Seconds(1.0f);
  EXPECT_EQ(got, std::vector<int>{IDialogWaitingPlayer::ACTION_LOAD_COMPLETE});

  got.clear();
  Frames(2);
  IDialogWaitingPlayer(Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  // No answer is delivered this time. After REPLY_SECONDS the dialog gives up and reports
  // ACTION_CLOSE, even though the first half of the test left a run stored for this cup.
  Seconds(DialogWaitingPlayer::REPLY_SECONDS + 0.5f);
  EXPECT_EQ(got, std::vector<int>{IDialogWaitingPlayer::ACTION_CLOSE}) << "no answer: race against what is stored";

  got.clear();
  IDialogFinishDailyCup(300, true, Record()).IgnoreEffectOpen().Show();
  ASSERT_NE(socket.Last("CS_GET_RANK_FINISH_DAILY_CUP"), nullptr);
  EXPECT_EQ(socket.Last("CS_GET_RANK_FINISH_DAILY_CUP")->body["numTop"], 3);
  auto* view = Open<DialogFinishDailyCup>();
  const Json rows = Json::array({Json{{"rank", 1}, {"playerId", "x"}, {"name", "Xena"}, {"totalBestTimePlay", 40.5}}});
  // A ranking for cup 4 while cup 9 is current, so the loading view must stay.
  socket.DeliverText("SC_GET_RANK_FINISH_DAILY_CUP", Json{{"cupId", 4}, {"listTop", rows}});
  EXPECT_TRUE(view->viewLoading->activeSelf());
  socket.DeliverText("SC_GET_RANK_FINISH_DAILY_CUP", Json{{"cupId", 9}, {"listTop", rows}, {"myRank", rows[0]}});
  EXPECT_FALSE(view->viewLoading->activeSelf());
  EXPECT_EQ(view->listRankTop->childCount(), 1);
  EXPECT_EQ(view->listMyRank->childCount(), 1);
  // TearDown does not touch the connection, so the fake factory and the address are taken out
  // here, or later tests would pick them up.
  ConnectionManager::Reset();
  ConnectionManager::SetSocketFactory(nullptr);
  ConnectionManager::SetServerUrlOverride("");
}

// Runs without a connection, so the loading view stays until ShowRank is called by hand.
TEST_F(RaceDialogsTest, TheDailyCupResultWorksWhileItWaitsForTheRanking) {
  Common::dailyCupInfo = std::make_shared<DailyCupInfo>();
  Common::dailyCupInfo->id = 7;
  // Decides which column the rows show: distance for this type, with the time column hidden.
  Common::dailyCupInfo->type = DailyCupInfo::TYPE_DISTANCE;
  Common::currentLevelName = "Dune Sprint";
  IDialogFinishDailyCup(300, true, Record()).IgnoreEffectOpen().Show();
  Seconds(3.0f);
  auto* view = Open<DialogFinishDailyCup>();
  EXPECT_TRUE(view->viewLoading->activeSelf());
  EXPECT_FALSE(view->viewRank->activeSelf());
  EXPECT_EQ(view->textLevel->text, "DUNE SPRINT");
  EXPECT_TRUE(Shown<DialogFinishDailyCup>("BtnRestart")) << "no race counted yet: free";

  // Set before ShowRank so the player's own row can be recognised while the rows are built.
  GameData::DATA->playerId = "me";
  // Rank, id, name and country come first; the last two values are the distance in metres and the
  // time in seconds.
  RankItemInfo first{1, "x", "Xena", "fr", 0, 0, 0, 912, 41.7f};
  RankItemInfo second{2, "me", "Me", "unknown", 0, 0, 0, 800, 50.2f};
  // Rank 0 means the player has no result yet, so rank and distance both show "--" instead of 0.
  RankItemInfo unranked{0, "me", "Me", "", 0, 0, 0, 0, 0};
  view->ShowRank({first, second}, unranked);
  EXPECT_FALSE(view->viewLoading->activeSelf());
  EXPECT_TRUE(view->viewRank->activeSelf());
  ASSERT_EQ(view->listRankTop->childCount(), 2);
  auto* top = view->listRankTop->GetChild(0)->GetComponent<ItemRankDailyCup>();
  EXPECT_EQ(top->textName->text, "Xena");
  EXPECT_EQ(top->textDistance->text, "912m");
  EXPECT_TRUE(top->viewDistance->activeSelf());
  EXPECT_FALSE(top->viewTime->activeSelf());
  EXPECT_EQ(view->listRankTop->GetChild(1)->GetComponent<ItemRankDailyCup>()->imgFlag->sprite, "Flags/vn");
  ASSERT_EQ(view->listMyRank->childCount(), 1);
  auto* mine = view->listMyRank->GetChild(0)->GetComponent<ItemRankDailyCup>();
  EXPECT_EQ(mine->textRank->text, "--");
  EXPECT_EQ(mine->textDistance->text, "--");
  EXPECT_EQ(mine->background->color, ItemRankCup::MY_ROW_COLOR);

  // BtnExit2 is the visible exit because 300 coins are under the 1000 needed for the double coin
  // offer.
  Press<DialogFinishDailyCup>("BtnExit2");
  EXPECT_EQ(got, std::vector<int>{IDialogFinishDailyCup::ACTION_EXIT});
  EXPECT_TRUE(Logged(EViewId::DIALOG_FINISH_DAILY_CUP, EUIId::DIALOG_FINISH_DAILY_CUP_BTN_EXIT));
}

TEST_F(RaceDialogsTest, AnotherDailyCupRaceCostsGemsOnceTheFreeOnesAreUsed) {
  Common::dailyCupInfo = std::make_shared<DailyCupInfo>();
  Common::dailyCupInfo->id = 7;
  Common::currentLevel = 7;
  DailyCupItemData used;
  used.cupId = 7;
  // Exactly the free number already played, the first point at which a race costs gems.
  used.numPlay = GameConfig::CONFIG->dailyCupConfig.numFreePlay;
  DailyCupData::DATA->dicLevel[7] = used;
  // Read from the config, so the test keeps working when the price is tuned.
  const int64_t price = GameConfig::CONFIG->dailyCupConfig.gemPlayPrice;

  // One gem short, the closest balance that must still be refused.
  GameData::DATA->gem = price - 1;
  IDialogFinishDailyCup(300, true, Record()).IgnoreEffectOpen().IgnoreEffectClose().Show();
  EXPECT_FALSE(Shown<DialogFinishDailyCup>("BtnRestart"));
  ASSERT_TRUE(Shown<DialogFinishDailyCup>("BtnRestartGem"));
  EXPECT_EQ(Open<DialogFinishDailyCup>()->textDailyCupGem->text, std::to_string(price));
  Press<DialogFinishDailyCup>("BtnRestartGem");
  EXPECT_TRUE(got.empty());
  EXPECT_NE(Open<DialogConfirmOpenShop>(), nullptr);
  EXPECT_NE(Open<DialogFinishDailyCup>(), nullptr) << "stays for the player to choose";

  GameData::DATA->gem = price + 3;
  // Works although the shop prompt is still open, because Press clicks the button directly and
  // does no hit testing.
  Press<DialogFinishDailyCup>("BtnRestartGem");
  EXPECT_EQ(got, std::vector<int>{IDialogFinishDailyCup::ACTION_RESTART});
  // Only the price is taken, leaving the three extra gems.
  EXPECT_EQ(GameData::DATA->gem, 3);
  EXPECT_TRUE(Logged(EViewId::DIALOG_FINISH_DAILY_CUP, EUIId::DIALOG_FINISH_DAILY_CUP_BTN_RESTART_GEM));
}

// ---------------------------------------------------------------- looks

// Draws each dialog over a plain screen. Set DUNEHOP_SCREENSHOT_DIR to keep the pictures.
class RaceDialogLookTest : public RaceDialogsTest {
 protected:
  // Puts an opaque sheet of a known colour over the whole canvas before any dialog is shown. The
  // dimming test compares against this colour.
  void SetUp() override {
    RaceDialogsTest::SetUp();
    Image* screen = UiKit::AddImage(SceneCanvas::FindAllView(), "Screen", "", UiKit::CENTER, {0, 0}, {0, 0});
    RectTransform::Of(screen->gameObject())->Stretch();
    screen->color = Color::FromRgb(0xf0e0b0);
  }
  // Does nothing unless the variable is set, so ordinary runs write no files. When it is set, the
  // folder is created if needed and a picture that cannot be written fails the test.
  void Keep(const std::string& name) {
    const char* keep = getenv("DUNEHOP_SCREENSHOT_DIR");
    if (!keep) return;
    std::filesystem::create_directories(keep);
    EXPECT_TRUE(RenderSystem::RenderToPng(std::string(keep) + "/" + name + ".png", 1280, 720));
  }
  // Draws a fresh frame for each call, so the colour reflects the scene as it is now. Fractions of
  // a pixel are cut off.
  Color At(Vector2 screenPx) {
    target.DrawFrame();
    return target.PixelAt(static_cast<int>(screenPx.x), static_cast<int>(screenPx.y));
  }
  // The same size as the pictures from Keep, so positions in a saved picture match those sampled
  // here.
  OffscreenTarget target{1280, 720};
};

TEST_F(RaceDialogLookTest, EveryRaceDialogDrawsOnTheCommonFrame) {
  ASSERT_TRUE(target.Ok());
  GameData::DATA->coin = 12345;
  GameData::DATA->playerId = "me";
  Common::currentLevelName = "Dune Sprint";
  auto racers = std::vector<std::shared_ptr<PlayerCup>>{
      Racer("a", "Ana", true, 1, RoundState::FINISH, 58.31f, 400.0f),
      Racer("me", "Me", false, 2, RoundState::FINISH, 62.5f, 400.0f),
      Racer("c", "Carlos", true, 3, RoundState::FINISH, 64.02f, 400.0f),
      Racer("d", "Dmitri", true, 4, RoundState::FINISH, 70.9f, 400.0f),
      Racer("b", "Bo", true, -1, RoundState::DEAD, 30.0f, 123.45f),
      Racer("e", "Emi", true, -1, RoundState::DEAD, 21.0f, 96.5f)};
  // The names label traces and pictures and need not be view names: DialogReviveFree is a
  // DialogRevive with other settings. The dialogs are shown without a callback and with their
  // opening effect.
  const struct {
    const char* name;
    std::function<void()> show;
  } dialogs[] = {
      {"DialogRevive", [] { IDialogRevive().Show(); }},
      {"DialogReviveFree", [] { IDialogRevive().SetFreeRevive(true).Show(); }},
      {"DialogGameOver", [] { IDialogGameOver(IDialogGameOver::TYPE_OUT_FUEL, 250, 200, 3, 812, 1300).Show(); }},
      {"DialogFinishRound", [&] { IDialogFinishRound(5, 1, racers, racers, true, false, 1450).Show(); }},
      {"DialogFinishDailyCup", [] { IDialogFinishDailyCup(1200, true).Show(); }},
      {"DialogDoubleCoin", [] { IDialogDoubleCoin(MapId::DESERT).Show(); }},
      {"DialogGameFinishReward", [] { IDialogGameFinishReward(3, 2, false).Show(); }},
      {"DialogGamePause", [] { IDialogGamePause().Show(); }},
      {"DialogWaitingPlayer", [] { IDialogWaitingPlayer().Show(); }},
  };
  // Taken before the first dialog and used as the undimmed reference for all of them.
  const Color before = At({60, 60});
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    d.show();
    // The opening effect is not skipped here, so it gets some time before the picture is taken.
    Seconds(0.3f);
    // There is no server to answer, so the ranking is filled in by hand; otherwise the picture
    // would show only the loading view.
    if (std::string(d.name) == "DialogFinishDailyCup") {
      Open<DialogFinishDailyCup>()->ShowRank({{1, "x", "Xena", "fr", 0, 0, 0, 912, 41.7f},
                                               {2, "y", "Yusuf", "tr", 0, 0, 0, 877, 44.2f},
                                               {3, "z", "Zoe", "gb", 0, 0, 0, 801, 47.9f}},
                                              RankItemInfo{14, "me", "Me", "vn", 0, 0, 0, 512, 66.0f});
      Frames(1);
    }
    Keep(d.name);
    const Color corner = At({60, 60});
    // The sheet colour adds up to about 2.51 of 3 (240 + 224 + 176 over 255), so the corner has to
    // fall below about 1.76.
    EXPECT_LT(corner.r + corner.g + corner.b, 0.7f * (before.r + before.g + before.b)) << "the backdrop dims";
    // Searched by the "Dialog" prefix because the label may differ from the view's name. The last
    // active match is kept, and the background sheet, named "Screen", does not match.
    GameObject* view = nullptr;
    for (const auto& child : SceneCanvas::FindAllView()->children())
      if (child->name.rfind("Dialog", 0) == 0 && !child->IsDestroyed() && child->activeSelf()) view = child.get();
    ASSERT_NE(view, nullptr);
    if (std::string(d.name) == "DialogGameFinishReward") {
      // The car is drawn inside its showcase: its middle is no longer the plain inner panel.
      GameObject* parent = Open<DialogGameFinishReward>()->carParent;
      Rect r = RectTransform::Of(parent)->GetScreenRect();
      int coloured = 0;
      target.DrawFrame();
      // Samples every fourth pixel along the middle row of the showcase.
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 4) {
        Color c = target.PixelAt(x, static_cast<int>(r.y + r.height / 2));
        // White adds up to 3, so this counts samples clearly darker than a near-white panel. More
        // than 20 of them, four pixels apart, means coloured areas adding up to over 80 pixels.
        if (c.r + c.g + c.b < 2.5f) ++coloured;
      }
      EXPECT_GT(coloured, 20) << "car pixels across the showcase";
    }
    // Removed at once, without a closing effect, so the next case cannot find this view or be
    // dimmed by its backdrop.
    GameObject::DestroyImmediate(view);
    Frames(2);
  }
}
}  // namespace
