/*
 * Builds the template of the cup round's result screen and fills it with the outcome of one race.
 * The builder lays out a header, two list boxes and the buttons, then hands the created objects to
 * the view component through its public fields. OnAwake connects the buttons; Prepare reads data,
 * writes the texts, rebuilds both lists and picks the buttons that suit the result. The next, home
 * and retry buttons end the dialog through ReportAndClose with an action code. Controls may be
 * null, but data must be set before Prepare runs.
 */
#include "screens/dialogs/DialogFinishRound.h"

#include <algorithm>
#include <string>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "modes/PlayerCup.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/RaceReports.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/widgets/ItemRankCup.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"

namespace {
constexpr Vector2 PANEL{1160, 640};
constexpr float HEADER_HEIGHT = 48.0f;
constexpr float BAND_HEIGHT = 36.0f;  // the caption band of the inner panel picture
constexpr Color COIN_GOLD = Color::FromRgb(0xFFD23F);
constexpr Color CAPTION = Color::FromRgb(0x2F5FA8);

// An inner panel with its caption in the top band and a list under it.
GameObject* ListBox(GameObject* body, const std::string& name, const std::string& caption, float x, float width,
                    float height) {
  // x is the box's left edge: the box is placed by its centre from the parent's bottom-left
  // corner, hence the half width and half height.
  Image* box = UiKit::AddSliced(body, name, "Sprites/UI/PanelInner", 28, 1.0f, {0.0f, 0.0f}, {x + width / 2, height / 2},
                                {width, height});
  box->raycastTarget = false;
  Text* title = UiKit::AddBodyText(box->gameObject(), "Caption", caption, 22.0f, {0.5f, 1.0f}, {0, -4 - BAND_HEIGHT / 2 + 2},
                                   {width - 40, BAND_HEIGHT - 6});
  title->bold = true;
  title->color = CAPTION;
  GameObject* list = GameObject::Create("List", box->gameObject());
  RectTransform* rt = RectTransform::Of(list);
  rt->Stretch();
  rt->SetOffsetMin({10, 10});
  // The list begins 8 units under the caption band, 44 below the box's top, and keeps 10 units
  // free at the sides and bottom. A box 286 high leaves 286 - 44 - 10 = 232 for the lines.
  rt->SetOffsetMax({-10, -(BAND_HEIGHT + 8)});
  return list;
}

GameObject* BuildDialogFinishRound(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogFinishRound::TYPE_NAME, "", PANEL);
  GameObject* win = frame.AddTitle("TitleWin", "LEVEL PASSED!");
  GameObject* lose = frame.AddTitle("TitleLose", "TRY AGAIN!");
  // The frame's own title is empty and serves only as the pattern AddTitle copies place, size and
  // font size from. Prepare shows one of the two real titles.
  frame.title->gameObject()->SetActive(false);

  GameObject* body = frame.AddBody();
  // Repeats the margins that AddBody takes: 20 on each side, the button row with its 14-unit lift
  // below, 12 above. Change them together, or the header and lists stop fitting the body. This
  // panel's content of about 1080 x 466 gives 1040 x 340.
  const Vector2 size = frame.ContentSize() - Vector2{40, DialogFrame::BUTTON_ROW_HEIGHT + 14 + 12};
  GameObject* header = UiKit::AddElement(body, "Header", {0.5f, 1.0f}, {0, -HEADER_HEIGHT / 2}, {size.x, HEADER_HEIGHT});
  Text* level = UiKit::AddLabel(header, "TextLevel", "LEVEL 1", 36.0f, {0.0f, 0.5f}, {100, 0}, {200, 46});
  level->alignment = TextAnchor::MIDDLE_LEFT;
  Text* round = UiKit::AddLabel(header, "TextRound", "ROUND 1", 30.0f, {0.0f, 0.5f}, {300, 0}, {180, 42});
  round->alignment = TextAnchor::MIDDLE_LEFT;
  round->color = Color::FromRgb(0x5CE1FF);
  Image* coin = UiKit::AddImage(header, "IconCoin", "Sprites/UI/IconCoin", {1.0f, 0.5f}, {-214, 0}, {46, 46});
  coin->preserveAspect = true;
  coin->raycastTarget = false;
  Text* coins = UiKit::AddLabel(header, "TextCollectedCoin", "0", 40.0f, {1.0f, 0.5f}, {-94, 0}, {180, 48});
  coins->color = COIN_GOLD;
  coins->alignment = TextAnchor::MIDDLE_LEFT;

  const float listsHeight = size.y - HEADER_HEIGHT - 6;
  const float gap = 16.0f;
  // The round's box takes three fifths of the width left after the gap: of 1040 - 16 = 1024 it
  // gets 614.4, and the standings get the other 409.6.
  const float roundWidth = (size.x - gap) * 0.6f;
  const float left = 0.0f;
  GameObject* lists = UiKit::AddElement(body, "Lists", {0.5f, 0.0f}, {0, listsHeight / 2}, {size.x, listsHeight});
  GameObject* listRound = ListBox(lists, "BoxRound", "THIS ROUND", left, roundWidth, listsHeight);
  GameObject* listLevel =
      ListBox(lists, "BoxLevel", "STANDINGS", left + roundWidth + gap, size.x - roundWidth - gap, listsHeight);

  // HOME and RETRY exist in several variants so that each situation logs its own id. Prepare shows
  // one RETRY at a time and at most one HOME.
  BaseButton* exit = DialogGameOver::AddIconButton(frame, "BtnExit", "HOME", "Red", "Sprites/UI/IconHome");
  BaseButton* exit2 = DialogGameOver::AddIconButton(frame, "BtnExit2", "HOME", "Red", "Sprites/UI/IconHome");
  BaseButton* restart = DialogGameOver::AddIconButton(frame, "BtnRestart", "RETRY", "Orange", "Sprites/UI/IconRestart");
  BaseButton* restart2 = DialogGameOver::AddIconButton(frame, "BtnRestart2", "RETRY", "Orange", "Sprites/UI/IconRestart");
  BaseButton* restart3 = DialogGameOver::AddIconButton(frame, "BtnRestart3", "RETRY", "Green", "Sprites/UI/IconRestart");
  BaseButton* doubleCoin = DialogGameOver::AddIconButton(frame, "BtnDoubleCoin", "x2 COINS", "Yellow",
                                                         "Sprites/UI/IconVideo");
  BaseButton* next = DialogGameOver::AddIconButton(frame, "BtnNextLevel", "NEXT", "Green", "Sprites/UI/IconArrow");
  BaseButton* sendData = frame.AddButton("BtnSendData", "SEND RUN", "Purple");

  // OnAwake and Prepare work from these fields. One left null is skipped there without an error,
  // so a forgotten assignment shows up only as a dead button or an unchanged text.
  auto* view = frame.root->AddComponent<DialogFinishRound>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->textRound = round;
  view->textLevel = level;
  view->btnNextLevel = next;
  view->btnExit = exit;
  view->btnExit2 = exit2;
  view->btnRestart = restart;
  view->btnRestart2 = restart2;
  view->btnRestart3 = restart3;
  view->btnSendData = sendData;
  view->btnDoubleCoin = doubleCoin;
  view->textCollectedCoin = coins;
  view->itemRankCupTemplate = ItemRankCup::TEMPLATE;
  view->listItemLevel = listLevel;
  view->listItemRound = listRound;
  view->titleWin = win;
  view->titleLose = lose;
  return frame.root;
}

// Stacks a new line from the top of the list; lines shrink to share the height when many.
template <typename Item>
Item* AddLine(GameObject* list, const std::string& path, int index, int count, float rowHeight, float gap) {
  GameObject* line = Resources::Instantiate(path, list);
  Item* item = line ? line->GetComponent<Item>() : nullptr;
  if (!item) return nullptr;
  // Sharing the height: eight lines with a gap of 2 in a list 232 high get (232 - 14) / 8 = 27.25
  // each, while three would get 76 and are held to rowHeight. The count test avoids dividing by
  // zero.
  const float available = RectTransform::Of(list)->Size().y;
  const float lines = static_cast<float>(count);
  const float height = count > 0 ? std::min(rowHeight, (available - gap * (lines - 1)) / lines) : rowHeight;
  RectTransform* rt = RectTransform::Of(line);
  // Anchored across the list's top edge with the pivot at the line's own top, so a width delta of
  // 0 means full width and the line's offset is simply index times height plus gap, downwards.
  rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt->pivot = {0.5f, 1.0f};
  rt->sizeDelta = {0.0f, std::max(height, 1.0f)};
  rt->SetAnchoredPosition({0.0f, -static_cast<float>(index) * (height + gap)});
  return item;
}
}  // namespace

// The same path stands in TEMPLATE_ATTRIBUTE; change both together.
REGISTER_TEMPLATE("Dialogs/DialogFinishRound", BuildDialogFinishRound);

// The limit is inclusive: 999 coins get no offer, 1000 do if an advert is available.
bool DialogFinishRound::CanDoubleCoin(int64_t coinCollected) {
  return AdsManager::CheckCanShowVideoReward() && coinCollected >= MIN_COIN_TO_DOUBLE;
}

// NEXT and HOME both report ACTION_EXIT, so the receiver can't tell them apart by the action; only
// the logged id differs.
void DialogFinishRound::OnAwake() {
  const struct {
    BaseButton* button;
    EUIId log;
    int action;
  } plain[] = {
      {btnNextLevel, EUIId::DIALOG_FINISH_CUP_BTN_NEXT_LEVEL, IDialogFinishRound::ACTION_EXIT},
      {btnExit, EUIId::DIALOG_FINISH_CUP_BTN_EXIT, IDialogFinishRound::ACTION_EXIT},
      {btnExit2, EUIId::DIALOG_FINISH_CUP_BTN_EXIT2, IDialogFinishRound::ACTION_EXIT},
      {btnRestart, EUIId::DIALOG_FINISH_CUP_BTN_RESTART, IDialogFinishRound::ACTION_RESTART},
      {btnRestart2, EUIId::DIALOG_FINISH_CUP_BTN_RESTART2, IDialogFinishRound::ACTION_RESTART},
      {btnRestart3, EUIId::DIALOG_FINISH_CUP_BTN_RESTART3, IDialogFinishRound::ACTION_RESTART},
  };
  for (const auto& p : plain) {
    if (!p.button) continue;
    // Copied so that the listener holds plain values: the table is local and gone by the time of a
    // click.
    const EUIId log = p.log;
    const int action = p.action;
    p.button->onClick.AddListener([this, log, action] {
      CSLogUIEvent::Send(EViewId::DIALOG_FINISH_CUP, log);
      ReportAndClose(action);
    });
  }
  if (btnDoubleCoin)
    btnDoubleCoin->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_FINISH_CUP, EUIId::DIALOG_FINISH_CUP_BTN_DOUBLE_COIN);
      // data is read at the click, so the amount belongs to the result shown then. This listener
      // itself does not close the dialog.
      DialogGameOver::WatchAdvertForCoins(btnDoubleCoin, data->coinCollected, WHERE_DOUBLE_COIN, REASON_DOUBLE_COIN);
    });
  if (btnSendData)
    btnSendData->onClick.AddListener([] {
      if (RaceReports::current) RaceReports::current->SendPlayingData();
    });
}

void DialogFinishRound::Prepare() {
  if (textLevel) textLevel->text = "LEVEL " + std::to_string(data->level);
  if (textRound) textRound->text = "ROUND " + std::to_string(data->round);
  if (textCollectedCoin) textCollectedCoin->text = AppUtils::FormatNumber(data->coinCollected);
  if (titleWin) titleWin->SetActive(data->isPassLevel);
  if (titleLose) titleLose->SetActive(!data->isPassLevel);
  FillLists();

  // Asked once per Prepare, so the buttons stay consistent with each other even if an advert
  // becomes available or runs out later.
  const bool d = CanDoubleCoin(data->coinCollected);
  const bool pass = data->isPassLevel;
  const struct {
    BaseButton* button;
    bool shown;
  } shown[] = {
      {btnDoubleCoin, d},          {btnNextLevel, pass},       {btnRestart, pass && d}, {btnRestart2, pass && !d},
      {btnRestart3, !pass},        {btnExit, !pass && d},      {btnExit2, !pass && !d},
      {btnSendData, Constant::USE_USER_TEST},
  };
  for (const auto& s : shown)
    if (s.button) s.button->gameObject()->SetActive(s.shown);
  // Clears a disabled state that an earlier showing may have left on the button.
  if (btnDoubleCoin) btnDoubleCoin->SetEnable(true);
  // Must follow the SetActive calls, because the layout counts active buttons only. The row is
  // reached through NEXT's parent, which works even while NEXT is hidden.
  if (btnNextLevel) DialogFrame::LayoutButtons(btnNextLevel->gameObject()->parent());
}

// Old lines are removed first, so a repeated Prepare does not stack a second set over them.
void DialogFinishRound::FillLists() {
  UiKit::ClearChildren(listItemRound);
  UiKit::ClearChildren(listItemLevel);
  const int roundCount = static_cast<int>(data->listRankRound.size());
  for (int i = 0; i < roundCount; ++i) {
    const auto& entry = data->listRankRound[static_cast<size_t>(i)];
    // An empty entry still counts and keeps its index, so its place stays blank and the lines
    // after it hold their position and stripe.
    if (!entry) continue;
    if (auto* item = AddLine<ItemRankCup>(listItemRound, itemRankCupTemplate, i, roundCount, ROW_HEIGHT, ROW_GAP)) {
      item->InitRankRound(data->round, *entry, data->level);
      item->SetStripe(i % 2 == 1);
    }
  }
  const int levelCount = static_cast<int>(data->listRankLevel.size());
  for (int i = 0; i < levelCount; ++i) {
    const auto& entry = data->listRankLevel[static_cast<size_t>(i)];
    if (!entry) continue;
    if (auto* item = AddLine<ItemRankCup>(listItemLevel, itemRankCupTemplate, i, levelCount, ROW_HEIGHT, ROW_GAP)) {
      item->InitRankLevel(*entry);
      item->SetStripe(i % 2 == 1);
    }
  }
}
