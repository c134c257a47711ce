/*
 * Opens the dialogs through their records, presses a named button in each, and checks that the
 * right view came up, reported the expected code and went away. CheckButton holds that sequence,
 * and the large test feeds it one record after another in the same scene, so each dialog must be
 * gone before the next opens. The shop prompt gets a test of its own because its close action can
 * pass on to a second dialog. The DialogRecords tests need no scene: they look only at the values
 * that constructors and setters leave in a record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "data/CarConfig.h"
#include "data/ItemCarData.h"
#include "screens/dialogs/DialogBoxInfo.h"
#include "screens/dialogs/DialogConfirmHomeReward.h"
#include "screens/dialogs/DialogConfirmOpenShop.h"
#include "screens/dialogs/DialogDailyReward.h"
#include "screens/dialogs/DialogDoubleCoin.h"
#include "screens/dialogs/DialogEditName.h"
#include "screens/dialogs/DialogFinishDailyCup.h"
#include "screens/dialogs/DialogFinishRound.h"
#include "screens/dialogs/DialogGameFinishReward.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/DialogGamePause.h"
#include "screens/dialogs/DialogGetReward.h"
#include "screens/dialogs/DialogInfo.h"
#include "screens/dialogs/DialogMission.h"
#include "screens/dialogs/DialogNewMapUnlocked.h"
#include "screens/dialogs/DialogNotify.h"
#include "screens/dialogs/DialogOpenBox.h"
#include "screens/dialogs/DialogPiggyBank.h"
#include "screens/dialogs/DialogRank.h"
#include "screens/dialogs/DialogRankDailyCup.h"
#include "screens/dialogs/DialogRate.h"
#include "screens/dialogs/DialogRevive.h"
#include "screens/dialogs/DialogShop.h"
#include "screens/dialogs/DialogSoundMusic.h"
#include "screens/dialogs/DialogUnlockMap.h"
#include "screens/dialogs/DialogUpgradeCar.h"
#include "screens/dialogs/DialogWaitingPlayer.h"
#include "screens/widgets/BaseButton.h"

namespace {
using screens_test::BuildDialogScene;
using screens_test::OpenView;
using screens_test::ScreenFixture;

// Searches depth first and returns the first live match in child order, or null. The root itself
// is not compared, and inactive objects are found too, so callers check activity themselves.
GameObject* FindDescendant(GameObject* root, const std::string& name) {
  for (const auto& child : root->children()) {
    if (child->name == name && !child->IsDestroyed()) return child.get();
    if (GameObject* found = FindDescendant(child.get(), name)) return found;
  }
  return nullptr;
}

class DialogCatalogueTest : public ScreenFixture {
 protected:
  // Builds the canvas straight into the current scene without loading one; the two views stand in
  // for ordinary screen content below the dialogs.
  void SetUp() override {
    ScreenFixture::SetUp();
    BuildDialogScene(2);
  }

  // Opens the record's dialog and presses one of its buttons: the view found its template under
  // its class name, reports the button's code (or nothing) and goes.
  template <typename View>
  void CheckButton(const std::function<void(AbstractDialogData::Callback)>& show, const std::string& buttonName,
                   std::optional<int> expected, float settleSeconds = 0.3f) {
    SCOPED_TRACE(View::TYPE_NAME);
    // Lives in this call and is filled by reference, so the dialog has to report before the
    // function returns.
    std::vector<int> got;
    show([&got](int action) { got.push_back(action); });
    GameObject* object = OpenView(View::TYPE_NAME);
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<View>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->dialog) << "built from Dialogs/" << View::TYPE_NAME;
    // Waits until the button can be pressed. The default covers the opening effect; dialogs that
    // bring their buttons in later pass a longer time.
    Seconds(settleSeconds);
    GameObject* button = FindDescendant(object, buttonName);
    ASSERT_NE(button, nullptr) << buttonName;
    // The search also finds hidden buttons, so a button that has not appeared yet is caught here
    // and not as a missing report.
    ASSERT_TRUE(button->activeInHierarchy()) << buttonName;
    Tap(button);
    Seconds(0.3f);
    EXPECT_EQ(OpenView(View::TYPE_NAME), nullptr);
    // Without an expected code the dialog must close silently; with one, exactly one report may
    // arrive, so a double report fails too.
    if (expected) {
      EXPECT_EQ(got, std::vector<int>{*expected});
    } else {
      EXPECT_TRUE(got.empty());
    }
  }

  // The same for a stand-in view, through its first button; it also shows a message.
  template <typename View>
  void Check(const std::function<void(AbstractDialogData::Callback)>& show) {
    SCOPED_TRACE(View::TYPE_NAME);
    std::vector<int> got;
    show([&got](int action) { got.push_back(action); });
    GameObject* object = OpenView(View::TYPE_NAME);
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<View>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->dialog) << "built from Dialogs/" << View::TYPE_NAME;
    ASSERT_FALSE(view->choices.empty());
    ASSERT_NE(view->textBody, nullptr);
    EXPECT_FALSE(view->textBody->text.empty());
    Seconds(0.3f);
    // Copies the pair, because the code is still needed below when the view and its list are gone.
    auto [button, action] = view->choices.front();
    Tap(button->gameObject());
    Seconds(0.3f);
    EXPECT_EQ(OpenView(View::TYPE_NAME), nullptr);
    // CLOSE_ONLY marks a choice that closes without calling back.
    if (action == View::CLOSE_ONLY) {
      EXPECT_TRUE(got.empty());
    } else {
      EXPECT_EQ(got, std::vector<int>{action});
    }
  }
};

// Records whose lambda ignores its Cb are given no callback, so they expect std::nullopt. The
// others expect the code of the pressed button.
TEST_F(DialogCatalogueTest, EveryRecordOpensItsOwnViewWhichReportsAndCloses) {
  using Cb = AbstractDialogData::Callback;
  // DialogBoxInfo needs a box: see RewardDialogsTest.
  CheckButton<DialogConfirmHomeReward>([](Cb) { IDialogConfirmHomeReward().Show(); }, "BtnCancel", std::nullopt);
  CheckButton<DialogConfirmOpenShop>([](Cb) { IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM).Show(); },
                                     "BtnCancel", std::nullopt);
  // DialogDailyReward pays when it opens on a due day: see RewardDialogsTest.
  CheckButton<DialogDoubleCoin>([](Cb cb) { IDialogDoubleCoin(12, cb).SetAlwayClose().Show(); }, "BtnSkip",
                                IDialogDoubleCoin::ACTION_SKIP);
  CheckButton<DialogEditName>([](Cb cb) { IDialogEditName(cb).Show(); }, "BtnClose", IDialogEditName::ACTION_CLOSE);
  CheckButton<DialogFinishDailyCup>([](Cb cb) { IDialogFinishDailyCup(1200, true, cb).Show(); }, "BtnExit2",
                                    IDialogFinishDailyCup::ACTION_EXIT);
  CheckButton<DialogFinishRound>([](Cb cb) { IDialogFinishRound(3, 2, {}, {}, true, false, 450, cb).Show(); },
                                 "BtnNextLevel", IDialogFinishRound::ACTION_EXIT);
  CheckButton<DialogGameFinishReward>([](Cb cb) { IDialogGameFinishReward(2, 1, true, cb).Show(); }, "BtnBack",
                                      IDialogGameFinishReward::ACTION_BACK);
  CheckButton<DialogGameOver>(
      [](Cb cb) { IDialogGameOver(IDialogGameOver::TYPE_OUT_FUEL, 250, 200, 3, 812, 1300, cb).Show(); }, "BtnRestart",
      IDialogGameOver::ACTION_RESTART);
  // With both effects off the dialog appears and goes at once, and the same checks still have to
  // hold.
  CheckButton<DialogGamePause>([](Cb cb) { IDialogGamePause(cb).IgnoreEffectOpen().IgnoreEffectClose().Show(); },
                               "BtnResume", IDialogGamePause::ACTION_RESUME);
  // Its buttons grow in after a second.
  CheckButton<DialogGetReward>([](Cb cb) { IDialogGetReward(cb).AddItem(IDialogGetReward::TYPE_GEM, 5).AddCar(3).Show(); },
                               "BtnOK", IDialogGetReward::ACTION_CLOSE, 1.4f);
  CheckButton<DialogInfo>([](Cb) { IDialogInfo().Show(); }, "BtnClose", std::nullopt);
  CheckButton<DialogMission>([](Cb cb) { IDialogMission(cb).Show(); }, "BtnClose", IDialogMission::ACTION_CLOSE);
  CheckButton<DialogNewMapUnlocked>([](Cb cb) { IDialogNewMapUnlocked(MapId::MOON, cb).Show(); }, "BtnClose",
                                    IDialogNewMapUnlocked::ACTION_SKIP);
  // The chest opens before the claim button shows.
  CheckButton<DialogOpenBox>([](Cb cb) { IDialogOpenBox(ChestType::GOLDEN, cb).SetCoin(500).SetBoosterJump(2).Show(); },
                             "BtnOK", IDialogOpenBox::ACTION_CLOSE, 3.0f);
  CheckButton<DialogPiggyBank>([](Cb cb) { IDialogPiggyBank(cb).Show(); }, "BtnClose", IDialogPiggyBank::ACTION_CLOSE);
  CheckButton<DialogRank>([](Cb cb) { IDialogRank(cb).SetType(1).Show(); }, "BtnClose", IDialogRank::ACTION_CLOSE);
  CheckButton<DialogRankDailyCup>([](Cb cb) { IDialogRankDailyCup(nullptr, cb).Show(); }, "BtnClose",
                                  IDialogRankDailyCup::ACTION_EXIT);
  // DialogRate reports a second after its press: see RewardDialogsTest.
  CheckButton<DialogRevive>([](Cb cb) { IDialogRevive(cb).SetFreeRevive(true).Show(); }, "BtnReviveFree",
                            IDialogRevive::ACTION_REVIVE);
  CheckButton<DialogShop>([](Cb cb) { IDialogShop(cb).SetTab(IDialogShop::TAB_GEM).Show(); }, "BtnClose",
                          IDialogShop::ACTION_CLOSE);
  CheckButton<DialogSoundMusic>([](Cb) { IDialogSoundMusic().Show(); }, "BtnClose", std::nullopt);
  CheckButton<DialogUnlockMap>([](Cb) { IDialogUnlockMap(MapId::DESERT).Show(); }, "BtnClose", std::nullopt);
  // The record receives plain pointers to these two, so they are declared outside the lambda and
  // live until the test ends.
  ItemCarData item(0);
  CarConfig config;
  CheckButton<DialogUpgradeCar>([&](Cb) { IDialogUpgradeCar(&item, &config, CarUpgradeType::FUEL).Show(); },
                                "BtnClose", std::nullopt);
  CheckButton<DialogWaitingPlayer>([](Cb cb) { IDialogWaitingPlayer(cb).Show(); }, "BtnClose",
                                   IDialogWaitingPlayer::ACTION_CLOSE);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Counts the runs of the close action along both ways out: declining runs it at once, accepting
// hands it on to the shop.
TEST_F(DialogCatalogueTest, DecliningTheShopPromptRunsItsCloseAction) {
  int closed = 0;
  IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_COIN, [&closed] { ++closed; }).Show();
  Seconds(0.3f);
  auto* view = OpenView("DialogConfirmOpenShop")->GetComponent<DialogConfirmOpenShop>();
  // Only the picture of the requested currency may show; the items are indexed by the record's
  // type.
  EXPECT_TRUE(view->items[IDialogConfirmOpenShop::TYPE_COIN]->activeSelf());
  EXPECT_FALSE(view->items[IDialogConfirmOpenShop::TYPE_GEM]->activeSelf());
  view->btnCancel->Click();
  view->btnCancel->Click();  // a second press while it closes does nothing
  // Two presses, one run: the prompt already counts as closed after the first press, although its
  // effect is still to play.
  EXPECT_EQ(closed, 1);

  // Accepting opens the shop at the gems; the close action waits for the shop to close.
  IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM, [&closed] { ++closed; }).Show();
  Seconds(0.3f);
  OpenView("DialogConfirmOpenShop")->GetComponent<DialogConfirmOpenShop>()->btnOK->Click();
  Seconds(0.3f);
  GameObject* shopView = OpenView("DialogShop");
  ASSERT_NE(shopView, nullptr);
  auto* shop = shopView->GetComponent<DialogShop>();
  EXPECT_EQ(shop->currentTabSelect, IDialogShop::TAB_GEM);
  // Still 1 from the first prompt: the accepted prompt has closed by now, but its action has not
  // run.
  EXPECT_EQ(closed, 1);
  shop->btnClose->Click();
  // Checked right after the click, so the action runs with the report of the shop and does not
  // wait for its closing effect.
  EXPECT_EQ(closed, 2);
}

TEST(DialogRecords, TheBonusOfferNeedsAPositiveAmount) {
  // Zero is the boundary: it counts as no offer, just like a negative amount, and leaves both the
  // flag and the bonus unset.
  for (int64_t amount : {-5LL, 0LL}) {
    EXPECT_FALSE(IDialogGetReward().AcceptX2Coin(amount).acceptX2Coin) << amount;
    EXPECT_EQ(IDialogGetReward().AcceptX2Coin(amount).bonusCoin, 0) << amount;
    EXPECT_FALSE(IDialogOpenBox(ChestType::CHEAP).AcceptX2Coin(amount).acceptX2Coin) << amount;
  }
  IDialogGetReward reward;
  // The bonus is kept apart from the items: after an offer of 300 and two added items the lists
  // hold two entries, not three. Types and values are parallel, so entry 0 is 300 coins and entry
  // 1 is 2 gems.
  reward.AcceptX2Coin(300).AddItem(IDialogGetReward::TYPE_COIN, 300).AddItem(IDialogGetReward::TYPE_GEM, 2);
  EXPECT_TRUE(reward.acceptX2Coin);
  EXPECT_EQ(reward.bonusCoin, 300);
  EXPECT_EQ(reward.types, (std::vector<int>{IDialogGetReward::TYPE_COIN, IDialogGetReward::TYPE_GEM}));
  EXPECT_EQ(reward.values, (std::vector<int64_t>{300, 2}));
}

// The cases sit on the edges of blocks of ten levels: 1 and 10 share a style, 11 starts the next,
// and 71 and 80 are the two ends of one block.
TEST(DialogRecords, TheDoubleCoinOfferShowsTheMapStyleOfItsLevel) {
  const struct {
    int level;
    MapId icon;
  } cases[] = {{1, MapId::COUNTRY_SIDE}, {10, MapId::COUNTRY_SIDE}, {11, MapId::DESERT}, {71, MapId::BEACH}, {80, MapId::BEACH}};
  for (const auto& c : cases) {
    IDialogDoubleCoin offer(c.level);
    EXPECT_EQ(offer.mapIconId, c.icon) << c.level;
    EXPECT_EQ(offer.level, c.level);
  }
  // A record made from a map takes that map as it is, without a level to derive it from.
  EXPECT_EQ(IDialogDoubleCoin(MapId::BEACH).mapIconId, MapId::BEACH);
}

TEST(DialogRecords, SomeRecordsSwitchBothEffectsOff) {
  // True only when both effects are off, so the two EXPECT_FALSE lines below need just one effect
  // left on.
  auto off = [](const AbstractDialogData& r) { return r.ignoreEffectOpen && r.ignoreEffectClose; };
  EXPECT_TRUE(off(IDialogGetReward()));
  EXPECT_TRUE(off(IDialogNewMapUnlocked(MapId::MOON)));
  EXPECT_TRUE(off(IDialogOpenBox(ChestType::SILVER)));
  EXPECT_TRUE(off(IDialogShop()));
  EXPECT_TRUE(off(IDialogUnlockMap(MapId::MARS)));
  EXPECT_FALSE(off(IDialogRevive()));
  EXPECT_FALSE(off(IDialogNotify("x")));
  // The shared setters keep the concrete record, so they chain with its own in any order.
  IDialogShop shop = IDialogShop().IgnoreClose().SetTab(IDialogShop::TAB_BOOSTER);
  EXPECT_TRUE(shop.ignoreClose);
  EXPECT_EQ(shop.tab, IDialogShop::TAB_BOOSTER);
}
}  // namespace
