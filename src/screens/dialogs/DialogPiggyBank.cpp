/*
 * Shows how full the piggy bank is and runs the sequence that breaks it. Prepare returns the
 * dialog to its resting state and Draw copies the stored gems into the labels, bar and button. A
 * press on the break button takes the gems from PiggyData at once, then BreakSequence plays the
 * animation and hands the amount to a reward dialog at the end. Both buttons are hidden while it
 * plays.
 */
#include "screens/dialogs/DialogPiggyBank.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "modes/PiggyData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "sound/ESound.h"

namespace {
constexpr Vector2 BAR{520, 40};

GameObject* BuildDialogPiggyBank(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogPiggyBank::TYPE_NAME, "PIGGY BANK", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  UiKit::AddBodyText(body, "Message", "Every cup race you win drops gems in. Break it to take them!", 24,
                     {0.5f, 1}, {0, -20}, {620, 34});
  Image* broken = UiKit::AddImage(body, "Broken", "Sprites/UI/Glow", UiKit::CENTER, {0, 20}, {300, 300});
  broken->raycastTarget = false;
  // The skeleton's root is under its feet; it is about 170 file units tall.
  GameObject* pig = UiKit::AddElement(body, "Animation", UiKit::CENTER, {0, -48}, {220, 170});
  auto* piggy = pig->AddComponent<SkeletonAnimation>();
  piggy->unitScale = 0.9f;
  piggy->SetSkeleton(DialogPiggyBank::SKELETON);

  GameObject* bar = UiKit::AddElement(body, "Bar", {0.5f, 0}, {0, 44}, BAR);
  UiKit::AddSliced(bar, "Back", "Sprites/UI/BarBack", 12, 1.0f, UiKit::CENTER, {0, 0}, BAR)->raycastTarget = false;
  Image* fill = UiKit::AddSliced(bar, "Fill", "Sprites/UI/BarFillGem", 12, 1.0f, UiKit::CENTER, {0, 0}, BAR);
  // A filled image is cropped by fillAmount instead of being resized, which lets Draw show
  // progress with a single value from 0 to 1.
  fill->type = Image::Type::FILLED;
  fill->fillMethod = ImageFill::Method::HORIZONTAL;
  fill->raycastTarget = false;
  Text* current = UiKit::AddLabel(bar, "TextCurrentGem", "0", 28, UiKit::CENTER, {0, 2}, {200, 40});
  Text* zero = UiKit::AddLabel(bar, "TextZero", "0", 22, {0, 0}, {0, -16}, {80, 28});
  (void)zero;
  Text* half = UiKit::AddLabel(bar, "TextHalfGem", "0", 22, {0.5f, 0}, {0, -16}, {80, 28});
  Text* max = UiKit::AddLabel(bar, "TextMaxGem", "0", 22, {1, 0}, {0, -16}, {80, 28});
  Image* gem = UiKit::AddImage(bar, "IconGem", "Sprites/UI/IconGem", {1, 0.5f}, {30, 0}, {56, 56});
  gem->raycastTarget = false;

  BaseButton* breakButton = DialogGameOver::AddIconButton(frame, "BtnBreak", "BREAK", "Purple", "Sprites/UI/IconGem");
  auto* view = frame.root->AddComponent<DialogPiggyBank>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnBreak = breakButton;
  view->btnClose = frame.AddCloseButton();
  view->textHalfGem = half;
  view->textMaxGem = max;
  view->textCurrentGem = current;
  view->imgProgess = fill;
  view->animation = piggy;
  view->broken = broken->gameObject();
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogPiggyBank", BuildDialogPiggyBank);

void DialogPiggyBank::OnAwake() {
  btnBreak->onClick.AddListener([this] { OnBreak(); });
  btnClose->onClick.AddListener([this] { ReportAndClose(IDialogPiggyBank::ACTION_CLOSE); });
}

// Clears up after a break that was cut short: the routine is stopped, the burst hidden, and the
// close button, which BreakSequence switches off, is brought back.
void DialogPiggyBank::Prepare() {
  if (breakRoutine) StopRoutine(breakRoutine);
  breakRoutine = {};
  btnClose->gameObject()->SetActive(true);
  broken->SetActive(false);
  PlayIdle();
  Draw();
}

void DialogPiggyBank::PlayIdle() {
  // Drops whatever was playing, such as a looping "Shake" left by a stopped sequence.
  animation->ClearTracks();
  animation->SetAnimation(0, "Idle", true);
}

// Refreshes everything that depends on the gem count. It runs on opening and again after a break.
void DialogPiggyBank::Draw() {
  const int64_t maxGem = PiggyData::MaxGem();
  // Missing data counts as an empty bank, which also hides the break button below.
  const int64_t gem = PiggyData::DATA ? PiggyData::DATA->gem : 0;
  textMaxGem->text = AppUtils::FormatNumber(maxGem);
  // Whole-number division: a ceiling of 25 gives a half mark of 12.
  textHalfGem->text = AppUtils::FormatNumber(maxGem / 2);
  textCurrentGem->text = AppUtils::FormatNumber(gem);
  btnBreak->gameObject()->SetActive(gem > 0);
  // With 50 gems of 200 the bar is a quarter full. More gems than the ceiling still give a full
  // bar, and a ceiling of 0 gives an empty one without dividing by it.
  imgProgess->fillAmount = maxGem > 0 ? std::clamp(static_cast<float>(gem) / static_cast<float>(maxGem), 0.0f, 1.0f) : 0.0f;
  DialogFrame::LayoutButtons(btnBreak->gameObject()->parent());
}

void DialogPiggyBank::OnBreak() {
  // BreakSequence hides the button first, so a hidden button means that a break is under way or
  // that there is nothing to break.
  if (!PiggyData::DATA || !btnBreak->gameObject()->activeSelf()) return;
  // The amount is kept in the routine's argument, because the reward is shown only after the
  // animation.
  const int64_t gems = PiggyData::DATA->BreakPiggy();
  if (gems <= 0) return;
  if (breakRoutine) StopRoutine(breakRoutine);
  breakRoutine = StartRoutine(BreakSequence(gems));
}

// Shakes for 1 second, lets the burst grow for 0.2, then breaks and waits 1 more: the reward opens
// about 2.2 seconds after the press. The close button stays hidden until then, so the player
// cannot use it to leave before the reward is shown.
Routine DialogPiggyBank::BreakSequence(int64_t gems) {
  btnBreak->gameObject()->SetActive(false);
  btnClose->gameObject()->SetActive(false);
  animation->SetAnimation(0, "Shake", true);
  co_await WaitForSeconds(1.0f);
  broken->SetActive(true);
  // Starts small so that the tween has something to grow from; its easing overshoots full size
  // slightly before settling.
  broken->transform().localScale = {0.3f, 0.3f, 1};
  Tweens::Scale(&broken->transform(), {1, 1, 1}, 0.4f)->SetEase(Ease::OUT_BACK).SetLink(broken);
  co_await WaitForSeconds(0.2f);
  UiSound::Play(static_cast<int>(ESound::BOX_OPEN));
  animation->SetAnimation(0, "Break", false);
  co_await WaitForSeconds(1.0f);
  // Redraws from the stored count, which also decides whether the break button returns.
  Draw();
  btnClose->gameObject()->SetActive(true);
  // Forgets the routine as it ends, so that Prepare and OnBreak do not try to stop a finished one.
  breakRoutine = {};
  IDialogGetReward().AddItem(IDialogGetReward::TYPE_GEM, gems).Show();
}
