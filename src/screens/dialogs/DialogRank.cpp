#include "screens/dialogs/DialogRank.h"

#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogEditName.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogEditName.h"
#include "screens/maps/ViewRank.h"
#include "screens/widgets/BaseButton.h"

namespace {
GameObject* BuildDialogRank(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogRank::TYPE_NAME, "RANKING", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  // No button row: the filters and both lists share the whole panel.
  RectTransform::Of(body)->SetOffsetMin({20, 12});
  auto* view = frame.root->AddComponent<DialogRank>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnClose = frame.AddCloseButton();
  view->viewRank = ViewRank::Build(body, true);
  view->viewRank->titleCup = frame.title->gameObject();
  view->viewRank->titleAdventure = frame.AddTitle("TitleAdventure", "ADVENTURE RANKING");
  frame.title->text = "CUP RANKING";
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogRank", BuildDialogRank);

void DialogRank::OnAwake() {
  if (btnClose) btnClose->onClick.AddListener([this] { ReportAndClose(IDialogRank::ACTION_CLOSE); });
}

// The board is filled before the opening effect so the dialog never opens on the last rows.
void DialogRank::Prepare() {
  if (viewRank) viewRank->Open(data->currentType, data->currentArea);
}

void DialogRank::Init() {
  if (SecurePrefs::GetInt(GameData::PREF_EDITTED_NAME, 0) == 0) StartRoutine(AskName());
}

Routine DialogRank::AskName() {
  co_await WaitForSecondsRealtime(EDIT_NAME_DELAY);
  Handle<DialogRank> self(this);
  IDialogEditName([self](int action) {
    if (self && self->viewRank && action == IDialogEditName::ACTION_OK) self->viewRank->Fetch();
  }).Show();
  // The smaller prompt sits lower than usual, so its ribbon comes below the ranking's instead
  // of over it.
  if (DialogEditName::IsAwake())
    if (GameObject* panel = DialogEditName::Instance()->dialog.Get()) {
      RectTransform* rt = RectTransform::Of(panel);
      rt->SetAnchoredPosition(rt->AnchoredPosition() + Vector2{0, -NAME_PROMPT_DROP});
    }
}
