#include "screens/dialogs/DialogOpenBox.h"

#include <string>

#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/widgets/UiKit.h"

namespace {
constexpr Vector2 CHEST_SIZE{200, 189};  // the chest picture's proportions (180 x 170)
constexpr Vector2 CHEST_CLOSED_POS{0, -10};
constexpr Vector2 CHEST_OPEN_POS{0, 78};
constexpr float TILE_SCALE = 0.78f;
constexpr float TILE_SPACING = 120.0f;

GameObject* BuildDialogOpenBox(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogOpenBox::TYPE_NAME, "CHEST", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  GameObject* chest = UiKit::AddElement(body, "Skeleton", UiKit::CENTER, CHEST_CLOSED_POS, CHEST_SIZE);
  Image* glow = UiKit::AddImage(chest, "Glow", "Sprites/UI/Glow", UiKit::CENTER, {0, 10}, {340, 340});
  glow->raycastTarget = false;
  Image* picture = UiKit::AddImage(chest, "Chest", "Sprites/Items/Chest_0", UiKit::CENTER, {0, 0}, CHEST_SIZE);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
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
  view->chest = picture;
  view->glow = glow;
  return frame.root;
}

std::string ChestSprite(ChestType type, bool open) {
  return "Sprites/Items/Chest_" + std::to_string(static_cast<int>(type)) + (open ? "_Open" : "");
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogOpenBox", BuildDialogOpenBox);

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

void DialogOpenBox::ResetChest() {
  Tweens::Kill(skeleton);
  Tweens::Kill(chest->gameObject());
  Tweens::Kill(glow->gameObject());
  RectTransform::Of(skeleton)->SetAnchoredPosition(CHEST_CLOSED_POS);
  skeleton->transform().localScale = {0, 0, 1};
  chest->gameObject()->transform().localRotation = 0;
  chest->sprite = ChestSprite(data->type, false);
  glow->gameObject()->SetActive(false);
}

void DialogOpenBox::Prepare() {
  UiKit::ClearChildren(itemParent);
  tiles.clear();
  itemCoin = nullptr;
  currentCoin = 0;
  skin = SkinName(data->type);
  StopAllRoutines();
  ResetChest();
  ShowX2Offer(data->acceptX2Coin && data->coin > 0);
  if (btnOK) DialogFrame::LayoutButtons(btnOK->gameObject()->parent());
  HideButtons();
  StartRoutine(PlayChest());
}

void DialogOpenBox::Init() { HideButtons(); }

Routine DialogOpenBox::PlayChest() {
  // Appear: drops in and settles.
  Tweens::Scale(&skeleton->transform(), {1.15f, 1.15f, 1}, 0.45f)->SetEase(Ease::OUT_BACK).SetLink(skeleton);
  co_await WaitForSeconds(OPEN_AT);
  // Open: a shake that grows, then the lid flies up.
  Transform* body = &chest->gameObject()->transform();
  for (int i = 0; i < 5; ++i) {
    const float angle = (i % 2 == 0 ? 1.0f : -1.0f) * (3.0f + 2.0f * i);
    Tweens::Rotate(body, angle, 0.08f)->SetEase(Ease::IN_OUT_SINE).SetLink(chest->gameObject());
    co_await WaitForSeconds((REVEAL_AT - OPEN_AT) / 5);
  }
  Tweens::Rotate(body, 0, 0.05f)->SetLink(chest->gameObject());
  chest->sprite = ChestSprite(data->type, true);
  skeleton->transform().localScale = {1.3f, 1.3f, 1};
  Tweens::Scale(&skeleton->transform(), {0.8f, 0.8f, 1}, 0.5f)->SetEase(Ease::OUT_BACK).SetLink(skeleton);
  Tweens::LocalMove(&skeleton->transform(), {CHEST_OPEN_POS.x, CHEST_OPEN_POS.y, 0}, 0.5f)
      ->SetEase(Ease::OUT_QUAD)
      .SetLink(skeleton);
  Reveal();
  co_await WaitForSeconds(IDLE_AT - REVEAL_AT);
  // OpenIdle: the light behind the open chest turns and breathes.
  glow->gameObject()->SetActive(true);
  glow->gameObject()->transform().localScale = {0.9f, 0.9f, 1};
  Tweens::Rotate(&glow->gameObject()->transform(), -360, 8.0f)
      ->SetEase(Ease::LINEAR)
      .SetLoops(-1)
      .SetLink(glow->gameObject());
  Tweens::Scale(&glow->gameObject()->transform(), {1.05f, 1.05f, 1}, 1.2f)
      ->SetEase(Ease::IN_OUT_SINE)
      .SetLoops(-1, LoopType::YOYO)
      .SetLink(glow->gameObject());
}

void DialogOpenBox::Reveal() {
  UiSound::Play(static_cast<int>(ESound::BOX_OPEN));
  struct Part {
    int type;
    int64_t amount;
  };
  const Part parts[] = {{IDialogGetReward::TYPE_COIN, data->coin},
                        {IDialogGetReward::TYPE_BOOSTER_SPEED, data->boosterSpeed},
                        {IDialogGetReward::TYPE_BOOSTER_JUMP, data->boosterJump},
                        {IDialogGetReward::TYPE_BOOSTER_FUEL, data->boosterFuel}};
  for (const Part& part : parts) {
    if (part.amount <= 0) continue;
    ItemGetReward* tile = ItemGetReward::Create(itemParent);
    tile->Set(part.type, AppUtils::FormatNumber(part.amount));
    tile->gameObject()->transform().localScale = {TILE_SCALE, TILE_SCALE, 1};
    if (part.type == IDialogGetReward::TYPE_COIN) {
      itemCoin = tile;
      currentCoin = part.amount;
    }
    tiles.push_back(tile);
  }
  const float n = static_cast<float>(tiles.size());
  for (size_t k = 0; k < tiles.size(); ++k) {
    RectTransform::Of(tiles[k]->gameObject())->SetAnchoredPosition({(static_cast<float>(k) - (n - 1) / 2) * TILE_SPACING, 0});
    tiles[k]->Show(0.1f * static_cast<float>(k));
  }
  GrowButtons(0.0f);
}

void DialogOpenBox::OnClaim() {
  if (!TakeClaim()) return;
  CSLogUIEvent::Send(EViewId::DIALOG_OPEN_BOX, EUIId::DIALOG_OPEN_BOX_BTN_CLAIM);
  // Closes first, then reports: the caller may open the next chest at once.
  std::shared_ptr<IDialogOpenBox> record = data;
  Close();
  if (record) record->Report(IDialogOpenBox::ACTION_CLOSE);
}
