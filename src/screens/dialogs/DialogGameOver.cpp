/*
 * Builds the run result dialog from code and registers the builder under a template path, then
 * fills it from data and turns clicks into reported actions. The builder passes its widgets to the
 * view's fields; OnAwake attaches the listeners, and Prepare writes the texts and picks the title
 * and buttons that fit the type. The bonus button leads through WatchAdvertForCoins to the purse
 * in GameData, then back to ShowTotalCoin. The icon button and advert helpers are static, so other
 * dialogs use them without an instance.
 */
#include "screens/dialogs/DialogGameOver.h"

#include <string>

#include "core/AppUtils.h"
#include "data/GameData.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"

namespace {
constexpr Color COIN_GOLD = Color::FromRgb(0xFFD23F);
constexpr Color CAPTION = Color::FromRgb(0x2F5FA8);

Text* Caption(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 position,
              Vector2 size, TextAnchor align = TextAnchor::MIDDLE_LEFT) {
  Text* t = UiKit::AddBodyText(parent, name, text, 24.0f, anchor, position, size);
  t->bold = true;
  t->color = CAPTION;
  t->wrap = false;
  t->alignment = align;
  return t;
}

// One coin line of the card: caption on the left, coin and amount on the right.
Text* CoinLine(GameObject* card, const std::string& name, const std::string& caption, float y) {
  // The line is anchored to the card's top edge, so a more negative y puts it lower. Only the
  // amount text is returned, as the caption and coin don't change afterwards.
  GameObject* line = UiKit::AddElement(card, name, {0.5f, 1.0f}, {0, y}, {360, 52});
  Caption(line, "Caption", caption, {0.0f, 0.5f}, {90, 0}, {170, 40});
  Image* coin = UiKit::AddImage(line, "Icon", "Sprites/UI/IconCoin", {0.0f, 0.5f}, {206, 0}, {40, 40});
  coin->preserveAspect = true;
  coin->raycastTarget = false;
  Text* amount = UiKit::AddLabel(line, "Text", "0", 38.0f, {1.0f, 0.5f}, {-68, 0}, {132, 48});
  amount->color = COIN_GOLD;
  amount->alignment = TextAnchor::MIDDLE_RIGHT;
  return amount;
}

// The picture sits left of the label, which moves over to make room.
BaseButton* PutIcon(BaseButton* button, const std::string& icon) {
  // All offsets scale with the pill's height. For the 84 by 42 bonus pill the picture is 24.36
  // square and sits 23.1 in from the left edge; the label moves 12.6 right and loses 25.2 of its
  // width.
  GameObject* o = button->gameObject();
  const Vector2 size = RectTransform::Of(o)->sizeDelta;
  Image* picture = UiKit::AddImage(o, "Icon", icon, {0.0f, 0.5f}, {size.y * 0.55f, size.y * 0.05f},
                                   {size.y * 0.58f, size.y * 0.58f});
  picture->preserveAspect = true;
  // The picture lies on top of the pill, so it must not catch presses meant for the button.
  picture->raycastTarget = false;
  // The button must already have a child named "Text"; the label is found by that name.
  RectTransform* labelRect = RectTransform::Of(o->FindChild("Text"));
  // Moving by 0.3 of the height while narrowing by 0.6 keeps the right edge in place when the
  // pivot is centred, so only the left side gives way to the picture.
  labelRect->SetAnchoredPosition(labelRect->AnchoredPosition() + Vector2{size.y * 0.3f, 0});
  labelRect->sizeDelta = labelRect->sizeDelta - Vector2{size.y * 0.6f, 0};
  return button;
}

GameObject* BuildDialogGameOver(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogGameOver::TYPE_NAME, "", DialogFrame::PANEL_LARGE);
  // All three titles are built at once and Prepare shows the one that matches the type. The
  // frame's own title is switched off because they stand in for it.
  GameObject* driverDown = frame.AddTitle("TitleDriverDown", "DRIVER DOWN!");
  GameObject* outOfFuel = frame.AddTitle("TitleOutOfFuel", "OUT OF FUEL!");
  GameObject* finish = frame.AddTitle("TitleFinish", "FINISH!");
  frame.title->gameObject()->SetActive(false);

  GameObject* body = frame.AddBody();
  Image* coinCard = UiKit::AddSliced(body, "CoinCard", "Sprites/UI/PanelInner", 28, 1.0f, {0.0f, 0.5f}, {196, 0},
                                     {392, 250});
  coinCard->raycastTarget = false;
  Text* collected = CoinLine(coinCard->gameObject(), "Collected", "COLLECTED", -46);
  Text* bonus = CoinLine(coinCard->gameObject(), "Bonus", "BONUS", -104);
  // This line shows the whole purse, not the sum of the two lines above it; see ShowTotalCoin.
  Text* total = CoinLine(coinCard->gameObject(), "Total", "TOTAL", -196);
  Image* rule = UiKit::AddImage(coinCard->gameObject(), "Rule", "", {0.5f, 1.0f}, {0, -146}, {340, 3});
  rule->color = Color::FromRgb(0x9FBDE6);
  // Shares y = -104 with the Bonus line, so the button reads as part of that row. Move both
  // together.
  BaseButton* bonusCoin = DialogGameOver::AddIconButton(coinCard->gameObject(), "BtnBonusCoin", "x2", "Orange",
                                                         "Sprites/UI/IconVideo", {0.0f, 1.0f}, {168, -104},
                                                         {84, 42});

  Image* distanceCard = UiKit::AddSliced(body, "DistanceCard", "Sprites/UI/PanelInner", 28, 1.0f, {1.0f, 0.5f},
                                         {-136, 0}, {272, 250});
  distanceCard->raycastTarget = false;
  GameObject* dc = distanceCard->gameObject();
  Caption(dc, "Caption", "DISTANCE", {0.5f, 1.0f}, {0, -40}, {240, 36}, TextAnchor::MIDDLE_CENTER);
  Text* distance = UiKit::AddLabel(dc, "TextDistance", "0m", 64.0f, {0.5f, 1.0f}, {0, -100}, {250, 76});
  Caption(dc, "CaptionBest", "BEST", {0.5f, 1.0f}, {0, -162}, {240, 32}, TextAnchor::MIDDLE_CENTER);
  Text* best = UiKit::AddLabel(dc, "TextBestDistance", "0m", 36.0f, {0.5f, 1.0f}, {0, -204}, {240, 48});
  best->color = Color::FromRgb(0x5CE1FF);

  BaseButton* exit = DialogGameOver::AddIconButton(frame, "BtnExit", "EXIT", "Red", "Sprites/UI/IconHome");
  BaseButton* restart = DialogGameOver::AddIconButton(frame, "BtnRestart", "RETRY", "Green", "Sprites/UI/IconRestart");
  // Exit, Restart and Next share one row but are not shown together: a finished cup has Next
  // alone, the other results have Exit and Restart.
  BaseButton* next = DialogGameOver::AddIconButton(frame, "BtnNext", "NEXT", "Green", "Sprites/UI/IconArrow");

  // OnAwake reads these fields, so they must be set before it runs; a button still null there gets
  // no listener.
  auto* view = frame.root->AddComponent<DialogGameOver>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->titleDriverDown = driverDown;
  view->titleOutOfFuel = outOfFuel;
  view->titleFinish = finish;
  view->textCoinCollected = collected;
  view->textCoinBonus = bonus;
  view->textTotalCoin = total;
  view->textDistance = distance;
  view->textBestDistance = best;
  view->btnBonusCoin = bonusCoin;
  view->btnExit = exit;
  view->btnNext = next;
  view->btnRestart = restart;
  return frame.root;
}
}  // namespace

// The path must stay equal to the one in TEMPLATE_ATTRIBUTE.
REGISTER_TEMPLATE("Dialogs/DialogGameOver", BuildDialogGameOver);

BaseButton* DialogGameOver::AddIconButton(DialogFrame& frame, const std::string& name, const std::string& label,
                                          const std::string& colour, const std::string& icon) {
  return PutIcon(frame.AddButton(name, label, colour), icon);
}

BaseButton* DialogGameOver::AddIconButton(GameObject* parent, const std::string& name, const std::string& label,
                                          const std::string& colour, const std::string& icon, Vector2 anchor,
                                          Vector2 position, Vector2 size) {
  return PutIcon(UiKit::AddPillButton(parent, name, label, colour, anchor, position, size), icon);
}

// The amount is tested first, so with nothing to pay the advert manager isn't asked at all.
bool DialogGameOver::CanOfferCoins(int64_t amount) { return amount > 0 && AdsManager::CheckCanShowVideoReward(); }

void DialogGameOver::WatchAdvertForCoins(BaseButton* button, int64_t amount, const std::string& where,
                                         const std::string& reason, std::function<void()> granted) {
  // The callbacks run after this method has returned, when the button may have been destroyed.
  // They hold a Handle, tested before use, instead of the raw pointer.
  Handle<BaseButton> handle(button);
  // Switched off before the advert is requested, so a second press can't start another one. Only
  // the not-watched callback switches it on again, which limits the payout to one per showing.
  if (button) button->SetEnable(false);
  // The start is reported on request and the completion only in the granted callback, so an
  // abandoned advert counts as shown but not completed.
  AttributionManager::ShowRewarded();
  AdsManager::ShowRewarded(
      [amount, reason, granted] {
        AttributionManager::CompleteRewarded();
        // The coins go in before the reward dialog opens and before granted runs, because granted
        // may redraw the purse, as this dialog does with ShowTotalCoin.
        if (GameData::DATA) GameData::DATA->UpdateCoin(amount, reason, std::nullopt, true, true, false);
        IDialogGetReward().AddItem(IDialogGetReward::TYPE_COIN, amount).Show();
        if (granted) granted();
      },
      [handle] {
        if (handle) handle->SetEnable(true);
      },
      where);
}

void DialogGameOver::OnAwake() {
  if (btnExit)
    btnExit->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_OVER, EUIId::DIALOG_DIALOG_GAME_OVER_EXIT);
      ReportAndClose(IDialogGameOver::ACTION_EXIT);
    });
  if (btnNext)
    btnNext->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_OVER, EUIId::DIALOG_DIALOG_GAME_OVER_NEXT);
      // Next reports the same action as Exit, so the receiver can't tell them apart; only the
      // logged event differs.
      ReportAndClose(IDialogGameOver::ACTION_EXIT);
    });
  if (btnRestart)
    btnRestart->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_OVER, EUIId::DIALOG_DIALOG_GAME_OVER_RESTART);
      ReportAndClose(IDialogGameOver::ACTION_RESTART);
    });
  if (btnBonusCoin)
    btnBonusCoin->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_OVER, EUIId::DIALOG_DIALOG_GAME_OVER_BONUS_COIN);
      // The dialog may have closed while the advert played, so the callback checks a Handle before
      // redrawing the total.
      Handle<DialogGameOver> self(this);
      WatchAdvertForCoins(btnBonusCoin, data->coinBonus, WHERE_BONUS_COIN, REASON_BONUS_COIN, [self] {
        if (self) self->ShowTotalCoin();
      });
    });
}

void DialogGameOver::Prepare() {
  // The three titles are compared separately, so a type that matches none of them leaves the
  // dialog without a title.
  const int type = data->type;
  if (titleDriverDown) titleDriverDown->SetActive(type == IDialogGameOver::TYPE_DRIVER_DOWN);
  if (titleOutOfFuel) titleOutOfFuel->SetActive(type == IDialogGameOver::TYPE_OUT_FUEL);
  if (titleFinish) titleFinish->SetActive(type == IDialogGameOver::TYPE_FINISH_CUP);
  if (textCoinCollected) textCoinCollected->text = AppUtils::FormatNumber(data->coinCollected);
  if (textCoinBonus) textCoinBonus->text = AppUtils::FormatNumber(data->coinBonus);
  ShowTotalCoin();
  // The cast cuts the fraction instead of rounding: a distance of 129.9 shows as 129m.
  if (textDistance) textDistance->text = AppUtils::FormatNumber(static_cast<int64_t>(data->distance)) + "m";
  if (textBestDistance) textBestDistance->text = AppUtils::FormatNumber(static_cast<int64_t>(data->bestDistance)) + "m";

  const bool finished = type == IDialogGameOver::TYPE_FINISH_CUP;
  if (btnRestart) btnRestart->gameObject()->SetActive(!finished);
  if (btnExit) btnExit->gameObject()->SetActive(!finished);
  if (btnNext) btnNext->gameObject()->SetActive(finished);
  // The row is laid out after the visible buttons are settled. Exit serves only as a way to reach
  // the row, so this also works when Exit itself is hidden.
  if (btnExit) DialogFrame::LayoutButtons(btnExit->gameObject()->parent());
  if (btnBonusCoin) {
    btnBonusCoin->gameObject()->SetActive(CanOfferCoins(data->coinBonus));
    // Undoes the switch-off that a watched advert leaves behind, in case the same dialog is
    // prepared again.
    btnBonusCoin->SetEnable(true);
  }
}

// Reads the purse afresh on each call, so it can be repeated after a payout; with no profile
// loaded it shows 0.
void DialogGameOver::ShowTotalCoin() {
  if (textTotalCoin) textTotalCoin->text = AppUtils::FormatNumber(GameData::DATA ? GameData::DATA->coin : 0);
}
