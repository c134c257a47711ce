/*
 * Asks the player for a rating and passes the choice on. Both buttons lead to Rate, which accepts
 * one press, records the stars, opens the store page for five of them and logs which button was
 * used. The dialog then closes itself after a short wait.
 */
#include "screens/dialogs/DialogRate.h"

#include "data/RemoteConfig.h"
#include "modes/RatePrompt.h"
#include "online/CSLogUIEvent.h"
#include "platform/Browser.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
GameObject* BuildDialogRate(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogRate::TYPE_NAME, "ENJOYING DUNE HOP?", DialogFrame::PANEL_MEDIUM);
  GameObject* body = frame.AddBody();
  // Five stars, 96 units apart and centred: x runs from -192 to 192.
  for (int i = 0; i < 5; ++i)
    UiKit::AddImage(body, "Star" + std::to_string(i), "Sprites/UI/IconStar", {0.5f, 1},
                    {static_cast<float>(i - 2) * 96.0f, -70}, {86, 86})
        ->raycastTarget = false;
  UiKit::AddBodyText(body, "Message", "Tell us how we are doing!\nA five-star rating helps us a lot.", 28, {0.5f, 0},
                     {0, 60}, {600, 90});
  auto* view = frame.root->AddComponent<DialogRate>();
  view->btnRate1To4 = frame.AddButton("BtnRate1To4", "LATER", "Grey");
  view->btnRate5 = DialogGameOver::AddIconButton(frame, "BtnRate5", "RATE 5", "Green", "Sprites/UI/IconStar");
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRate", BuildDialogRate);

void DialogRate::OnAwake() {
  btnRate5->onClick.AddListener([this] { Rate(5); });
  // One value, 4, stands for the whole range below five, so choosing "LATER" is recorded as a
  // rating too.
  btnRate1To4->onClick.AddListener([this] { Rate(4); });
}

// Rate switches both buttons off and nothing else turns them on again, so a dialog shown a second
// time depends on this.
void DialogRate::Prepare() {
  btnRate5->SetEnable(true);
  btnRate1To4->SetEnable(true);
}

void DialogRate::Rate(int stars) {
  if (!btnRate5->isEnable) return;  // the first press counts
  // Both are disabled before anything else happens, so no second choice can be made during the
  // wait before closing.
  btnRate5->SetEnable(false);
  btnRate1To4->SetEnable(false);
  RatePrompt::Rate(stars);
  if (stars == 5) {
    Browser::OpenUrl(RemoteConfig::CONFIG ? RemoteConfig::CONFIG->storeUrl : "");
    CSLogUIEvent::Send(EViewId::DIALOG_RATE, EUIId::DIALOG_RATE_BTN_RATE_5);
  } else {
    CSLogUIEvent::Send(EViewId::DIALOG_RATE, EUIId::DIALOG_RATE_BTN_RATE_1_TO_4);
  }
  StartRoutine(CloseLater());
}

Routine DialogRate::CloseLater() {
  // The dialog stays up for one second after the choice, with its buttons disabled.
  co_await WaitForSeconds(1.0f);
  ReportAndClose(IDialogRate::ACTION_CLOSE);
}
