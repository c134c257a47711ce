/*
 * Shows one adventure map with its level requirement and gem price, and sells it. Prepare and
 * Unlock each look the map up in the configuration from the level in the record, so no price is
 * cached between them. Unlock makes all its checks before it takes gems, then opens the map and
 * closes the dialog.
 */
#include "screens/dialogs/DialogUnlockMap.h"

#include <string>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/LevelAdventureData.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
GameObject* BuildDialogUnlockMap(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogUnlockMap::TYPE_NAME, "UNLOCK MAP");
  GameObject* body = frame.AddBody();
  auto* view = frame.root->AddComponent<DialogUnlockMap>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  // The picture and the texts start empty; Prepare fills them for the map being offered.
  view->imgMap = UiKit::AddImage(body, "ImgMap", "", UiKit::CENTER, {0, 62}, {320, 160});
  view->imgMap->raycastTarget = false;
  Image* lock = UiKit::AddImage(view->imgMap->gameObject(), "IconLock", "Sprites/UI/IconLock", UiKit::CENTER, {0, 0},
                                {72, 72});
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  view->textName = UiKit::AddLabel(body, "TextName", "", 36, UiKit::CENTER, {0, -44}, {560, 46});
  view->textLevelRequired = UiKit::AddBodyText(body, "TextLevelRequired", "", 26, UiKit::CENTER, {0, -92}, {560, 36});
  view->btnClose = frame.AddButton("BtnClose", "LATER", "Grey");
  view->btnUnlock = frame.AddButton("BtnUnlock", "", "Green");
  GameObject* price = view->btnUnlock->gameObject();
  Image* gem = UiKit::AddImage(price, "IconGem", "Sprites/UI/IconGem", {0, 0.5f}, {50, 4}, {48, 48});
  gem->preserveAspect = true;
  gem->raycastTarget = false;
  // The button's own label serves as the price text. It is moved 20 to the right below to make
  // room for the gem icon.
  view->textGem = price->FindChild("Text")->GetComponent<Text>();
  RectTransform* label = RectTransform::Of(price->FindChild("Text"));
  label->SetAnchoredPosition(label->AnchoredPosition() + Vector2{20, 0});
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogUnlockMap", BuildDialogUnlockMap);

// Without a record the level is 0.
int DialogUnlockMap::Level() const { return data ? static_cast<int>(data->mapId) : 0; }

void DialogUnlockMap::OnAwake() {
  if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
  if (btnUnlock) btnUnlock->onClick.AddListener([this] { Unlock(); });
}

void DialogUnlockMap::Prepare() {
  // Cleared for each showing, otherwise a view used again after a purchase would refuse the next
  // one.
  unlocked = false;
  const int level = Level();
  const LevelAdventureItemConfig* map =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level) : nullptr;
  if (imgMap) imgMap->sprite = "Sprites/MapIcons/MapRow" + std::to_string(level);
  // The picture is already set by now; with no configuration for the level the texts stay as they
  // were.
  if (!map) return;
  if (textName) textName->text = AppUtils::UpperCase(map->name);
  if (textLevelRequired) textLevelRequired->text = "Complete Level " + std::to_string(map->levelCupToUnlock) + " To Unlock";
  if (textGem) textGem->text = AppUtils::FormatNumber(map->gemUnlock);
}

bool DialogUnlockMap::Unlock() {
  const int level = Level();
  const LevelAdventureItemConfig* map =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level) : nullptr;
  GameData* profile = GameData::DATA.get();
  // False covers more than too few gems: a repeated press, missing data and a map already bought
  // also end without a charge.
  if (unlocked || !map || !profile || !LevelAdventureData::DATA) return false;
  if (LevelAdventureData::DATA->IsUnlockLevelByGem(level)) {  // already bought: nothing to charge
    Close();
    return false;
  }
  // Having exactly the price is enough. The dialog stays open behind the shop prompt, so the
  // player can try again.
  if (profile->gem < map->gemUnlock) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM).Show();
    return false;
  }
  // Set before the gems are taken, so another call made during the steps below stops at the check
  // above.
  unlocked = true;
  // The price is passed as a negative change: 50 gems become -50. A free map skips the update and
  // is simply opened.
  if (map->gemUnlock > 0) profile->UpdateGem(-map->gemUnlock, WHERE_UNLOCK, "Level_" + std::to_string(level), true);
  LevelAdventureData::DATA->UnlockMap(level, true, true);
  Close();
  return true;
}
