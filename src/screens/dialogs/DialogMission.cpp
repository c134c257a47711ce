/*
 * Builds the mission list with three rows, redraws them on each Prepare, and closes on the button
 * or a key. The button and the keys all go through Finish, which reports only once per showing.
 */
#include "screens/dialogs/DialogMission.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/ItemMission.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 PANEL{820, 560};

GameObject* BuildDialogMission(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogMission::TYPE_NAME, "MISSIONS", PANEL);
  auto* view = frame.root->AddComponent<DialogMission>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  for (int slot = 0; slot < 3; ++slot)
    view->items[slot] = ItemMission::Create(
        frame.content, slot,
        {0, -12.0f - static_cast<float>(slot) * (ItemMission::SIZE.y + 12) - ItemMission::SIZE.y / 2});
  view->btnClose = frame.AddCloseButton();
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogMission", BuildDialogMission);

void DialogMission::OnAwake() {
  if (btnClose) btnClose->onClick.AddListener([this] { Finish(); });
}

void DialogMission::Prepare() {
  // Must be cleared here, or a dialog shown again could no longer be closed.
  finished = false;
  for (ItemMission* item : items)
    if (item) item->Draw();
}

void DialogMission::Update() {
  // Menu is tested as held, so it can be true for many frames in a row; the finished flag absorbs
  // the repeats.
  if (Input::GetKeyDown(KeyCode::ESCAPE) || Input::GetKey(KeyCode::MENU)) Finish();
}

void DialogMission::Finish() {
  if (finished) return;
  // Set before reporting, so a call back into Finish during the close does nothing.
  finished = true;
  ReportAndClose(IDialogMission::ACTION_CLOSE);
}
