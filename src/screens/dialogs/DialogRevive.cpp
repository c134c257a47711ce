/*
 * Offers a revive after a crash while a countdown runs. Prepare picks the buttons and resets the
 * clock, and Init starts both the countdown and the delay before declining is allowed. An advert,
 * gems, a free revive, a refusal or the clock running out all end in Finish, which lets only the
 * first of them report. The clock is held while an advert or the shop prompt is open and resumed
 * if no revive came of it.
 */
#include "screens/dialogs/DialogRevive.h"

#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/MyClock.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr float RING_SIZE = 150.0f;

// Gives the mode's name for the gem spending record; a value outside the three cases counts as
// "CUP".
std::string ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::ADVENTURE: return "ADVENTURE";
    case GameMode::CUP: return "CUP";
    case GameMode::DAILY_CUP: return "DAILY_CUP";
  }
  return "CUP";
}

// Without a loaded config the price is 0, the countdown 9 seconds and the wait before skipping 2
// seconds.
int64_t GemRevive() { return GameConfig::CONFIG ? GameConfig::CONFIG->gemRevive : 0; }
float CountDownSeconds() { return GameConfig::CONFIG ? static_cast<float>(GameConfig::CONFIG->timeReviveCountDown) : 9.0f; }
float EnableSkipSeconds() { return GameConfig::CONFIG ? static_cast<float>(GameConfig::CONFIG->timeReviveEnableSkip) : 2.0f; }

GameObject* BuildDialogRevive(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogRevive::TYPE_NAME, "REVIVE?", DialogFrame::PANEL_MEDIUM);
  GameObject* body = frame.AddBody();
  UiKit::AddBodyText(body, "Message", "Carry on from the last checkpoint?", 30.0f, {0.5f, 1.0f},
                     {0, -26}, {560, 52});

  // The countdown: a ring that empties around the seconds left.
  GameObject* ring = UiKit::AddElement(body, "Clock", {0.5f, 0.5f}, {0, -18}, {RING_SIZE, RING_SIZE});
  Image* back = UiKit::AddImage(ring, "Back", "Sprites/UI/ButtonRound_Grey", UiKit::CENTER, {0, 0}, {RING_SIZE, RING_SIZE});
  back->raycastTarget = false;
  Image* fill = UiKit::AddImage(ring, "Fill", "Sprites/UI/ButtonRound_Orange", UiKit::CENTER, {0, 0},
                                {RING_SIZE, RING_SIZE});
  fill->type = Image::Type::FILLED;
  fill->fillMethod = ImageFill::Method::RADIAL_360;
  fill->fillOrigin = 2;  // from the top
  fill->fillClockwise = false;
  fill->raycastTarget = false;
  Text* seconds = UiKit::AddLabel(ring, "Text", "9", 80.0f, UiKit::CENTER, {0, 2}, {RING_SIZE, RING_SIZE * 0.7f});
  auto* clock = seconds->gameObject()->AddComponent<MyClock>();
  // The clock sits on the number's own object and is given the ring as well, so one component
  // drives both.
  clock->imgProgress = fill;

  BaseButton* no = frame.AddButton("BtnNo", "NO THANKS", "Grey");
  // A second refusal button for the free offer: Prepare shows this one beside "FREE", and the
  // first beside the gem and advert choices.
  BaseButton* no2 = frame.AddButton("BtnNo2", "NO THANKS", "Grey");
  // The "20" is only a starting label; Prepare writes the configured price over it.
  BaseButton* gem = DialogGameOver::AddIconButton(frame, "BtnReviveGem", "20", "Purple", "Sprites/UI/IconGem");
  BaseButton* rewarded = DialogGameOver::AddIconButton(frame, "BtnReviveRewarded", "REVIVE", "Green", "Sprites/UI/IconVideo");
  BaseButton* freeRevive = DialogGameOver::AddIconButton(frame, "BtnReviveFree", "FREE", "Green", "Sprites/UI/IconCheck");

  auto* view = frame.root->AddComponent<DialogRevive>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnNo = no;
  view->btnNo2 = no2;
  view->btnReviveGem = gem;
  view->btnReviveRewarded = rewarded;
  view->btnReviveFree = freeRevive;
  view->textReviveGem = gem->gameObject()->FindChild("Text")->GetComponent<Text>();
  view->clock = clock;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRevive", BuildDialogRevive);

// The count is stored between sessions and reads 0 before the first free revive.
int DialogRevive::GetFreeReviveUsed() { return SecurePrefs::GetInt(PREF_FREE_REVIVE_USE, 0); }

void DialogRevive::OnAwake() {
  if (btnReviveRewarded) btnReviveRewarded->onClick.AddListener([this] { OnRewarded(); });
  if (btnReviveGem) btnReviveGem->onClick.AddListener([this] { OnGem(); });
  if (btnReviveFree) btnReviveFree->onClick.AddListener([this] { OnFree(); });
  // Both refusal buttons do the same thing; only one of them is visible at a time.
  for (BaseButton* no : {btnNo, btnNo2}) {
    if (!no) continue;
    no->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_REVIVE, EUIId::DIALOG_REVIVE_BTN_NO);
      Finish(IDialogRevive::ACTION_NO);
    });
  }
}

// Resets what an earlier showing left behind. The old skip routine must be stopped, or it could
// enable the refusal buttons too early in this one.
void DialogRevive::Prepare() {
  finished = false;
  if (skipRoutine) StopRoutine(skipRoutine);
  skipRoutine = {};
  if (textReviveGem) textReviveGem->text = AppUtils::FormatNumber(GemRevive());
  if (clock) {
    // Stopped here and started in Init, so the full time and a full ring are shown until the
    // countdown begins.
    clock->Stop();
    clock->SetModeClock(false);
    clock->SetText(std::to_string(static_cast<int>(CountDownSeconds())));
    if (clock->imgProgress) clock->imgProgress->fillAmount = 1.0f;
  }
  // A free revive replaces the paid choices: the player sees either free and refuse, or advert,
  // gems and refuse.
  const bool free = data->freeRevive;
  if (btnReviveFree) btnReviveFree->gameObject()->SetActive(free);
  if (btnNo2) btnNo2->gameObject()->SetActive(free);
  if (btnReviveRewarded) btnReviveRewarded->gameObject()->SetActive(!free);
  if (btnReviveGem) btnReviveGem->gameObject()->SetActive(!free);
  if (btnNo) btnNo->gameObject()->SetActive(!free);
  // Skipping waits a moment, so a player still pressing the pedals does not decline by accident.
  for (BaseButton* no : {btnNo, btnNo2})
    if (no) no->SetEnable(false);
  // The row is arranged last, once the visible buttons are settled.
  if (btnNo) DialogFrame::LayoutButtons(btnNo->gameObject()->parent());
}

void DialogRevive::Init() {
  const float total = CountDownSeconds();
  if (clock) {
    // The handle lets the callback find out whether the dialog still exists before using it.
    Handle<DialogRevive> self(this);
    // Letting the time run out counts as a refusal.
    clock->RunDown(total, [self] { if (self) self->Finish(IDialogRevive::ACTION_NO); }, true);
    // The first frame would read one more than the whole seconds given.
    clock->SetText(std::to_string(static_cast<int>(total)));
  }
  skipRoutine = StartRoutine(EnableSkipLater(EnableSkipSeconds()));
}

Routine DialogRevive::EnableSkipLater(float seconds) {
  co_await WaitForSeconds(seconds);
  for (BaseButton* no : {btnNo, btnNo2})
    if (no) no->SetEnable(true);
}

// The press is logged even when the dialog has already finished; only the revive itself is
// guarded.
void DialogRevive::OnRewarded() {
  CSLogUIEvent::Send(EViewId::DIALOG_REVIVE, EUIId::DIALOG_REVIVE_BTN_REVIVE_REWARDED);
  if (finished) return;
  // Holds the countdown during the advert, which could otherwise end in a refusal while the player
  // is watching.
  HoldClock();
  Handle<DialogRevive> self(this);
  AttributionManager::ShowRewarded();
  AdsManager::ShowRewarded(
      [self] {
        // Completion is passed on even if the dialog has gone in the meantime; only the revive
        // needs it to exist.
        AttributionManager::CompleteRewarded();
        if (self) self->Finish(IDialogRevive::ACTION_REVIVE);
      },
      [self] {
        // No reward was earned, so the choice is open again with the time that was left.
        if (self) self->ResumeClock();
      },
      WHERE_REWARDED);
}

void DialogRevive::OnGem() {
  CSLogUIEvent::Send(EViewId::DIALOG_REVIVE, EUIId::DIALOG_REVIVE_BTN_REVIVE_GEM);
  // Checked before the price is taken, so a press after the end cannot spend gems.
  if (finished) return;
  const int64_t price = GemRevive();
  GameData* profile = GameData::DATA.get();
  // A missing profile is treated like too few gems and leads to the shop prompt.
  if (!profile || !profile->EnoughGem(price)) {
    // The countdown waits while the player looks at the shop.
    HoldClock();
    Handle<DialogRevive> self(this);
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM, [self] {
      if (self) self->ResumeClock();
    }).Show();
    return;
  }
  // The gems are taken before the revive is reported. The spending is labelled with mode and
  // level, for example "Mode_CUP_Level_3".
  profile->UpdateGem(-price, "Revive", "Mode_" + ModeName(Common::mode) + "_Level_" + std::to_string(Common::currentLevel),
                     true);
  Finish(IDialogRevive::ACTION_REVIVE);
}

void DialogRevive::OnFree() {
  CSLogUIEvent::Send(EViewId::DIALOG_REVIVE, EUIId::DIALOG_REVIVE_BTN_REVIVE_FREE);
  if (finished) return;
  // Counted only past the finished check, so one showing uses up at most one free revive.
  SecurePrefs::SetInt(PREF_FREE_REVIVE_USE, GetFreeReviveUsed() + 1);
  Finish(IDialogRevive::ACTION_REVIVE);
}

// Stops the clock without resetting the time left, which ResumeClock relies on.
void DialogRevive::HoldClock() {
  if (clock) clock->Stop();
}

void DialogRevive::ResumeClock() {
  // Carries on from the seconds left; the finish action is still set.
  if (clock && !finished && clock->GetRemainTime() > 0.0f) clock->running = true;
}

// The single way out. The flag is set before anything else, so a late advert callback, a second
// press or the clock cannot report another action.
void DialogRevive::Finish(int action) {
  if (finished) return;
  finished = true;
  HoldClock();
  // Stops the pending routine so that it does not enable the refusal buttons while the dialog is
  // closing.
  if (skipRoutine) StopRoutine(skipRoutine);
  skipRoutine = {};
  ReportAndClose(action);
}
