/*
 * Shows the result of a daily cup race: coins collected, the cup's ranking and the ways to go on.
 * Prepare fills in what is known locally and puts the ranking area in its loading state, while
 * Init asks the server for the ranking. The reply comes back as a message, is matched against
 * Common::dailyCupInfo and ends in ShowRank, which swaps the loading view for the rows. The
 * buttons do not depend on that reply. Exit and both retries close the dialog through
 * ReportAndClose, while doubling the coins leaves that to the player.
 */
#include "screens/dialogs/DialogFinishDailyCup.h"

#include "data/GameData.h"
#include "online/CSGetRankFinishDailyCup.h"
#include "online/ConnectionManager.h"
#include "online/SCGetRankFinishDailyCup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/DailyCupData.h"
#include "modes/DailyCupInfo.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFinishRound.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 PANEL{1000, 620};
constexpr float HEADER_HEIGHT = 48.0f;
constexpr float BAND_HEIGHT = 36.0f;
constexpr float SPIN_SECONDS = 1.2f;
constexpr Color COIN_GOLD = Color::FromRgb(0xFFD23F);
constexpr Color CAPTION = Color::FromRgb(0x2F5FA8);

// Goes through unsigned char because toupper is undefined for negative values, which a plain char
// may hold for bytes outside ASCII.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Read both for the button's label and for the charge, so the player pays the price shown. Without
// configuration it is 0.
int64_t GemPlayPrice() { return GameConfig::CONFIG ? GameConfig::CONFIG->dailyCupConfig.gemPlayPrice : 0; }

// Creates a child that follows its parent's size. Offsets are measured from the lower left and
// upper right corners, so a positive minimum and a negative maximum both move the edges inwards.
GameObject* Stretched(GameObject* parent, const std::string& name, Vector2 offsetMin, Vector2 offsetMax) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  rt->Stretch();
  rt->SetOffsetMin(offsetMin);
  rt->SetOffsetMax(offsetMax);
  return o;
}

GameObject* BuildDialogFinishDailyCup(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogFinishDailyCup::TYPE_NAME, "", PANEL);
  // Both titles are built in the same place, and Prepare shows one of them according to
  // data->isFinish. The frame's own title stays hidden.
  GameObject* win = frame.AddTitle("TitleWin", "FINISHED!");
  GameObject* lose = frame.AddTitle("TitleLose", "RACE OVER");
  frame.title->gameObject()->SetActive(false);

  GameObject* body = frame.AddBody();
  const Vector2 size = frame.ContentSize() - Vector2{40, DialogFrame::BUTTON_ROW_HEIGHT + 14 + 12};
  GameObject* header = UiKit::AddElement(body, "Header", {0.5f, 1.0f}, {0, -HEADER_HEIGHT / 2}, {size.x, HEADER_HEIGHT});
  Text* level = UiKit::AddLabel(header, "TextLevel", "DAILY CUP", 34.0f, {0.0f, 0.5f}, {260, 0}, {520, 46});
  level->alignment = TextAnchor::MIDDLE_LEFT;
  Image* coin = UiKit::AddImage(header, "IconCoin", "Sprites/UI/IconCoin", {1.0f, 0.5f}, {-214, 0}, {46, 46});
  coin->preserveAspect = true;
  coin->raycastTarget = false;
  Text* coins = UiKit::AddLabel(header, "TextCollectedCoin", "0", 40.0f, {1.0f, 0.5f}, {-94, 0}, {180, 48});
  coins->color = COIN_GOLD;
  coins->alignment = TextAnchor::MIDDLE_LEFT;

  // The box takes the height left under the header and a gap of 6: a size.y of 400 would give 400
  // - 48 - 6 = 346.
  const float boxHeight = size.y - HEADER_HEIGHT - 6;
  Image* box = UiKit::AddSliced(body, "BoxRank", "Sprites/UI/PanelInner", 28, 1.0f, {0.5f, 0.0f}, {0, boxHeight / 2},
                                {size.x, boxHeight});
  box->raycastTarget = false;
  Text* caption = UiKit::AddBodyText(box->gameObject(), "Caption", "TODAY'S BEST", 22.0f, {0.5f, 1.0f},
                                     {0, -2 - BAND_HEIGHT / 2}, {size.x - 40, BAND_HEIGHT - 6});
  caption->bold = true;
  caption->color = CAPTION;
  // The top inset is 36 + 8 = 44, which keeps the rows and the loading view below the caption
  // band.
  GameObject* inside = Stretched(box->gameObject(), "Inside", {14, 10}, {-14, -(BAND_HEIGHT + 8)});

  GameObject* loading = Stretched(inside, "ViewLoading", {0, 0}, {0, 0});
  Image* spinner = UiKit::AddImage(loading, "Spinner", "Sprites/UI/IconRestart", UiKit::CENTER, {0, 24}, {96, 96});
  spinner->preserveAspect = true;
  spinner->raycastTarget = false;
  Text* wait = UiKit::AddBodyText(loading, "Text", "LOADING RANKING...", 28.0f, UiKit::CENTER, {0, -54}, {500, 40});
  wait->bold = true;
  wait->color = CAPTION;

  GameObject* rank = Stretched(inside, "ViewRank", {0, 0}, {0, 0});
  const float myHeight = DialogFinishDailyCup::ROW_HEIGHT;
  // The list stops 14 above the player's own row, and the rule sits at 7, in the middle of that
  // gap.
  GameObject* top = Stretched(rank, "ListRankTop", {0, myHeight + 14}, {0, 0});
  Image* rule = UiKit::AddImage(rank, "Rule", "", {0.5f, 0.0f}, {0, myHeight + 7}, {size.x - 60, 3});
  rule->color = Color::FromRgb(0x9FBDE6);
  rule->raycastTarget = false;
  GameObject* mine = UiKit::AddElement(rank, "ListMyRank", {0.5f, 0.0f}, {0, myHeight / 2}, {size.x - 28, myHeight});
  RectTransform* mineRt = RectTransform::Of(mine);
  // Anchored along the whole bottom edge, so the width of 0 in sizeDelta means the parent's full
  // width and replaces the width given above.
  mineRt->SetAnchors({0, 0}, {1, 0});
  mineRt->sizeDelta = {0, myHeight};

  // Two HOME buttons with the same action: btnExit is shown beside the double coin button,
  // btnExit2 when there is no such offer.
  BaseButton* exit = DialogGameOver::AddIconButton(frame, "BtnExit", "HOME", "Red", "Sprites/UI/IconHome");
  BaseButton* exit2 = DialogGameOver::AddIconButton(frame, "BtnExit2", "HOME", "Red", "Sprites/UI/IconHome");
  BaseButton* doubleCoin = DialogGameOver::AddIconButton(frame, "BtnDoubleCoin", "x2 COINS", "Yellow",
                                                         "Sprites/UI/IconVideo");
  BaseButton* restart = DialogGameOver::AddIconButton(frame, "BtnRestart", "RETRY", "Green", "Sprites/UI/IconRestart");
  BaseButton* restartGem = DialogGameOver::AddIconButton(frame, "BtnRestartGem", "5", "Purple", "Sprites/UI/IconGem");

  auto* view = frame.root->AddComponent<DialogFinishDailyCup>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->textLevel = level;
  view->btnDoubleCoin = doubleCoin;
  view->btnExit = exit;
  view->btnExit2 = exit2;
  view->btnRestart = restart;
  view->btnRestartGem = restartGem;
  // Relies on the icon button naming its label "Text". Prepare replaces the "5" given above with
  // the configured price.
  view->textDailyCupGem = restartGem->gameObject()->FindChild("Text")->GetComponent<Text>();
  view->textCollectedCoin = coins;
  view->itemRankDailyCupTemplate = ItemRankDailyCup::TEMPLATE;
  view->listRankTop = top;
  view->listMyRank = mine;
  view->viewRank = rank;
  view->viewLoading = loading;
  view->titleWin = win;
  view->titleLose = lose;
  return frame.root;
}

// Places a row by its top edge, each one height plus gap further down: index 2 with height 60 and
// gap 8 lies at -136. Returns null when the template can't be created or has no ItemRankDailyCup,
// and callers then skip the row.
ItemRankDailyCup* AddLine(GameObject* list, const std::string& path, int index, float height, float gap) {
  GameObject* line = Resources::Instantiate(path, list);
  auto* item = line ? line->GetComponent<ItemRankDailyCup>() : nullptr;
  if (!item) return nullptr;
  RectTransform* rt = RectTransform::Of(line);
  rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt->pivot = {0.5f, 1.0f};
  rt->sizeDelta = {0.0f, height};
  rt->SetAnchoredPosition({0.0f, -static_cast<float>(index) * (height + gap)});
  return item;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogFinishDailyCup", BuildDialogFinishDailyCup);

void DialogFinishDailyCup::OnAwake() {
  for (BaseButton* exit : {btnExit, btnExit2}) {
    if (!exit) continue;
    exit->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_FINISH_DAILY_CUP, EUIId::DIALOG_FINISH_DAILY_CUP_BTN_EXIT);
      ReportAndClose(IDialogFinishDailyCup::ACTION_EXIT);
    });
  }
  if (btnRestart)
    btnRestart->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_FINISH_DAILY_CUP, EUIId::DIALOG_FINISH_DAILY_CUP_BTN_RESTART);
      ReportAndClose(IDialogFinishDailyCup::ACTION_RESTART);
    });
  if (btnRestartGem) btnRestartGem->onClick.AddListener([this] { OnRestartGem(); });
  if (btnDoubleCoin)
    btnDoubleCoin->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_FINISH_DAILY_CUP, EUIId::DIALOG_FINISH_DAILY_CUP_BTN_DOUBLE_COIN);
      DialogGameOver::WatchAdvertForCoins(btnDoubleCoin, data->coinCollected, WHERE_DOUBLE_COIN, REASON_DOUBLE_COIN);
    });
}

// The spinner's rotation loops without end, so it is stopped here and the handle dropped.
void DialogFinishDailyCup::OnDestroying() {
  if (spin) spin->Kill(false);
  spin.reset();
}

// Old rows are cleared along with the switch to the loading view, so a ranking from an earlier
// showing can't appear beside new results.
void DialogFinishDailyCup::Prepare() {
  if (viewLoading) viewLoading->SetActive(true);
  if (viewRank) viewRank->SetActive(false);
  UiKit::ClearChildren(listRankTop);
  UiKit::ClearChildren(listMyRank);
  // The spin handle guards against a second rotation on the same spinner if Prepare runs again.
  if (GameObject* spinner = viewLoading ? viewLoading->FindChild("Spinner") : nullptr; spinner && !spin) {
    spin = Tweens::Rotate(&spinner->transform(), -360.0f, SPIN_SECONDS);
    spin->SetEase(Ease::LINEAR).SetLoops(-1).SetUnscaled().SetLink(spinner);
  }
  // A cup without a level name is titled "DAILY CUP".
  if (textLevel) textLevel->text = Upper(Common::currentLevelName.empty() ? "Daily cup" : Common::currentLevelName);
  if (textCollectedCoin) textCollectedCoin->text = AppUtils::FormatNumber(data->coinCollected);
  if (titleWin) titleWin->SetActive(data->isFinish);
  if (titleLose) titleLose->SetActive(!data->isFinish);

  const bool d = DialogFinishRound::CanDoubleCoin(data->coinCollected);
  if (btnDoubleCoin) {
    btnDoubleCoin->gameObject()->SetActive(d);
    btnDoubleCoin->SetEnable(true);
  }
  if (btnExit) btnExit->gameObject()->SetActive(d);
  if (btnExit2) btnExit2->gameObject()->SetActive(!d);

  // No local entry yet means no race on this cup counted: the next one is free.
  bool playable = true;
  // Looked up by id and type together. Only an entry that says it can't be played turns the free
  // retry into the gem retry, so exactly one of the two is shown.
  if (Common::dailyCupInfo && DailyCupData::DATA)
    if (const DailyCupItemData* item =
            DailyCupData::DATA->GetDailyCupItemData(Common::dailyCupInfo->id, Common::dailyCupInfo->type))
      playable = item->IsPlayAble();
  if (btnRestart) btnRestart->gameObject()->SetActive(playable);
  if (btnRestartGem) btnRestartGem->gameObject()->SetActive(!playable);
  if (textDailyCupGem) textDailyCupGem->text = AppUtils::FormatNumber(GemPlayPrice());
  // Has to follow the SetActive calls above, as the row is arranged for the buttons that are now
  // visible.
  if (btnRestart) DialogFrame::LayoutButtons(btnRestart->gameObject()->parent());
}

void DialogFinishDailyCup::Init() {
  // Without an answer the loading view stays; every button still works.
  SendRankRequest();
}

// Without a current cup nothing is sent and the loading view remains. A missing profile sends an
// empty player id.
void DialogFinishDailyCup::SendRankRequest() {
  if (!Common::dailyCupInfo) return;
  const std::string playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  ConnectionManager::SendMessage(CSGetRankFinishDailyCup(playerId, Common::dailyCupInfo->id, 3));
}

// The base class registers its own messages first; leaving out that call would lose them.
void DialogFinishDailyCup::DeclareMessages(EventTable& messages) {
  BaseDialog::DeclareMessages(messages);
  messages.On(&DialogFinishDailyCup::OnGetRankFinishDailyCup);
}

// A late answer for another cup is dropped, so it can't fill this dialog with the wrong ranking.
void DialogFinishDailyCup::OnGetRankFinishDailyCup(const SCGetRankFinishDailyCup& reply) {
  if (!Common::dailyCupInfo || reply.cupId != Common::dailyCupInfo->id) return;
  ShowRank(reply.listTop, reply.myRank);
}

// Clears both lists before filling them, so a repeated reply replaces the rows instead of adding
// to them. The player's own row is left out when myRank is empty.
void DialogFinishDailyCup::ShowRank(const std::vector<RankItemInfo>& listTop, const std::optional<RankItemInfo>& myRank) {
  if (viewLoading) viewLoading->SetActive(false);
  UiKit::ClearChildren(listRankTop);
  UiKit::ClearChildren(listMyRank);
  const int type = Common::dailyCupInfo ? Common::dailyCupInfo->type : DailyCupInfo::TYPE_TIME;
  // Lines shrink to share the height when the server sends more than fit.
  const float available = listRankTop ? RectTransform::Of(listRankTop)->Size().y : 0.0f;
  const int count = static_cast<int>(listTop.size());
  const float lines = static_cast<float>(count);
  // The gaps are taken off first and the rest is shared: 3 lines in 230 with a gap of 10 get (230
  // - 20) / 3 = 70 each, capped at ROW_HEIGHT. The minimum of 1 keeps the height positive when the
  // gaps alone use up the space, and an empty list avoids dividing by zero.
  const float height =
      count > 0 ? std::max(1.0f, std::min(ROW_HEIGHT, (available - ROW_GAP * (lines - 1)) / lines)) : ROW_HEIGHT;
  for (int i = 0; i < count; ++i) {
    if (auto* item = AddLine(listRankTop, itemRankDailyCupTemplate, i, height, ROW_GAP)) {
      item->InitData(type, &listTop[static_cast<size_t>(i)]);
      // Stripes the second, fourth and later even rows.
      item->SetStripe(i % 2 == 1);
    }
  }
  // Sits alone in its own list, so it keeps the full ROW_HEIGHT however far the top rows have
  // shrunk.
  if (myRank)
    if (auto* item = AddLine(listMyRank, itemRankDailyCupTemplate, 0, ROW_HEIGHT, 0.0f)) item->InitData(type, &*myRank);
  if (viewRank) viewRank->SetActive(true);
}

// Too few gems, or no profile, leads to the shop offer and leaves this dialog open, so the player
// can come back and try again.
void DialogFinishDailyCup::OnRestartGem() {
  const int64_t price = GemPlayPrice();
  GameData* profile = GameData::DATA.get();
  if (!profile || !profile->EnoughGem(price)) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM).Show();
    return;
  }
  // The gems are taken before the restart is reported. The caller gets the same ACTION_RESTART as
  // for a free retry, so the charge has to be made here; the logged event is what differs.
  profile->UpdateGem(-price, REASON_RESTART_GEM, "Level_" + std::to_string(Common::currentLevel), true);
  CSLogUIEvent::Send(EViewId::DIALOG_FINISH_DAILY_CUP, EUIId::DIALOG_FINISH_DAILY_CUP_BTN_RESTART_GEM);
  ReportAndClose(IDialogFinishDailyCup::ACTION_RESTART);
}
