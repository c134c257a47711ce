/*
 * Runs the short wait before a daily cup race. Prepare resets the state and starts the spinner,
 * Init sends the request and starts a timer, and the close button, the timer or the server's reply
 * then decides which action is reported. Prepare has to come before Init, because it stops any
 * timer still pending. All outcomes leave through Finish, where the finished flag lets just the
 * first one through, while waiting holds the current timer.
 */
#include "screens/dialogs/DialogWaitingPlayer.h"

#include "core/Common.h"
#include "data/GameData.h"
#include "online/CSGetPlayingDataDailyCup.h"
#include "online/ConnectionManager.h"
#include "online/SCGetPlayingDataDailyCup.h"
#include "modes/DailyCupInfo.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr float SPIN_SECONDS = 1.2f;  // one turn

GameObject* BuildDialogWaitingPlayer(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogWaitingPlayer::TYPE_NAME, "DAILY CUP", DialogFrame::PANEL_SMALL);
  GameObject* body = frame.AddBody();
  Image* spinner = UiKit::AddImage(body, "Spinner", "Sprites/UI/IconRestart", {0.5f, 0.5f}, {0, 40}, {120, 120});
  spinner->preserveAspect = true;
  spinner->raycastTarget = false;
  Text* message = UiKit::AddBodyText(body, "Message", "Looking for rivals...", 32.0f, {0.5f, 0.0f}, {0, 34}, {520, 50});
  message->bold = true;
  BaseButton* close = frame.AddButton("BtnClose", "RACE NOW", "Green");

  auto* view = frame.root->AddComponent<DialogWaitingPlayer>();
  view->dialog = frame.panel;
  view->btnClose = close;
  view->spinner = spinner->gameObject();
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogWaitingPlayer", BuildDialogWaitingPlayer);

void DialogWaitingPlayer::OnAwake() {
  if (btnClose) btnClose->onClick.AddListener([this] { Finish(IDialogWaitingPlayer::ACTION_CLOSE); });
}

void DialogWaitingPlayer::OnDestroying() {
  if (spin) spin->Kill(false);
  spin.reset();
}

void DialogWaitingPlayer::Prepare() {
  finished = false;
  StopWaiting();
  if (btnClose) btnClose->gameObject()->SetActive(true);
  // The tween is kept between showings, so opening the dialog again does not start a second
  // rotation on top of the first.
  if (spinner && !spin) {
    spinner->transform().localRotation = 0.0f;
    spin = Tweens::Rotate(&spinner->transform(), -360.0f, SPIN_SECONDS);
    // Linear easing and a full turn make the loops join without a visible jump. Unscaled time
    // keeps the icon turning while game time is stopped.
    spin->SetEase(Ease::LINEAR).SetLoops(-1).SetUnscaled().SetLink(spinner);
  }
}

void DialogWaitingPlayer::Init() {
  if (btnClose) btnClose->gameObject()->SetActive(true);
  const bool online = SendPlayingDataRequest();
  // Both timeouts report ACTION_CLOSE; ACTION_LOAD_COMPLETE comes only after a successful reply.
  waiting = StartRoutine(ReportLater(IDialogWaitingPlayer::ACTION_CLOSE, online ? REPLY_SECONDS : NO_CONNECTION_SECONDS));
}

bool DialogWaitingPlayer::SendPlayingDataRequest() {
  const std::shared_ptr<DailyCupInfo> cup = Common::dailyCupInfo;
  if (!cup) return false;
  const std::string playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  // Sent before the connection is checked, so the request is handed over offline too; the check
  // only picks the shorter wait.
  ConnectionManager::SendMessage(CSGetPlayingDataDailyCup(playerId, cup->id, cup->mapVersion));
  if (ConnectionManager::connected) return true;
  Log::Info("DialogWaitingPlayer: no server connection for the runs of daily cup " + std::to_string(cup->id) +
            "; racing against the stored ones");
  return false;
}

void DialogWaitingPlayer::DeclareMessages(EventTable& messages) {
  BaseDialog::DeclareMessages(messages);
  messages.On(&DialogWaitingPlayer::OnGetPlayingDataDailyCup);
}

void DialogWaitingPlayer::OnGetPlayingDataDailyCup(const SCGetPlayingDataDailyCup& reply) {
  // A reply for another cup is dropped and the running timer carries on.
  if (!Common::dailyCupInfo || reply.cupId != Common::dailyCupInfo->id) return;
  if (reply.IsSuccess()) {
    OnPlayingDataReceived();
  } else if (!finished) {
    // The server has nothing for this cup (closed, map changed): no point waiting on.
    Log::Info("DialogWaitingPlayer: no runs for daily cup " + std::to_string(reply.cupId) + ": " + reply.msg);
    Finish(IDialogWaitingPlayer::ACTION_CLOSE);
  }
}

void DialogWaitingPlayer::OnPlayingDataReceived() {
  if (finished) return;
  // The timeout must go first: with a reply at 7.8 s it would fire at 8 s and report ACTION_CLOSE
  // before the load report due at 8.3 s.
  StopWaiting();
  if (btnClose) btnClose->gameObject()->SetActive(false);
  waiting = StartRoutine(ReportLater(IDialogWaitingPlayer::ACTION_LOAD_COMPLETE, LOADED_SECONDS));
}

Routine DialogWaitingPlayer::ReportLater(int action, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  // Cleared before Finish, which would otherwise stop the very routine it is being called from.
  waiting = {};
  Finish(action);
}

void DialogWaitingPlayer::StopWaiting() {
  if (waiting) StopRoutine(waiting);
  waiting = {};
}

void DialogWaitingPlayer::Finish(int action) {
  if (finished) return;
  // Set before reporting, so a call that leads back here returns at once.
  finished = true;
  if (waiting) StopWaiting();
  ReportAndClose(action);
}
