/*
 * Builds the pause dialog and maps its buttons to resume, exit and restart actions, which close
 * it. The music button is the exception: it flips the setting in SoundManager and redraws itself
 * while the dialog stays open. ShowMusic does that drawing for both Prepare and the click, with
 * SoundManager as the only holder of the state.
 */
#include "screens/dialogs/DialogGamePause.h"

#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/widgets/UiKit.h"
#include "sound/SoundManager.h"

namespace {
GameObject* BuildDialogGamePause(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogGamePause::TYPE_NAME, "PAUSED", DialogFrame::PANEL_MEDIUM);
  GameObject* body = frame.AddBody();
  Text* message = UiKit::AddBodyText(body, "Message", "Take a breath. The track will wait.", 30.0f, {0.5f, 1.0f},
                                     {0, -40}, {580, 56});
  message->bold = true;
  BaseButton* music = DialogGameOver::AddIconButton(body, "BtnMusic", "MUSIC ON", "Blue", "Sprites/UI/IconMusic",
                                                    {0.5f, 0.5f}, {0, -30}, {300, 96});
  // Kept so that ShowMusic can rewrite the caption; the "MUSIC ON" given to the builder is only a
  // starting text that Prepare replaces.
  Text* musicLabel = music->gameObject()->FindChild("Text")->GetComponent<Text>();

  BaseButton* exit = DialogGameOver::AddIconButton(frame, "BtnExit", "EXIT", "Red", "Sprites/UI/IconHome");
  BaseButton* restart = DialogGameOver::AddIconButton(frame, "BtnRestart", "RESTART", "Orange", "Sprites/UI/IconRestart");
  BaseButton* resume = DialogGameOver::AddIconButton(frame, "BtnResume", "RESUME", "Green", "Sprites/UI/IconPlay");
  BaseButton* close = frame.AddCloseButton("BtnClose");

  auto* view = frame.root->AddComponent<DialogGamePause>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnResume = resume;
  view->btnExit = exit;
  view->btnRestart = restart;
  view->btnMusic = music;
  view->btnClose = close;
  view->textMusic = musicLabel;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogGamePause", BuildDialogGamePause);

void DialogGamePause::OnAwake() {
  if (btnResume)
    btnResume->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_PAUSE, EUIId::DIALOG_DIALOG_DIALOG_GAME_PAUSE_RESUME);
      ReportAndClose(IDialogGamePause::ACTION_RESUME);
    });
  // Closing with the corner button counts as resuming, but unlike the Resume button it logs no
  // event.
  if (btnClose) btnClose->onClick.AddListener([this] { ReportAndClose(IDialogGamePause::ACTION_RESUME); });
  if (btnExit)
    btnExit->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_PAUSE, EUIId::DIALOG_DIALOG_DIALOG_GAME_PAUSE_EXIT);
      ReportAndClose(IDialogGamePause::ACTION_EXIT);
    });
  if (btnRestart)
    btnRestart->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::DIALOG_GAME_PAUSE, EUIId::DIALOG_DIALOG_DIALOG_GAME_PAUSE_RESTART);
      ReportAndClose(IDialogGamePause::ACTION_RESTART);
    });
  if (btnMusic)
    btnMusic->onClick.AddListener([this] {
      // The setting changes first, because ShowMusic reads it back from SoundManager.
      SoundManager::SetOnMusic(!SoundManager::IsOnMusic());
      ShowMusic();
    });
}

void DialogGamePause::Prepare() { ShowMusic(); }

void DialogGamePause::ShowMusic() {
  // No copy of the state is kept here, so the caption can't drift from the real setting.
  const bool on = SoundManager::IsOnMusic();
  if (textMusic) textMusic->text = on ? "MUSIC ON" : "MUSIC OFF";
  // Dimmed while off, but still pressable.
  if (btnMusic) {
    btnMusic->SetEnable(true);
    // Alpha is written after SetEnable so that this value is the last one set: 1.0 with music on,
    // 0.6 with it off.
    if (auto* picture = btnMusic->GetComponent<Image>()) picture->color.a = on ? 1.0f : 0.6f;
  }
}
