/*
 * Plays the opening of a chest and shows what it held. Prepare resets the state and starts
 * PlayChest, a timed routine that ends in Reveal, where the record's amounts become a row of
 * reward tiles and the buttons grow in. From there the player either claims, which sends the
 * tiles' rewards flying and closes the dialog, or watches an advert to double the coins. The
 * buttons stay hidden until the reveal.
 */
#include "screens/dialogs/DialogOpenBox.h"

#include <string>

#include "platform/Resources.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/RewardFlights.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 CHEST_SIZE{200, 180};
// The skeleton's root is the bottom of the box, about 130 file units below its top.
constexpr float CHEST_UNIT_SCALE = 1.25f;
constexpr Vector2 CHEST_CLOSED_POS{0, -80};
constexpr Vector2 CHEST_OPEN_POS{0, 30};
constexpr float TILE_SCALE = 0.78f;
constexpr float TILE_SPACING = 120.0f;

GameObject* BuildDialogOpenBox(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogOpenBox::TYPE_NAME, "CHEST", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  GameObject* chest = UiKit::AddElement(body, "Skeleton", UiKit::CENTER, CHEST_CLOSED_POS, CHEST_SIZE);
  auto* animation = chest->AddComponent<SkeletonAnimation>();
  animation->unitScale = CHEST_UNIT_SCALE;
  animation->SetSkeleton(DialogOpenBox::SKELETON);
  GameObject* items = UiKit::AddElement(body, "Items", UiKit::CENTER, {0, -62}, {680, 130});
  BaseButton* ok = frame.AddButton("BtnOK", "CLAIM", "Green");
  BaseButton* x2 = DialogGameOver::AddIconButton(frame, "BtnX2Coin", "x2 COINS", "Orange", "Sprites/UI/IconVideo");
  auto* view = frame.root->AddComponent<DialogOpenBox>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnOK = ok;
  view->btnX2Coin = x2;
  view->itemParent = items;
  view->skeleton = chest;
  view->chest = animation;
  return frame.root;
}

}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogOpenBox", BuildDialogOpenBox);

// A cheap chest and any unlisted value both end in "Cheap", so the skeleton is given one of three
// skin names.
std::string DialogOpenBox::SkinName(ChestType type) {
  switch (type) {
    case ChestType::SILVER: return "Silver";
    case ChestType::GOLDEN: return "Golden";
    case ChestType::CHEAP: break;
  }
  return "Cheap";
}

void DialogOpenBox::OnAwake() {
  if (btnOK) btnOK->onClick.AddListener([this] { OnClaim(); });
  if (btnX2Coin)
    btnX2Coin->onClick.AddListener([this] {
      WatchForDouble(data->bonusCoin, EViewId::DIALOG_OPEN_BOX, EUIId::DIALOG_OPEN_BOX_BTN_X2_COIN, WHERE_X2,
                     "DialogOpenBox_X2Coin");
    });
}

// Puts the chest back to closed, idle and scaled to nothing. Tweens are killed first, because a
// rise or shrink still running from an earlier chest would overwrite the position and scale set
// here.
void DialogOpenBox::ResetChest() {
  Tweens::Kill(skeleton);
  RectTransform::Of(skeleton)->SetAnchoredPosition(CHEST_CLOSED_POS);
  skeleton->transform().localScale = {0, 0, 1};
  chest->SetSkin(skin);
  chest->ClearTracks();
  chest->SetAnimation(0, "Idle", true);
}

// The order matters: the old routine is stopped before the chest is reset, so that it cannot
// reveal into the new showing, and the skin is chosen before ResetChest applies it. The tile
// pointers are dropped along with the children they point to.
void DialogOpenBox::Prepare() {
  UiKit::ClearChildren(itemParent);
  tiles.clear();
  itemCoin = nullptr;
  currentCoin = 0;
  skin = SkinName(data->type);
  StopAllRoutines();
  ResetChest();
  // Doubling is offered only when the record allows it and there are coins to double; a chest with
  // boosters alone has no such button.
  ShowX2Offer(data->acceptX2Coin && data->coin > 0);
  if (btnOK) DialogFrame::LayoutButtons(btnOK->gameObject()->parent());
  HideButtons();
  StartRoutine(PlayChest());
}

void DialogOpenBox::Init() { HideButtons(); }

// Runs the showing on a fixed timeline: grow in, wait, open, then reveal. Prepare stops it through
// StopAllRoutines before starting another.
Routine DialogOpenBox::PlayChest() {
  // Appear: drops in and settles, then waits closed.
  Tweens::Scale(&skeleton->transform(), {1, 1, 1}, 0.45f)->SetEase(Ease::OUT_BACK).SetLink(skeleton);
  co_await WaitForSeconds(OPEN_AT);
  // Open: the lid bursts up; the open chest then glows on.
  chest->SetAnimation(0, "Open", false);
  // Queued behind "Open" on the same track, so the looping glow takes over when the lid animation
  // ends.
  chest->AddAnimation(0, "OpenIdle", true, 0);
  // OPEN_AT has already passed, so only the remainder is waited for: 2.5 - 2.0 = 0.5 seconds.
  co_await WaitForSeconds(REVEAL_AT - OPEN_AT);
  // The open chest rises and shrinks to make room for what it held.
  Tweens::Scale(&skeleton->transform(), {0.72f, 0.72f, 1}, 0.5f)->SetEase(Ease::OUT_BACK).SetLink(skeleton);
  // Rises 110 units, from y -80 to 30. Reveal follows without waiting, so the tiles appear while
  // the chest is still moving.
  Tweens::LocalMove(&skeleton->transform(), {CHEST_OPEN_POS.x, CHEST_OPEN_POS.y, 0}, 0.5f)
      ->SetEase(Ease::OUT_QUAD)
      .SetLink(skeleton);
  Reveal();
}

void DialogOpenBox::Reveal() {
  UiSound::Play(static_cast<int>(ESound::BOX_OPEN));
  struct Part {
    int type;
    int64_t amount;
  };
  // The order here is the order of the tiles from left to right: coins first, then the boosters.
  const Part parts[] = {{IDialogGetReward::TYPE_COIN, data->coin},
                        {IDialogGetReward::TYPE_BOOSTER_SPEED, data->boosterSpeed},
                        {IDialogGetReward::TYPE_BOOSTER_JUMP, data->boosterJump},
                        {IDialogGetReward::TYPE_BOOSTER_FUEL, data->boosterFuel}};
  for (const Part& part : parts) {
    // An empty part gets no tile, and so leaves no gap in the row.
    if (part.amount <= 0) continue;
    ItemGetReward* tile = ItemGetReward::Create(itemParent);
    tile->Set(part.type, AppUtils::FormatNumber(part.amount));
    tile->gameObject()->transform().localScale = {TILE_SCALE, TILE_SCALE, 1};
    // The coin tile and its amount are kept apart from the others; without coins they stay null
    // and 0, as Prepare left them.
    if (part.type == IDialogGetReward::TYPE_COIN) {
      itemCoin = tile;
      currentCoin = part.amount;
    }
    tiles.push_back(tile);
  }
  const float n = static_cast<float>(tiles.size());
  for (size_t k = 0; k < tiles.size(); ++k) {
    // Centres the row around x 0: three tiles stand at -120, 0 and 120, two at -60 and 60.
    RectTransform::Of(tiles[k]->gameObject())->SetAnchoredPosition({(static_cast<float>(k) - (n - 1) / 2) * TILE_SPACING, 0});
    tiles[k]->Show(0.1f * static_cast<float>(k));
  }
  GrowButtons(0.0f);
}

void DialogOpenBox::OnClaim() {
  // Nothing is logged, flown or reported unless the claim is granted.
  if (!TakeClaim()) return;
  CSLogUIEvent::Send(EViewId::DIALOG_OPEN_BOX, EUIId::DIALOG_OPEN_BOX_BTN_CLAIM);
  RewardFlights::ToHomeCounters(tiles);
  // Closes first, then reports: the caller may open the next chest at once.
  std::shared_ptr<IDialogOpenBox> record = data;
  // The local shared pointer keeps the record alive for the report, even if closing lets go of the
  // dialog's own reference.
  Close();
  if (record) record->Report(IDialogOpenBox::ACTION_CLOSE);
}
