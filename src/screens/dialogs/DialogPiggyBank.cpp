#include "screens/dialogs/DialogPiggyBank.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "modes/PiggyData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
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
  GameObject* pig = UiKit::AddElement(body, "Animation", UiKit::CENTER, {0, 20}, {190, 150});
  Image* pigPicture = UiKit::AddImage(pig, "Piggy", "Sprites/UI/Piggy", UiKit::CENTER, {0, 0}, {190, 150});
  pigPicture->preserveAspect = true;
  pigPicture->raycastTarget = false;
  Image* broken = UiKit::AddImage(body, "Broken", "Sprites/UI/PiggyBroken", UiKit::CENTER, {0, 14}, {230, 150});
  broken->preserveAspect = true;
  broken->raycastTarget = false;

  GameObject* bar = UiKit::AddElement(body, "Bar", {0.5f, 0}, {0, 44}, BAR);
  UiKit::AddSliced(bar, "Back", "Sprites/UI/BarBack", 18, 1.0f, UiKit::CENTER, {0, 0}, BAR)->raycastTarget = false;
  Image* fill = UiKit::AddSliced(bar, "Fill", "Sprites/UI/BarFillGem", 18, 1.0f, UiKit::CENTER, {0, 0}, BAR);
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
  view->animation = pig;
  view->broken = broken->gameObject();
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogPiggyBank", BuildDialogPiggyBank);

void DialogPiggyBank::OnAwake() {
  btnBreak->onClick.AddListener([this] { OnBreak(); });
  btnClose->onClick.AddListener([this] { ReportAndClose(IDialogPiggyBank::ACTION_CLOSE); });
}

void DialogPiggyBank::Prepare() {
  if (breakRoutine) StopRoutine(breakRoutine);
  breakRoutine = {};
  btnClose->gameObject()->SetActive(true);
  broken->SetActive(false);
  PlayIdle();
  Draw();
}

// Idle: the piggy breathes.
void DialogPiggyBank::PlayIdle() {
  Tweens::Kill(animation);
  animation->SetActive(true);
  animation->transform().localScale = {1, 1, 1};
  animation->transform().localRotation = 0;
  Tweens::Scale(&animation->transform(), {1.05f, 0.96f, 1}, 0.7f)
      ->SetEase(Ease::IN_OUT_SINE)
      .SetLoops(-1, LoopType::YOYO)
      .SetLink(animation);
}

void DialogPiggyBank::Draw() {
  const int64_t maxGem = PiggyData::MaxGem();
  const int64_t gem = PiggyData::DATA ? PiggyData::DATA->gem : 0;
  textMaxGem->text = AppUtils::FormatNumber(maxGem);
  textHalfGem->text = AppUtils::FormatNumber(maxGem / 2);
  textCurrentGem->text = AppUtils::FormatNumber(gem);
  btnBreak->gameObject()->SetActive(gem > 0);
  imgProgess->fillAmount = maxGem > 0 ? std::clamp(static_cast<float>(gem) / static_cast<float>(maxGem), 0.0f, 1.0f) : 0.0f;
  DialogFrame::LayoutButtons(btnBreak->gameObject()->parent());
}

void DialogPiggyBank::OnBreak() {
  if (!PiggyData::DATA || !btnBreak->gameObject()->activeSelf()) return;
  const int64_t gems = PiggyData::DATA->BreakPiggy();
  if (gems <= 0) return;
  if (breakRoutine) StopRoutine(breakRoutine);
  breakRoutine = StartRoutine(BreakSequence(gems));
}

Routine DialogPiggyBank::BreakSequence(int64_t gems) {
  btnBreak->gameObject()->SetActive(false);
  btnClose->gameObject()->SetActive(false);
  // The piggy shakes harder and harder.
  Tweens::Kill(animation);
  for (int i = 0; i < 10; ++i) {
    Tweens::Rotate(&animation->transform(), (i % 2 ? -1.0f : 1.0f) * (2.0f + i), 0.09f)->SetLink(animation);
    co_await WaitForSeconds(0.1f);
  }
  animation->SetActive(false);
  broken->SetActive(true);
  broken->transform().localScale = {0.6f, 0.6f, 1};
  co_await WaitForSeconds(0.2f);
  // Broken: the pieces burst out.
  UiSound::Play(static_cast<int>(ESound::BOX_OPEN));
  Tweens::Scale(&broken->transform(), {1, 1, 1}, 0.35f)->SetEase(Ease::OUT_BACK).SetLink(broken);
  co_await WaitForSeconds(1.0f);
  Draw();
  btnClose->gameObject()->SetActive(true);
  breakRoutine = {};
  IDialogGetReward().AddItem(IDialogGetReward::TYPE_GEM, gems).Show();
}
