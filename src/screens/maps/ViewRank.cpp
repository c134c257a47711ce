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
constexpr float ROW_HEIGHT = 46.0f;
constexpr float ROW_GAP = 4.0f;
constexpr float LIST_WIDTH = 348.0f;

BaseButton* Toggle(GameObject* parent, const std::string& name, const std::string& label, float x, float width) {
  Image* back = UiKit::AddSliced(parent, name, "Sprites/UI/Tab", 30, 0.5f, UiKit::CENTER, {x, 0}, {width, 52});
  UiKit::AddLabel(back->gameObject(), "Text", label, 22, UiKit::CENTER, {0, 2}, {width - 24, 32});
  return back->gameObject()->AddComponent<BaseButton>();
}

void Select(BaseButton* button, bool selected) {
  if (!button) return;
  if (auto* image = button->GetComponent<Image>()) image->sprite = selected ? "Sprites/UI/TabSelected" : "Sprites/UI/Tab";
}

// A titled column with a scrolled list of rows.
GameObject* Column(GameObject* body, const std::string& name, const std::string& title, float x, ScrollRect** scroll) {
  Image* frame = UiKit::AddSliced(body, name, "Sprites/UI/PanelInner", 24, 0.5f, UiKit::CENTER, {x, -40}, {356, 286});
  UiKit::AddBodyText(frame->gameObject(), "Title", title, 22, {0.5f, 1}, {0, -18}, {300, 28})->bold = true;
  GameObject* viewport = UiKit::AddElement(frame->gameObject(), "Viewport", UiKit::CENTER, {0, -14}, {LIST_WIDTH, 246});
  Image* hit = viewport->AddComponent<Image>();
  hit->color = {0, 0, 0, 0};
  GameObject* content = UiKit::AddElement(viewport, "Content", {0.5f, 1}, {0, 0}, {LIST_WIDTH, 0});
  RectTransform::Of(content)->pivot = {0.5f, 1};
  RectTransform::Of(content)->SetAnchoredPosition({0, 0});
  auto* rect = viewport->AddComponent<ScrollRect>();
  rect->content = RectTransform::Of(content);
  rect->horizontal = false;
  rect->vertical = true;
  *scroll = rect;
  return content;
}

void Fill(GameObject* list, int type, const std::vector<RankItemInfo>& rows) {
  if (!list) return;
  UiKit::ClearChildren(list);
  float y = -ROW_GAP;
  for (const RankItemInfo& info : rows) {
    GameObject* row = Resources::Instantiate(ItemRank::TEMPLATE, list);
    if (!row) continue;
    RectTransform::Of(row)->SetAnchoredPosition({0, y - ROW_HEIGHT * 0.5f});
    row->GetComponent<ItemRank>()->InitData(type, info);
    y -= ROW_HEIGHT + ROW_GAP;
  }
  RectTransform::Of(list)->sizeDelta = {LIST_WIDTH, -y};
}

void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

ViewRank* ViewRank::Build(GameObject* parent, bool withDailyCup) {
  GameObject* root = UiKit::AddStretched(parent, TYPE_NAME);
  auto* view = root->AddComponent<ViewRank>();
  GameObject* filters = UiKit::AddElement(root, "Filters", {0.5f, 1}, {0, -34}, {700, 56});
  view->imgMyFlag = UiKit::AddImage(filters, "ImgMyFlag", "Flags/vn", UiKit::CENTER, {-322, 0}, {54, 36});
  view->imgMyFlag->raycastTarget = false;
  view->imgMyFlag->gameObject()->SetActive(false);
  view->btnGlobal = Toggle(filters, "BtnGlobal", "WORLD", -218, 130);
  view->btnCountry = Toggle(filters, "BtnCountry", "COUNTRY", -84, 130);
  if (withDailyCup) {
    view->btnCup = Toggle(filters, "BtnCup", "CUP", 52, 110);
    view->btnAdventure = Toggle(filters, "BtnAdventure", "ADVENTURE", 185, 146);
    view->btnOnline = Toggle(filters, "BtnOnline", "DAILY", 318, 110);
  } else {
    view->btnCup = Toggle(filters, "BtnCup", "CUP", 90, 150);
    view->btnAdventure = Toggle(filters, "BtnAdventure", "ADVENTURE", 260, 170);
  }
  view->listTop = Column(root, "Top", "TOP PLAYERS", -182, &view->scrollTop);
  view->listNearby = Column(root, "Nearby", "AROUND YOU", 182, &view->scrollNearby);
  view->viewLoading = UiKit::AddLabel(root, "ViewLoading", "LOADING...", 34, UiKit::CENTER, {0, -40}, {400, 50})->gameObject();
  view->textEmpty = UiKit::AddBodyText(root, "TextEmpty", "", 28, UiKit::CENTER, {0, -40}, {600, 120});
  view->viewLoading->SetActive(false);
  view->textEmpty->gameObject()->SetActive(false);
  return view;
}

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
  SetShown(titleCup, currentType != CSGetRank::TYPE_ADVENTURE);
  SetShown(titleAdventure, currentType == CSGetRank::TYPE_ADVENTURE);
}

void ViewRank::Fetch() {
  std::shared_ptr<SCGetRank> cached = SCGetRank::GetRank(currentArea, currentType, 0);
  if (!cached) cached = SCGetRank::GetRank(currentArea, currentType, -1);
  if (cached) {
    ShowAnswer(*cached);
  } else if (!ConnectionManager::connected) {
    ShowEmpty(NO_CONNECTION);
  } else {
    SetShown(listTop, false);
    SetShown(listNearby, false);
    if (textEmpty) textEmpty->gameObject()->SetActive(false);
    SetShown(viewLoading, true);
  }
  const std::string playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  SendMessage(CSGetRank(playerId, currentArea, currentType));
}

void ViewRank::OnGetRank(const SCGetRank& answer) {
  if (answer.area != currentArea || answer.type != currentType) return;  // an older question
  ShowAnswer(answer);
}

void ViewRank::ShowAnswer(const SCGetRank& answer) {
  SetShown(viewLoading, false);
  Fill(listTop, currentType, answer.listTop);
  Fill(listNearby, currentType, answer.listNearby);
  if (scrollTop) scrollTop->SetVerticalNormalizedPosition(1.0f);
  if (scrollNearby) scrollNearby->SetVerticalNormalizedPosition(1.0f);
  const bool empty = answer.listTop.empty() && answer.listNearby.empty();
  SetShown(listTop, !empty);
  SetShown(listNearby, !empty);
  if (textEmpty) {
    textEmpty->text = NO_ROWS;
    textEmpty->gameObject()->SetActive(empty);
  }
  if (answer.myRank) ShowFlag(answer.myRank->countryCode);
}

void ViewRank::ShowEmpty(const char* text) {
  SetShown(viewLoading, false);
  SetShown(listTop, false);
  SetShown(listNearby, false);
  if (textEmpty) {
    textEmpty->text = text;
    textEmpty->gameObject()->SetActive(true);
  }
}

void ViewRank::ShowFlag(const std::string& countryCode) {
  if (!imgMyFlag) return;
  imgMyFlag->sprite = "Flags/" + ItemRank::FlagCode(countryCode);
  imgMyFlag->gameObject()->SetActive(true);
}

int ViewRank::NumTopRow() const { return listTop ? listTop->childCount() : 0; }
int ViewRank::NumNearbyRow() const { return listNearby ? listNearby->childCount() : 0; }
