#include "screens/dialogs/DialogRank.h"

#include <string>

#include "data/GameData.h"
#include "online/CSGetRank.h"
#include "online/ConnectionManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogEditName.h"
#include "screens/maps/ItemRank.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr const char* NO_CONNECTION = "No connection to the game server.\nThe ranking shows once it is back.";
constexpr const char* NO_ROWS = "Nobody is ranked here yet.\nRace to be the first!";
constexpr float ROW_HEIGHT = 46.0f;
constexpr float ROW_GAP = 4.0f;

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
  // Hung below the filter row, which takes the top 62 units of the body.
  Image* frame = UiKit::AddSliced(body, name, "Sprites/UI/PanelInner", 24, 0.5f, {0.5f, 1}, {x, -70 - 143}, {356, 286});
  UiKit::AddBodyText(frame->gameObject(), "Title", title, 22, {0.5f, 1}, {0, -18}, {300, 28})->bold = true;
  GameObject* viewport = UiKit::AddElement(frame->gameObject(), "Viewport", UiKit::CENTER, {0, -14}, {348, 246});
  Image* hit = viewport->AddComponent<Image>();
  hit->color = {0, 0, 0, 0};
  GameObject* content = UiKit::AddElement(viewport, "Content", {0.5f, 1}, {0, 0}, {348, 0});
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
  UiKit::ClearChildren(list);
  float y = -ROW_GAP;
  for (const RankItemInfo& info : rows) {
    GameObject* row = Resources::Instantiate(ItemRank::TEMPLATE, list);
    if (!row) continue;
    RectTransform::Of(row)->SetAnchoredPosition({0, y - ROW_HEIGHT * 0.5f});
    row->GetComponent<ItemRank>()->InitData(type, info);
    y -= ROW_HEIGHT + ROW_GAP;
  }
  RectTransform::Of(list)->sizeDelta = {348, -y};
}

GameObject* BuildDialogRank(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogRank::TYPE_NAME, "RANKING", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  // No button row: the filters and both lists share the whole panel.
  RectTransform::Of(body)->SetOffsetMin({20, 12});
  auto* view = frame.root->AddComponent<DialogRank>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnClose = frame.AddCloseButton();
  view->titleCup = frame.title->gameObject();
  view->titleAdventure = frame.AddTitle("TitleAdventure", "ADVENTURE RANKING");
  frame.title->text = "CUP RANKING";

  GameObject* row = UiKit::AddElement(body, "Filters", {0.5f, 1}, {0, -34}, {700, 56});
  view->imgMyFlag = UiKit::AddImage(row, "ImgMyFlag", "Flags/vn", UiKit::CENTER, {-322, 0}, {54, 36});
  view->imgMyFlag->raycastTarget = false;
  view->btnGlobal = Toggle(row, "BtnGlobal", "WORLD", -218, 130);
  view->btnCountry = Toggle(row, "BtnCountry", "COUNTRY", -84, 130);
  view->btnCup = Toggle(row, "BtnCup", "CUP", 52, 110);
  view->btnAdventure = Toggle(row, "BtnAdventure", "ADVENTURE", 185, 146);
  view->btnOnline = Toggle(row, "BtnOnline", "DAILY", 318, 110);

  view->listTop = Column(body, "Top", "TOP PLAYERS", -182, &view->scrollTop);
  view->listNearby = Column(body, "Nearby", "AROUND YOU", 182, &view->scrollNearby);
  view->viewLoading = UiKit::AddLabel(body, "ViewLoading", "LOADING...", 34, UiKit::CENTER, {0, -40}, {400, 50})->gameObject();
  view->textEmpty = UiKit::AddBodyText(body, "TextEmpty", "", 28, UiKit::CENTER, {0, -40}, {600, 120});
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRank", BuildDialogRank);

void DialogRank::OnAwake() {
  if (btnClose) btnClose->onClick.AddListener([this] { ReportAndClose(IDialogRank::ACTION_CLOSE); });
  if (btnGlobal) btnGlobal->onClick.AddListener([this] { SetArea(CSGetRank::AREA_ALL); });
  if (btnCountry) btnCountry->onClick.AddListener([this] { SetArea(CSGetRank::AREA_COUNTRY); });
  if (btnCup) btnCup->onClick.AddListener([this] { SetType(CSGetRank::TYPE_CUP); });
  if (btnAdventure) btnAdventure->onClick.AddListener([this] { SetType(CSGetRank::TYPE_ADVENTURE); });
  if (btnOnline) btnOnline->onClick.AddListener([this] { SetType(CSGetRank::TYPE_DAILY_CUP); });
}

void DialogRank::DeclareMessages(EventTable& messages) {
  BaseDialog::DeclareMessages(messages);
  messages.On(&DialogRank::OnGetRank);
}

void DialogRank::Prepare() {
  currentType = data->currentType;
  currentArea = data->currentArea;
  if (imgMyFlag) imgMyFlag->gameObject()->SetActive(false);
  RefreshButtons();
}

void DialogRank::Init() {
  Fetch();
  if (SecurePrefs::GetInt(GameData::PREF_EDITTED_NAME, 0) == 0) StartRoutine(AskName());
}

Routine DialogRank::AskName() {
  co_await WaitForSecondsRealtime(EDIT_NAME_DELAY);
  Handle<DialogRank> self(this);
  IDialogEditName([self](int action) {
    if (self && action == IDialogEditName::ACTION_OK) self->Fetch();
  }).Show();
}

void DialogRank::SetArea(int area) {
  currentArea = area;
  RefreshButtons();
  Fetch();
}

void DialogRank::SetType(int type) {
  currentType = type;
  RefreshButtons();
  Fetch();
}

void DialogRank::RefreshButtons() {
  Select(btnGlobal, currentArea == CSGetRank::AREA_ALL);
  Select(btnCountry, currentArea == CSGetRank::AREA_COUNTRY);
  Select(btnCup, currentType == CSGetRank::TYPE_CUP);
  Select(btnAdventure, currentType == CSGetRank::TYPE_ADVENTURE);
  Select(btnOnline, currentType == CSGetRank::TYPE_DAILY_CUP);
  if (titleCup) titleCup->SetActive(currentType != CSGetRank::TYPE_ADVENTURE);
  if (titleAdventure) titleAdventure->SetActive(currentType == CSGetRank::TYPE_ADVENTURE);
}

void DialogRank::Fetch() {
  std::shared_ptr<SCGetRank> cached = SCGetRank::GetRank(currentArea, currentType, 0);
  if (!cached) cached = SCGetRank::GetRank(currentArea, currentType, -1);
  if (cached) {
    ShowAnswer(*cached);
  } else if (!ConnectionManager::connected) {
    ShowEmpty(NO_CONNECTION);
  } else {
    if (listTop) listTop->SetActive(false);
    if (listNearby) listNearby->SetActive(false);
    if (textEmpty) textEmpty->gameObject()->SetActive(false);
    if (viewLoading) viewLoading->SetActive(true);
  }
  const std::string playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  SendMessage(CSGetRank(playerId, currentArea, currentType));
}

void DialogRank::OnGetRank(const SCGetRank& answer) {
  if (answer.area != currentArea || answer.type != currentType) return;  // an older question
  ShowAnswer(answer);
}

void DialogRank::ShowAnswer(const SCGetRank& answer) {
  if (viewLoading) viewLoading->SetActive(false);
  Fill(listTop, currentType, answer.listTop);
  Fill(listNearby, currentType, answer.listNearby);
  if (scrollTop) scrollTop->SetVerticalNormalizedPosition(1.0f);
  if (scrollNearby) scrollNearby->SetVerticalNormalizedPosition(1.0f);
  const bool empty = answer.listTop.empty() && answer.listNearby.empty();
  if (listTop) listTop->SetActive(!empty);
  if (listNearby) listNearby->SetActive(!empty);
  if (textEmpty) {
    textEmpty->text = NO_ROWS;
    textEmpty->gameObject()->SetActive(empty);
  }
  if (imgMyFlag) {
    const std::string code = answer.myRank ? answer.myRank->countryCode : std::string();
    imgMyFlag->sprite = "Flags/" + ItemRank::FlagCode(code);
    imgMyFlag->gameObject()->SetActive(true);
  }
}

void DialogRank::ShowEmpty(const char* text) {
  if (viewLoading) viewLoading->SetActive(false);
  if (listTop) listTop->SetActive(false);
  if (listNearby) listNearby->SetActive(false);
  if (textEmpty) {
    textEmpty->text = text;
    textEmpty->gameObject()->SetActive(true);
  }
}

int DialogRank::NumTopRow() const { return listTop ? listTop->childCount() : 0; }
int DialogRank::NumNearbyRow() const { return listNearby ? listNearby->childCount() : 0; }
