/*
 * Offers gems for watching an advert and pays them out. Prepare() shows the amount, OnOk()
 * requests the advert and closes the dialog at once, and OnRewarded() later credits the profile
 * and opens the reward dialog. The payout therefore depends only on global state, not on the view.
 */
#include "screens/dialogs/DialogConfirmHomeReward.h"

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"

namespace {
GameObject* BuildDialogConfirmHomeReward(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogConfirmHomeReward::TYPE_NAME, "FREE GEMS", DialogFrame::PANEL_SMALL);
  GameObject* body = frame.AddBody();
  auto* view = frame.root->AddComponent<DialogConfirmHomeReward>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  UiKit::AddBodyText(body, "Message", "Watch a short video and get", 28, UiKit::CENTER, {0, 58}, {500, 40});
  Image* gem = UiKit::AddImage(body, "IconGem", "Sprites/UI/IconGem", UiKit::CENTER, {-60, -14}, {84, 84});
  gem->preserveAspect = true;
  gem->raycastTarget = false;
  view->textGem = UiKit::AddLabel(body, "TextGem", "0", 56, UiKit::CENTER, {40, -14}, {160, 70});
  view->btnCancel = frame.AddButton("BtnCancel", "NO THANKS", "Grey");
  view->btnOK = DialogGameOver::AddIconButton(frame, "BtnOK", "WATCH", "Green", "Sprites/UI/IconVideo");
  return frame.root;
}

// Read both for the caption and again at payout, so the amount credited is the one configured at
// that later moment. Without a config it is 0, which OnRewarded() treats as nothing to give.
int64_t Gems() { return GameConfig::CONFIG ? GameConfig::CONFIG->gemHomeRewarded : 0; }
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogConfirmHomeReward", BuildDialogConfirmHomeReward);

void DialogConfirmHomeReward::OnAwake() {
  if (btnCancel) btnCancel->onClick.AddListener([this] { Close(); });
  if (btnOK) btnOK->onClick.AddListener([this] { OnOk(); });
}

void DialogConfirmHomeReward::Prepare() {
  if (textGem) textGem->text = AppUtils::FormatNumber(Gems());
}

void DialogConfirmHomeReward::OnOk() {
  // The callbacks capture nothing, because Close() below may destroy this view before the advert
  // ends. Using a member in them would reach into a dead object.
  AdsManager::ShowRewarded([] { OnRewarded(); }, [] {}, WHERE_ADVERT);
  AttributionManager::ShowRewarded();
  Close();
}

void DialogConfirmHomeReward::OnRewarded() {
  const int64_t gems = Gems();
  // With no amount or no loaded profile, nothing is credited and no reward dialog opens.
  if (gems <= 0 || !GameData::DATA) return;
  // With the event, so that the home screen's counter shows the new gems at once.
  GameData::DATA->UpdateGem(gems, REASON_GEM, std::nullopt, true);
  // Shown after the credit, so the gems are already in the profile when the player sees them.
  IDialogGetReward().AddItem(IDialogGetReward::TYPE_GEM, gems).Show();
  AttributionManager::CompleteRewarded();
}
