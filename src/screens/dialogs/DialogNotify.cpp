/*
 * Builds the general notice template and connects it to its record. The builder creates the
 * message and both buttons; OnAwake turns a press into the matching action, and Prepare sets the
 * text and decides whether Cancel is shown.
 */
#include "screens/dialogs/DialogNotify.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"

namespace {
GameObject* BuildDialogNotify(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogNotify::TYPE_NAME, "NOTICE", DialogFrame::PANEL_SMALL);
  Text* message = frame.AddMessage("", 34.0f);
  BaseButton* cancel = frame.AddButton("BtnCancel", "CANCEL", "Grey");
  BaseButton* ok = frame.AddButton("BtnOK", "OK", "Green");
  auto* view = frame.root->AddComponent<DialogNotify>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->text = message;
  view->btnOK = ok;
  view->btnCancel = cancel;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogNotify", BuildDialogNotify);

void DialogNotify::OnAwake() {
  if (btnOK) btnOK->onClick.AddListener([this] { ReportAndClose(IDialogNotify::ACTION_OK); });
  if (btnCancel) btnCancel->onClick.AddListener([this] { ReportAndClose(IDialogNotify::ACTION_CANCEL); });
}

void DialogNotify::Prepare() {
  if (text) text->text = data->content;
  if (btnCancel) {
    // In notify mode only OK remains. Visibility is set both ways, so Cancel comes back when a
    // later record needs it.
    btnCancel->gameObject()->SetActive(!data->modNotify);
    // Runs after the visibility change, so that the row is arranged for the buttons now showing.
    DialogFrame::LayoutButtons(btnCancel->gameObject()->parent());
  }
}
