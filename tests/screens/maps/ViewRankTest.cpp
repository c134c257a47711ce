/*
 * Drives the ranking board through its dialog, or built alone, against a fake socket that stands
 * in for the server. Clicks on the area and type buttons change the board on view and, when
 * online, send a question; the tests then deliver answers by hand and look at rows, flags and
 * messages. Connection state and preferences are static, so the fixture prepares them before each
 * test and clears the connection afterwards. An answer counts only if its area and type match the
 * board on view at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../online/FakeSocket.h"
#include "../../race/RaceTestSupport.h"
#include "data/GameData.h"
#include "online/CSGetRank.h"
#include "online/ConnectionManager.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/SceneCanvas.h"
#include "platform/render/RenderPass.h"
#include "screens/dialogs/DialogEditName.h"
#include "screens/dialogs/DialogRank.h"
#include "screens/maps/ItemRank.h"
#include "screens/maps/ViewRank.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/ItemRankCup.h"
#include "screens/widgets/UiKit.h"

namespace {
using online_test::FakeSocket;
using race_test::FindDescendant;
using race_test::OpenDialog;

// The gold count equals the rank, so a row's medal text can be checked from its position alone,
// while the distance falls as the rank number grows: rank 2 has 2 gold and a distance of 998.
Json Row(int rank, const std::string& id, const std::string& country) {
  return Json{{"rank", rank}, {"playerId", id}, {"name", "N" + id}, {"countryCode", country}, {"goldMedal", rank},
              {"totalBestDistance", 1000 - rank}, {"totalBestTimePlay", 61.9}};
}

// The ranking dialog on a fresh profile (name already chosen, so no prompt opens over it).
class ViewRankTest : public race_test::RaceTest {
 protected:
  // The profile values must be in place before a dialog opens: "me" is the id that marks a row as
  // the player's own, and "fr" gives the flag shown until an answer brings another.
  void SetUp() override {
    RaceTest::SetUp();
    SceneCanvas::Create();
    SecurePrefs::SetInt(GameData::PREF_EDITTED_NAME, 1);
    GameData::DATA->playerId = "me";
    GameData::DATA->countryCode = "fr";
  }
  // The connection goes first, then the socket factory and the address it was made with, so that
  // the next test starts offline with no fake left behind.
  void TearDown() override {
    ConnectionManager::Reset();
    ConnectionManager::SetSocketFactory(nullptr);
    ConnectionManager::SetServerUrlOverride("");
    RaceTest::TearDown();
  }
  // The fake has to be installed before MakeConnection, which is what makes FakeSocket::current
  // appear. Connect then plays the server's side of the handshake. A second call in the same test
  // starts over with a new connection, so a reference from an earlier call should not be used
  // after it.
  FakeSocket& Online() {
    ConnectionManager::Reset();
    FakeSocket::Install();
    ConnectionManager::LoadAllMessage();
    ConnectionManager::SetServerUrlOverride("http://127.0.0.1:1/socket.io/");
    ConnectionManager::MakeConnection();
    EXPECT_NE(FakeSocket::current, nullptr);
    FakeSocket::current->Connect();
    return *FakeSocket::current;
  }
  // Skipping the opening effect leaves the dialog ready after one frame. The result is null when
  // no dialog opened, so callers assert on it before they go on.
  ViewRank* Open(int type) {
    IDialogRank().SetType(type).IgnoreEffectOpen().Show();
    Frames(1);
    DialogRank* dialog = OpenDialog<DialogRank>();
    return dialog ? dialog->viewRank : nullptr;
  }
  // Takes null as hidden, and an object under an inactive parent counts as hidden even if it is
  // active itself.
  static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(ViewRankTest, OfflineWithNothingKeptItSaysSoAndShowsNoRows) {
  ViewRank* view = Open(CSGetRank::TYPE_ADVENTURE);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->textEmpty->gameObject()));
  EXPECT_EQ(view->textEmpty->text, ViewRank::NO_CONNECTION);
  EXPECT_FALSE(Shown(view->listTop));
  EXPECT_FALSE(Shown(view->viewLoading));
  EXPECT_EQ(view->NumTopRow() + view->NumNearbyRow(), 0) << "never made-up players";
  EXPECT_EQ(view->imgMyFlag->sprite, "Flags/fr") << "the profile's flag from the start";
  EXPECT_TRUE(Shown(view->titleAdventure));
  EXPECT_FALSE(Shown(view->titleCup));

  // Each click changes one half of the choice: the first the area, the second the type, and the
  // area picked first survives the second click.
  view->btnCountry->Click();
  view->btnOnline->Click();
  EXPECT_EQ(view->currentArea, CSGetRank::AREA_COUNTRY);
  EXPECT_EQ(view->currentType, CSGetRank::TYPE_DAILY_CUP);
  EXPECT_EQ(view->textEmpty->text, ViewRank::NO_CONNECTION);
  EXPECT_TRUE(Shown(view->titleCup)) << "the daily cup counts medals like the cup";
}

// A player who never chose a name is asked a second after the board opens; the prompt's ribbon
// sits below the board's, not across it.
TEST_F(ViewRankTest, TheNamePromptOpensOverTheBoardWithItsRibbonClearOfTheBoards) {
  // Undoes the fixture's "name already chosen" before the board opens, since that mark is what
  // keeps the prompt away in the other tests.
  SecurePrefs::SetInt(GameData::PREF_EDITTED_NAME, 0);
  ASSERT_NE(Open(CSGetRank::TYPE_CUP), nullptr);
  // Only one frame has run at this point, so the prompt's delay of a second cannot be over; the
  // 1.5 seconds that follow carry the test past it.
  EXPECT_EQ(OpenDialog<DialogEditName>(), nullptr);
  Seconds(1.5f);
  DialogEditName* prompt = OpenDialog<DialogEditName>();
  ASSERT_NE(prompt, nullptr);
  auto ribbon = [](GameObject* view) {
    return RectTransform::Of(FindDescendant(view, "Ribbon"))->GetScreenRect();
  };
  const Rect board = ribbon(OpenDialog<DialogRank>()->gameObject());
  const Rect asked = ribbon(prompt->gameObject());
  // The prompt's ribbon has to start at or below the bottom edge of the board's ribbon, with one
  // pixel allowed for rounding. A board ribbon at y 100 with height 50 needs the other at 149 or
  // lower down.
  EXPECT_GE(asked.y, board.y + board.height - 1.0f) << "screen y grows downwards";
  const Rect screen = RectTransform::Of(prompt->dialog.Get())->GetScreenRect();
  EXPECT_LE(screen.y + screen.height, static_cast<float>(RenderPass::TargetHeight())) << "the prompt stays on screen";
}

// Online: the question goes out, stale answers are dropped, rows are built with the own row
// marked and the corrected flags, and the answer is kept for the next opening without server.
TEST_F(ViewRankTest, OnlineItAsksShowsItsOwnBoardsAnswerAndKeepsIt) {
  FakeSocket& socket = Online();
  ViewRank* view = Open(CSGetRank::TYPE_CUP);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->viewLoading));
  // Last gives null when no such message went out, so this stops the test before the body is read.
  ASSERT_NE(socket.Last("CS_GET_RANK"), nullptr);
  EXPECT_EQ(socket.Last("CS_GET_RANK")->body["area"], CSGetRank::AREA_ALL);
  EXPECT_EQ(socket.Last("CS_GET_RANK")->body["type"], CSGetRank::TYPE_CUP);

  view->btnCountry->Click();
  EXPECT_EQ(socket.Last("CS_GET_RANK")->body["area"], CSGetRank::AREA_COUNTRY);
  // Going back to the world leaves two answers that could still arrive for boards no longer
  // wanted. The board on view is now area 0 and type 0, and only an answer carrying both is taken.
  view->btnGlobal->Click();
  // The three countries cover a known code, the word "unknown" and an empty code; the last two are
  // both expected to end up with the "vn" flag.
  const Json top = Json::array({Row(1, "a", "de"), Row(2, "me", "unknown"), Row(3, "c", "")});
  socket.DeliverText("SC_GET_RANK", Json{{"area", 1}, {"type", 0}, {"mapId", 0}, {"listTop", top}});
  EXPECT_TRUE(Shown(view->viewLoading)) << "the country answer came after the player went back to the world";
  EXPECT_EQ(view->NumTopRow(), 0);
  socket.DeliverText("SC_GET_RANK", Json{{"area", 0}, {"type", 1}, {"mapId", 0}, {"listTop", top}});
  EXPECT_EQ(view->NumTopRow(), 0) << "another board's answer";

  // The matching answer fills three separate places: the top list, the nearby list and the
  // player's own row, whose country replaces the profile's "fr" flag.
  socket.DeliverText("SC_GET_RANK", Json{{"area", 0},
                                         {"type", 0},
                                         {"mapId", 0},
                                         {"listTop", top},
                                         {"listNearby", Json::array({Row(2, "me", "unknown")})},
                                         {"myRank", Row(2, "me", "unknown")}});
  EXPECT_FALSE(Shown(view->viewLoading));
  EXPECT_FALSE(Shown(view->textEmpty->gameObject()));
  ASSERT_EQ(view->NumTopRow(), 3);
  EXPECT_EQ(view->NumNearbyRow(), 1);
  struct Case {
    int index;
    const char* flag;
    bool mine;
  };
  // Row index 1 is the only one marked, because its playerId equals the profile's "me". The index
  // is one less than the rank, hence the + 1 in the medal text.
  for (const Case& c : {Case{0, "Flags/de", false}, Case{1, "Flags/vn", true}, Case{2, "Flags/vn", false}}) {
    SCOPED_TRACE(c.index);
    auto* row = view->listTop->GetChild(c.index)->GetComponent<ItemRank>();
    EXPECT_EQ(row->imgFlag->sprite, c.flag);
    EXPECT_EQ(row->background->color == ItemRankCup::MY_ROW_COLOR, c.mine);
    EXPECT_TRUE(row->viewCup->activeSelf());
    EXPECT_EQ(row->textGold->text, std::to_string(c.index + 1));
  }
  EXPECT_EQ(view->imgMyFlag->sprite, "Flags/vn") << "the answer's own row, corrected";

  // Back offline, the kept answer shows at once.
  OpenDialog<DialogRank>()->Close();
  Frames(1);
  // With the connection gone and no further answer delivered, the three rows seen below can only
  // come from the kept answer.
  ConnectionManager::Reset();
  view = Open(CSGetRank::TYPE_CUP);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->NumTopRow(), 3);
  EXPECT_FALSE(Shown(view->textEmpty->gameObject()));

  // An answer with no rows says the board is empty rather than showing nothing.
  FakeSocket& again = Online();
  // The view stays open while the connection is made anew. The answer delivered next has no
  // listTop at all, which has to be treated like an empty list and not as an error.
  view->btnAdventure->Click();
  again.DeliverText("SC_GET_RANK", Json{{"area", 0}, {"type", 1}, {"mapId", 0}});
  EXPECT_TRUE(Shown(view->textEmpty->gameObject()));
  EXPECT_EQ(view->textEmpty->text, ViewRank::NO_ROWS);
  EXPECT_FALSE(Shown(view->listTop));
}

TEST_F(ViewRankTest, TheBoardWithoutTheDailyCupStartsOnTheCup) {
  GameObject* parent = UiKit::AddStretched(SceneCanvas::FindAllView(), "Panel");
  // Built straight under a panel, without the dialog. The false leaves out the daily cup, so its
  // button pointer stays null and must not be clicked.
  ViewRank* view = ViewRank::Build(parent, false);
  Frames(1);
  EXPECT_EQ(view->btnOnline, nullptr);
  // Asking for the type this board lacks falls back to the cup, where the view would otherwise
  // stand on a choice with no button.
  view->Open(CSGetRank::TYPE_DAILY_CUP, CSGetRank::AREA_ALL);
  EXPECT_EQ(view->currentType, CSGetRank::TYPE_CUP);
  EXPECT_EQ(view->imgMyFlag->sprite, "Flags/fr");
  EXPECT_EQ(view->textEmpty->text, ViewRank::NO_CONNECTION);
}
}  // namespace
