/*
 * Lets the player change the profile name. Prepare fills the field with the stored name, and OnOK
 * reads it back, checks it with IsValidName and writes it to GameData before reporting ACTION_OK.
 * An invalid name brings up a notice and leaves the dialog open with the text untouched.
 */
#include "screens/dialogs/DialogEditName.h"

#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogNotify.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 FIELD{520, 76};

GameObject* BuildDialogEditName(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogEditName::TYPE_NAME, "YOUR NAME", DialogFrame::PANEL_SMALL);
  GameObject* body = frame.AddBody();
  UiKit::AddBodyText(body, "Hint", "Letters, digits and spaces, 6 to 20 characters", 22, {0.5f, 1}, {0, -24},
                     {520, 32});
  Image* back = UiKit::AddSliced(body, "InputName", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, -6}, FIELD);
  back->color = Color::FromRgb(0xffffff);
  Text* text = UiKit::AddBodyText(back->gameObject(), "Text", "", 34, UiKit::CENTER, {0, 0}, {FIELD.x - 30, FIELD.y - 10});
  text->wrap = false;
  Text* placeholder = UiKit::AddBodyText(back->gameObject(), "Placeholder", "Type your name", 30, UiKit::CENTER, {0, 0},
                                         {FIELD.x - 30, FIELD.y - 10});
  placeholder->color = Color{0.17f, 0.17f, 0.23f, 0.4f};
  auto* field = back->gameObject()->AddComponent<InputField>();
  field->textComponent = text;
  field->placeholder = placeholder;
  // Looser than the 20 characters IsValidName allows, so a name of 21 to 24 can be typed and is
  // then refused on OK.
  field->characterLimit = 24;
  field->caretColor = UiKit::INK;
  auto* view = frame.root->AddComponent<DialogEditName>();
  view->textName = field;
  view->btnClose = frame.AddButton("BtnClose", "CANCEL", "Grey");
  view->btnOK = frame.AddButton("BtnOK", "OK", "Green");
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogEditName", BuildDialogEditName);

// Size is counted in bytes, which equals characters for a name that passes, since bytes outside
// ASCII are refused. "Rider 7" passes with 7; "Bob_123" fails on the underscore and "Ana" on its
// length.
bool DialogEditName::IsValidName(const std::string& name) {
  if (name.size() < 6 || name.size() > 20) return false;
  for (unsigned char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    if (!letter && !digit && !space) return false;
  }
  return true;
}

void DialogEditName::OnAwake() {
  btnOK->onClick.AddListener([this] { OnOK(); });
  btnClose->onClick.AddListener([this] { ReportAndClose(IDialogEditName::ACTION_CLOSE); });
}

void DialogEditName::Prepare() {
  const GameData* profile = GameData::DATA.get();
  // Filled without notifying, so loading the stored name does not count as an edit.
  textName->SetTextWithoutNotify(profile ? profile->name : "");
}

void DialogEditName::OnOK() {
  // A press while the dialog is already closing must not save or report a second time.
  if (closing) return;
  const std::string name = textName->GetText();
  if (!IsValidName(name)) {
    IDialogNotify(TEXT_INVALID).Show();
    return;
  }
  GameData* profile = GameData::DATA.get();
  // An unchanged name skips the update but still reports ACTION_OK, as does a missing profile.
  if (profile && name != profile->name) profile->UpdateName(name);
  ReportAndClose(IDialogEditName::ACTION_OK);
}
