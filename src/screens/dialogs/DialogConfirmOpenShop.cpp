/*
 * Tells the player that coins or gems have run out and offers the shop. The builder makes one
 * message panel per currency, and Prepare shows the one matching data->type. Either button gives
 * the single answer guarded by answered, and both paths run the caller's closeShopAction: at once
 * on a refusal, or when the shop reports back on an acceptance.
 */
#include "screens/dialogs/DialogConfirmOpenShop.h"

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogShop.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
GameObject* AddMessage(GameObject* body, const std::string& name, const std::string& icon, const std::string& text) {
  GameObject* panel = UiKit::AddStretched(body, name);
  UiKit::AddImage(panel, "Icon", icon, {0.5f, 1}, {0, -52}, {80, 80})->raycastTarget = false;
  UiKit::AddBodyText(panel, "Text", text, 32, {0.5f, 0}, {0, 50}, {520, 90});
  return panel;
}

// The item slots are indexed by the TYPE constants, and Prepare compares the same indexes with
// data->type, so the two must stay within 0 and 1.
GameObject* BuildDialogConfirmOpenShop(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogConfirmOpenShop::TYPE_NAME, "SHOP", DialogFrame::PANEL_SMALL);
  GameObject* body = frame.AddBody();
  auto* view = frame.root->AddComponent<DialogConfirmOpenShop>();
  view->items[IDialogConfirmOpenShop::TYPE_COIN] =
      AddMessage(body, "NotEnoughCoin", "Sprites/UI/IconCoin", "Not enough coins!\nGet more in the shop?");
  view->items[IDialogConfirmOpenShop::TYPE_GEM] =
      AddMessage(body, "NotEnoughGem", "Sprites/UI/IconGem", "Not enough gems!\nSee the shop?");
  view->btnCancel = frame.AddButton("BtnCancel", "NO THANKS", "Grey");
  view->btnOK = frame.AddButton("BtnOK", "SHOP", "Green");
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogConfirmOpenShop", BuildDialogConfirmOpenShop);

void DialogConfirmOpenShop::OnAwake() {
  btnOK->onClick.AddListener([this] { OpenShop(); });
  btnCancel->onClick.AddListener([this] { Decline(); });
}

void DialogConfirmOpenShop::Prepare() {
  answered = false;
  for (int t = 0; t < 2; ++t) items[t]->SetActive(t == data->type);
}

// The callback is copied before Close(), so the shop's lambda owns it and needs nothing from this
// dialog. A type other than gems opens the coin tab.
void DialogConfirmOpenShop::OpenShop() {
  if (answered) return;
  answered = true;
  std::function<void()> after = data->closeShopAction;
  const int tab = data->type == IDialogConfirmOpenShop::TYPE_GEM ? IDialogShop::TAB_GEM : IDialogShop::TAB_COIN;
  Close();
  IDialogShop([after](int) {
    if (after) after();
  }).SetTab(tab).Show();
}

// Declining the shop is the close the caller waits for.
void DialogConfirmOpenShop::Decline() {
  // The flag is shared with OpenShop, so pressing both buttons still runs closeShopAction once.
  if (answered) return;
  answered = true;
  std::shared_ptr<IDialogConfirmOpenShop> record = data;
  Close();
  if (record && record->closeShopAction) record->closeShopAction();
}
