/*
 * Builds the ranking board and keeps it in step with the chosen area and type. Build creates the
 * widgets, OnAwake ties the filter buttons to SetArea and SetType, and Open picks the first board.
 * Those three store the choice, refresh the buttons and end in Fetch, which shows something at
 * once and then sends a request. The reply comes in through OnGetRank and ends in ShowAnswer, the
 * same path a kept answer takes. currentArea and currentType are the shared state: they shape the
 * request, the highlighted buttons and which replies are accepted.
 */
#include "screens/maps/ViewRank.h"

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "online/CSGetRank.h"
#include "online/ConnectionManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/maps/ItemRank.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
// A row and its gap take 50 units, so four rows need 4 + 4 * 50 = 204 and fit the 246-high
// viewport, while a fifth makes the list 254 high and it has to scroll.
constexpr float ROW_HEIGHT = 46.0f;
constexpr float ROW_GAP = 4.0f;
constexpr float LIST_WIDTH = 332.0f;
constexpr const char* NO_CONNECTION_ICON = "Sprites/UI/IconNoConnection";
constexpr const char* EMPTY_ICON = "Sprites/UI/IconTrophy";

BaseButton* Toggle(GameObject* parent, const std::string& name, const std::string& label, float x, float width) {
  Image* back = UiKit::AddSliced(parent, name, "Sprites/UI/Tab", 30, 0.5f, UiKit::CENTER, {x, 0}, {width, 50});
  UiKit::AddLabel(back->gameObject(), "Text", label, 20, UiKit::CENTER, {0, 2}, {width - 16, 30});
  return back->gameObject()->AddComponent<BaseButton>();
}

// Selection is only a sprite swap. BaseButton changes scale and alpha but not the sprite, so press
// feedback and selection do not overwrite each other.
void Select(BaseButton* button, bool selected) {
  if (!button) return;
  if (auto* image = button->GetComponent<Image>()) image->sprite = selected ? "Sprites/UI/TabSelected" : "Sprites/UI/Tab";
}

// A titled column with a scrolled list of rows.
// The columns hang below the filter row: 290 high, as the inner panel of the dialog allows.
GameObject* Column(GameObject* body, const std::string& name, const std::string& title, float x, ScrollRect** scroll) {
  Image* frame = UiKit::AddSliced(body, name, "Sprites/UI/PanelInner", 24, 0.5f, {0.5f, 1}, {x, -222}, {340, 290});
  UiKit::AddBodyText(frame->gameObject(), "Title", title, 22, {0.5f, 1}, {0, -18}, {300, 28})->bold = true;
  GameObject* viewport = UiKit::AddElement(frame->gameObject(), "Viewport", UiKit::CENTER, {0, -14}, {LIST_WIDTH, 246});
  Image* hit = viewport->AddComponent<Image>();
  hit->color = {0, 0, 0, 0};
  GameObject* content = UiKit::AddElement(viewport, "Content", {0.5f, 1}, {0, 0}, {LIST_WIDTH, 0});
  // With the pivot on the top edge, the height that Fill sets later grows downwards and the first
  // row stays at the top of the viewport.
  RectTransform::Of(content)->pivot = {0.5f, 1};
  RectTransform::Of(content)->SetAnchoredPosition({0, 0});
  auto* rect = viewport->AddComponent<ScrollRect>();
  rect->content = RectTransform::Of(content);
  rect->horizontal = false;
  rect->vertical = true;
  *scroll = rect;
  return content;
}

// Rebuilds the list from scratch, walking y downwards from the top edge. The first row is placed
// at -4 - 23 = -27, the second at -77, and so on in steps of 50.
void Fill(GameObject* list, int type, const std::vector<RankItemInfo>& rows) {
  if (!list) return;
  UiKit::ClearChildren(list);
  float y = -ROW_GAP;
  for (const RankItemInfo& info : rows) {
    GameObject* row = Resources::Instantiate(ItemRank::TEMPLATE, list);
    // y moves only after a row was placed, so a row that could not be created leaves no hole.
    if (!row) continue;
    RectTransform::Of(row)->SetAnchoredPosition({0, y - ROW_HEIGHT * 0.5f});
    row->GetComponent<ItemRank>()->InitData(type, info);
    y -= ROW_HEIGHT + ROW_GAP;
  }
  // By now -y is the height used: 4 for no rows, 504 for ten. The scroll range depends on it.
  RectTransform::Of(list)->sizeDelta = {LIST_WIDTH, -y};
}

// Accepts null, so optional parts such as titleCup can stay unset.
void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

ViewRank* ViewRank::Build(GameObject* parent, bool withDailyCup) {
  GameObject* root = UiKit::AddStretched(parent, TYPE_NAME);
  auto* view = root->AddComponent<ViewRank>();
  // Where the player's flag and the area buttons end, the board buttons begin.
  GameObject* filters = UiKit::AddElement(root, "Filters", {0.5f, 1}, {0, -34}, {700, 56});
  view->imgMyFlag = UiKit::AddImage(filters, "ImgMyFlag", "Flags/vn", UiKit::CENTER, {-312, 0}, {48, 32});
  view->imgMyFlag->raycastTarget = false;
  // Hidden until ShowFlag has set a real country, so the initial sprite is not taken for the
  // player's flag.
  view->imgMyFlag->gameObject()->SetActive(false);
  view->btnGlobal = Toggle(filters, "BtnGlobal", "WORLD", -220, 118);
  view->btnCountry = Toggle(filters, "BtnCountry", "COUNTRY", -90, 128);
  // Three board buttons must share the space two have otherwise, hence the narrower widths: 92,
  // 140 and 96 with gaps of 5, against 120 and 160 with a gap of 8. Changing one width means
  // moving its neighbours.
  if (withDailyCup) {
    view->btnCup = Toggle(filters, "BtnCup", "CUP", 42, 92);
    view->btnAdventure = Toggle(filters, "BtnAdventure", "ADVENTURE", 163, 140);
    view->btnOnline = Toggle(filters, "BtnOnline", "DAILY", 286, 96);
  } else {
    view->btnCup = Toggle(filters, "BtnCup", "CUP", 70, 120);
    view->btnAdventure = Toggle(filters, "BtnAdventure", "ADVENTURE", 218, 160);
  }
  view->viewLists = UiKit::AddStretched(root, "ViewLists");
  // The column centres are 356 apart and each column is 340 wide, which leaves 16 between them.
  view->listTop = Column(view->viewLists, "Top", "TOP PLAYERS", -178, &view->scrollTop);
  view->listNearby = Column(view->viewLists, "Nearby", "AROUND YOU", 178, &view->scrollNearby);
  view->viewLoading = UiKit::AddLabel(root, "ViewLoading", "LOADING...", 34, {0.5f, 1}, {0, -222}, {400, 50})->gameObject();
  // The empty board: a picture and a line where the rows would be.
  view->viewEmpty = UiKit::AddElement(root, "ViewEmpty", {0.5f, 1}, {0, -222}, {600, 240});
  view->imgEmpty = UiKit::AddImage(view->viewEmpty, "Icon", NO_CONNECTION_ICON, UiKit::CENTER, {0, 45}, {100, 100});
  view->imgEmpty->preserveAspect = true;
  view->imgEmpty->raycastTarget = false;
  view->textEmpty = UiKit::AddBodyText(view->viewEmpty, "TextEmpty", "", 28, UiKit::CENTER, {0, -55}, {600, 90});
  view->viewLoading->SetActive(false);
  view->viewEmpty->SetActive(false);
  return view;
}

// A button that is null when this runs gets no listener. For btnOnline that is the normal case on
// a board built without the daily cup.
void ViewRank::OnAwake() {
  if (btnGlobal) btnGlobal->onClick.AddListener([this] { SetArea(CSGetRank::AREA_ALL); });
  if (btnCountry) btnCountry->onClick.AddListener([this] { SetArea(CSGetRank::AREA_COUNTRY); });
  if (btnCup) btnCup->onClick.AddListener([this] { SetType(CSGetRank::TYPE_CUP); });
  if (btnAdventure) btnAdventure->onClick.AddListener([this] { SetType(CSGetRank::TYPE_ADVENTURE); });
  if (btnOnline) btnOnline->onClick.AddListener([this] { SetType(CSGetRank::TYPE_DAILY_CUP); });
}

void ViewRank::DeclareMessages(EventTable& messages) {
  BaseBehaviour::DeclareMessages(messages);
  messages.On(&ViewRank::OnGetRank);
}

void ViewRank::Open(int type, int area) {
  // Without the daily-cup button that board cannot be chosen, so it is not started on either.
  currentType = !btnOnline && type == CSGetRank::TYPE_DAILY_CUP ? CSGetRank::TYPE_CUP : type;
  // Both fields have to be set before the calls below, since RefreshButtons and Fetch read them
  // instead of taking arguments.
  currentArea = area;
  ShowFlag(GameData::DATA ? GameData::DATA->countryCode : std::string());
  RefreshButtons();
  Fetch();
}

void ViewRank::SetArea(int area) {
  currentArea = area;
  RefreshButtons();
  Fetch();
}

// Takes the type as it is; the fallback from the daily cup to the cup exists only in Open.
void ViewRank::SetType(int type) {
  currentType = type;
  RefreshButtons();
  Fetch();
}

void ViewRank::RefreshButtons() {
  Select(btnGlobal, currentArea == CSGetRank::AREA_ALL);
  Select(btnCountry, currentArea == CSGetRank::AREA_COUNTRY);
  Select(btnCup, currentType == CSGetRank::TYPE_CUP);
  Select(btnAdventure, currentType == CSGetRank::TYPE_ADVENTURE);
  Select(btnOnline, currentType == CSGetRank::TYPE_DAILY_CUP);
  // The daily cup shares the cup's title, so the test is for adventure or not. Build sets neither
  // title, and SetShown then skips them.
  SetShown(titleCup, currentType != CSGetRank::TYPE_ADVENTURE);
  SetShown(titleAdventure, currentType == CSGetRank::TYPE_ADVENTURE);
}

// Shows the best thing available now, then asks the server. A kept answer wins over the connection
// state, so rows still appear while offline; the no-connection text and the loading label are only
// for boards with nothing kept.
void ViewRank::Fetch() {
  std::shared_ptr<SCGetRank> cached = SCGetRank::GetRank(currentArea, currentType, 0);
  // Tried only when the lookup with 0 finds nothing.
  if (!cached) cached = SCGetRank::GetRank(currentArea, currentType, -1);
  if (cached) {
    ShowAnswer(*cached);
  } else if (!ConnectionManager::connected) {
    ShowEmpty(NO_CONNECTION, NO_CONNECTION_ICON);
  } else {
    SetShown(viewLists, false);
    SetShown(viewEmpty, false);
    SetShown(viewLoading, true);
  }
  // The request is sent after each of the three outcomes above, so a matching reply also replaces
  // old rows or the no-connection text. Without a loaded profile the id is empty.
  const std::string playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  SendMessage(CSGetRank(playerId, currentArea, currentType));
}

// Replies can arrive after the player has moved on. If COUNTRY is tapped and then WORLD, the
// country reply no longer matches currentArea and is dropped instead of overwriting the world
// rows.
void ViewRank::OnGetRank(const SCGetRank& answer) {
  if (answer.area != currentArea || answer.type != currentType) return;  // an older question
  ShowAnswer(answer);
}

void ViewRank::ShowAnswer(const SCGetRank& answer) {
  SetShown(viewLoading, false);
  Fill(listTop, currentType, answer.listTop);
  Fill(listNearby, currentType, answer.listNearby);
  // Done after Fill, because the position is relative to the content height that Fill has just
  // set. A refreshed answer therefore also sends a scrolled list back to its top.
  if (scrollTop) scrollTop->SetVerticalNormalizedPosition(1.0f);
  if (scrollNearby) scrollNearby->SetVerticalNormalizedPosition(1.0f);
  // The empty board needs both lists to be empty; if only one is, both columns show and one has no
  // rows.
  const bool empty = answer.listTop.empty() && answer.listNearby.empty();
  SetShown(viewLists, !empty);
  if (empty) ShowEmpty(NO_ROWS, EMPTY_ICON);
  else SetShown(viewEmpty, false);
  // The country in the ranking answer replaces the one from the profile that Open showed.
  if (answer.myRank) ShowFlag(answer.myRank->countryCode);
}

// Hides the other two views before showing its own. Together with ShowAnswer and the loading
// branch of Fetch this keeps exactly one of lists, loading and empty visible after a fetch.
void ViewRank::ShowEmpty(const char* text, const char* icon) {
  SetShown(viewLoading, false);
  SetShown(viewLists, false);
  if (textEmpty) textEmpty->text = text;
  if (imgEmpty) imgEmpty->sprite = icon;
  SetShown(viewEmpty, true);
}

void ViewRank::ShowFlag(const std::string& countryCode) {
  if (!imgMyFlag) return;
  imgMyFlag->sprite = "Flags/" + ItemRank::FlagCode(countryCode);
  imgMyFlag->gameObject()->SetActive(true);
}

int ViewRank::NumTopRow() const { return listTop ? listTop->childCount() : 0; }
int ViewRank::NumNearbyRow() const { return listNearby ? listNearby->childCount() : 0; }
