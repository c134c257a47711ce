/*
 * Builds the chest dialog and runs its ways out. The template function creates the controls once,
 * OnAwake() wires the buttons, and Prepare() refills everything from the record's box type on each
 * showing. From then on either the countdown ends and ShowTimeUp() swaps the buttons, or the
 * player pays with gems, watches an advert or gives up. The outcome reaches the caller as an
 * action code through ReportAndClose(); this code doesn't change the box data itself. The busy
 * flag keeps a second choice from starting while an advert or question is pending.
 */
#include "screens/dialogs/DialogBoxInfo.h"

#include <string>

#include "core/AppUtils.h"
#include "data/BoxConfig.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/MyClock.h"
#include "modes/BoxData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/dialogs/IDialogNotify.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"

namespace {
constexpr Vector2 CHIP_SIZE{150, 48};

GameObject* BuildDialogBoxInfo(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogBoxInfo::TYPE_NAME, "CHEST", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  Image* chest = UiKit::AddImage(body, "Chest", "Sprites/Items/Chest_1", {0, 0.5f}, {130, 10}, {200, 189});
  chest->preserveAspect = true;
  chest->raycastTarget = false;
  UiKit::AddBodyText(body, "Inside", "Inside:", 26, {0.62f, 1}, {0, -22}, {360, 36});
  GameObject* contents = UiKit::AddElement(body, "Contents", {0.62f, 1}, {0, -78}, {380, CHIP_SIZE.y});
  auto* view = frame.root->AddComponent<DialogBoxInfo>();
  view->viewCoin = IconAmount::Create(contents, "ViewCoin", "Sprites/UI/IconCoin", "0", 30, UiKit::CENTER, {0, 0}, CHIP_SIZE);
  view->viewGem = IconAmount::Create(contents, "ViewGem", "Sprites/UI/IconGem", "0", 30, UiKit::CENTER, {0, 0}, CHIP_SIZE);
  view->viewBoosterSpeed = IconAmount::Create(contents, "ViewBoosterSpeed", "Sprites/UI/IconBoosterSpeed", "0", 30,
                                                UiKit::CENTER, {0, 0}, {100, CHIP_SIZE.y});
  view->viewBoosterJump = IconAmount::Create(contents, "ViewBoosterJump", "Sprites/UI/IconBoosterJump", "0", 30,
                                               UiKit::CENTER, {0, 0}, {100, CHIP_SIZE.y});
  view->viewBoosterFuel = IconAmount::Create(contents, "ViewBoosterFuel", "Sprites/UI/IconBoosterFuel", "0", 30,
                                               UiKit::CENTER, {0, 0}, {100, CHIP_SIZE.y});
  GameObject* timer = UiKit::AddElement(body, "ViewTimer", {0.62f, 0}, {0, 56}, {380, 80});
  UiKit::AddBodyText(timer, "Label", "Opens in", 24, {0.5f, 1}, {0, -12}, {300, 30});
  Text* clockText = UiKit::AddLabel(timer, "Clock", "", 44, {0.5f, 0}, {0, 24}, {300, 50});
  auto* clock = clockText->gameObject()->AddComponent<MyClock>();

  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnClose = frame.AddCloseButton();
  view->btnSkip = frame.AddButton("BtnSkip", "SKIP", "Grey");
  view->btnOpenByRewarded =
      DialogGameOver::AddIconButton(frame, "BtnOpenByRewarded", "OPEN", "Green", "Sprites/UI/IconVideo");
  view->btnOpenByGem = DialogGameOver::AddIconButton(frame, "BtnOpenByGem", "5", "Purple", "Sprites/UI/IconGem");
  view->btnOpen = frame.AddButton("BtnOpen", "OPEN", "Green");
  // The price is written into the button's own caption, which is looked up by the child name
  // "Text". Renaming that child would leave nothing here to fetch the component from. The "5"
  // passed above is replaced in Prepare().
  view->textGemOpen = view->btnOpenByGem->gameObject()->FindChild("Text")->GetComponent<Text>();
  view->viewTimer = timer;
  view->myClock = clock;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogBoxInfo", BuildDialogBoxInfo);

// The buttons are used without null checks, so the template function must have set all five before
// this runs.
void DialogBoxInfo::OnAwake() {
  btnClose->onClick.AddListener([this] { ReportAndClose(IDialogBoxInfo::ACTION_CLOSE); });
  // Reports the same code as the close button, so the callback can't tell the two apart.
  btnOpen->onClick.AddListener([this] { ReportAndClose(IDialogBoxInfo::ACTION_CLOSE); });
  btnOpenByGem->onClick.AddListener([this] { OpenByGem(); });
  btnOpenByRewarded->onClick.AddListener([this] { OpenByRewarded(); });
  btnSkip->onClick.AddListener([this] { Skip(); });
}

void DialogBoxInfo::Prepare() {
  // The view is reused when the dialog is shown again while open, so a flag left by the earlier
  // showing must not block the buttons.
  busy = false;
  boxConfig = GameConfig::CONFIG ? GameConfig::CONFIG->GetBoxConfig(static_cast<int>(data->boxType)) : nullptr;
  boxItemData = BoxData::DATA ? BoxData::DATA->GetBoxItemData(static_cast<int>(data->boxType), true) : nullptr;
  // Everything below reads both pointers unchecked, as OpenByGem() does with boxConfig, so a
  // failed lookup has to end the showing here.
  if (!boxConfig || !boxItemData) {
    // data is this view's own copy of the record, so the caller's record keeps its flag.
    data->ignoreEffectClose = true;  // gone this frame, before anything shows
    Close();
    return;
  }
  // Visibility is set in full rather than assumed, because ShowTimeUp() may have swapped these
  // controls during an earlier showing of the same view.
  btnOpenByGem->gameObject()->SetActive(true);
  btnOpenByRewarded->gameObject()->SetActive(AdsManager::CheckCanShowVideoReward());
  btnSkip->gameObject()->SetActive(true);
  viewTimer->SetActive(true);
  btnOpen->gameObject()->SetActive(false);
  DialogFrame::LayoutButtons(btnOpen->gameObject()->parent());

  // A reused view may still be counting down for the previous record, so the clock is stopped
  // before it is set up again.
  myClock->Stop();
  myClock->SetModeClock(true);
  myClock->SetRemainTimeMode(true);
  // The countdown's callback holds a handle instead of this, and does nothing if the view has gone
  // by the time it fires.
  Handle<DialogBoxInfo> self(this);
  myClock->RunDown(static_cast<float>(boxItemData->RemainSeconds()), [self] {
    if (self) self->ShowTimeUp();
  }, true);

  viewCoin.root->SetActive(boxItemData->coinBonus > 0);
  viewGem.root->SetActive(false);
  viewBoosterSpeed.root->SetActive(boxItemData->boosterSpeed > 0);
  viewBoosterJump.root->SetActive(boxItemData->boosterJump > 0);
  viewBoosterFuel.root->SetActive(boxItemData->boosterFuel > 0);
  viewCoin.SetText(AppUtils::FormatNumber(boxItemData->coinBonus));
  viewBoosterSpeed.SetText("x" + std::to_string(boxItemData->boosterSpeed));
  viewBoosterJump.SetText("x" + std::to_string(boxItemData->boosterJump));
  viewBoosterFuel.SetText("x" + std::to_string(boxItemData->boosterFuel));
  textGemOpen->text = AppUtils::FormatNumber(static_cast<int64_t>(boxConfig->gemOpen));
  // Must follow the SetActive calls above, since only active chips are given a place.
  LayoutContents();
}

// The shown chips side by side, centred.
void DialogBoxInfo::LayoutContents() {
  std::vector<GameObject*> shown;
  for (const IconAmount* v : {&viewCoin, &viewGem, &viewBoosterSpeed, &viewBoosterJump, &viewBoosterFuel})
    if (v->root->activeSelf()) shown.push_back(v->root);
  // Each chip takes its width plus a gap of 10. For chips 150 and 100 wide the total is 270, so x
  // starts at -135; the first centre is at -60, x moves on to 25, and the second centre is at 75.
  float total = 0;
  for (GameObject* o : shown) total += RectTransform::Of(o)->sizeDelta.x + 10;
  float x = -total / 2;
  for (GameObject* o : shown) {
    const float w = RectTransform::Of(o)->sizeDelta.x;
    RectTransform::Of(o)->SetAnchoredPosition({x + w / 2, 0});
    x += w + 10;
  }
}

void DialogBoxInfo::ShowTimeUp() {
  btnOpen->gameObject()->SetActive(true);
  btnOpenByGem->gameObject()->SetActive(false);
  btnOpenByRewarded->gameObject()->SetActive(false);
  btnSkip->gameObject()->SetActive(false);
  viewTimer->SetActive(false);
  // The set of active buttons has just changed, so the row is laid out again.
  DialogFrame::LayoutButtons(btnOpen->gameObject()->parent());
}

void DialogBoxInfo::OpenByGem() {
  if (busy || closing) return;
  GameData* profile = GameData::DATA.get();
  // Too few gems, or no profile, leads to the shop question; nothing is spent and this dialog
  // stays open behind it.
  if (!profile || !profile->EnoughGem(boxConfig->gemOpen)) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM).Show();
    return;
  }
  // The gems are taken before the report, so the callback hears of a completed opening only once
  // it is paid for. The price is widened to 64 bits before it is negated.
  profile->UpdateGem(-static_cast<int64_t>(boxConfig->gemOpen), "OpenBoxByGem", std::nullopt, true);
  ReportAndClose(IDialogBoxInfo::ACTION_OPEN_COMPLETE);
}

void DialogBoxInfo::OpenByRewarded() {
  if (busy || closing || !AdsManager::CheckCanShowVideoReward()) return;
  // Set before the advert is requested, so that further taps on the gem, advert and skip buttons
  // are ignored until a callback answers.
  busy = true;
  Handle<DialogBoxInfo> self(this);
  AttributionManager::ShowRewarded();
  AdsManager::ShowRewarded(
      [self] {
        // The view may be gone when the advert ends; the report is then dropped, but the
        // attribution call below is still made.
        if (self) self->ReportAndClose(IDialogBoxInfo::ACTION_OPEN_COMPLETE);
        AttributionManager::CompleteRewarded();
      },
      [self] {
        // No reward was earned, so the dialog stays open and its buttons work again.
        if (self) self->busy = false;
      },
      WHERE_REWARDED);
}

void DialogBoxInfo::Skip() {
  if (busy || closing) return;
  busy = true;
  Handle<DialogBoxInfo> self(this);
  // The answer arrives later, through the notify dialog's callback. Anything but ACTION_OK just
  // releases the buttons and leaves this dialog as it was.
  IDialogNotify(SKIP_QUESTION, [self](int action) {
    if (!self) return;
    self->busy = false;
    if (action == IDialogNotify::ACTION_OK) self->ReportAndClose(IDialogBoxInfo::ACTION_SKIP);
  }).SetConfirmMode().Show();
}
