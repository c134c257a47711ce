/*
 * Builds and runs one upgrade row of the garage: level, next price, and a bottom strip whose
 * buttons take turns. Create lays out the parts, OnAwake attaches the presses, and Init fills the
 * row from a car entry and its configuration. CheckShowButtonUpgrade then chooses between the paid
 * button, the advert button and the first-upgrade hint, and runs again every second while the
 * routine lives. A paid press changes the profile directly; the advert and info buttons only open
 * the details dialog.
 */
#include "screens/garage/ItemCarUpgrade.h"

#include <string>

#include "core/AppUtils.h"
#include "data/CarConfig.h"
#include "data/GameData.h"
#include "data/ItemCarData.h"
#include "data/RemoteConfig.h"
#include "modes/LevelData.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/IDialogUpgradeCar.h"
#include "screens/garage/GarageKit.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"

namespace {
// Waits before it checks, so the first pass comes a second after the start; Init makes the
// immediate check itself. This picks up changes that come without an Init, such as an advert
// becoming available.
Routine CheckEverySecond(ItemCarUpgrade* row) {
  while (true) {
    co_await WaitForSeconds(1.0f);
    row->CheckShowButtonUpgrade();
  }
}


BaseButton* AddArrow(GameObject* parent, const std::string& name, bool up, Vector2 position) {
  BaseButton* arrow = UiKit::AddRoundButton(parent, name, "Sprites/UI/IconArrow", "Blue", UiKit::CENTER, position,
                                            {52, 52});
  // The arrow picture points right.
  if (GameObject* icon = arrow->gameObject()->GetChild(0)) icon->transform().localRotation = up ? 90.0f : -90.0f;
  return arrow;
}
}  // namespace

const char* ItemCarUpgrade::Title(CarUpgradeType type) {
  switch (type) {
    case CarUpgradeType::ENGINE: return "ENGINE";
    case CarUpgradeType::SUSPENSION: return "SUSPENSION";
    case CarUpgradeType::TIRE: return "TIRE";
    case CarUpgradeType::FUEL: return "FUEL";
    default: return "";
  }
}

// A type without its own case gets the fuel icon here, whereas Title gives it an empty text.
const char* ItemCarUpgrade::IconSprite(CarUpgradeType type) {
  switch (type) {
    case CarUpgradeType::ENGINE: return "Sprites/UI/IconEngine";
    case CarUpgradeType::SUSPENSION: return "Sprites/UI/IconSuspension";
    case CarUpgradeType::TIRE: return "Sprites/UI/IconTire";
    default: return "Sprites/UI/IconFuel";
  }
}

ItemCarUpgrade* ItemCarUpgrade::Create(GameObject* parent, CarUpgradeType type, Vector2 position) {
  Image* card = GarageKit::AddCard(parent, std::string("ItemCarUpgrade") + CarUpgradeTypeName(type), UiKit::CENTER,
                                   position, {WIDTH, HEIGHT});
  GameObject* root = card->gameObject();
  Image* icon = UiKit::AddImage(root, "Icon", IconSprite(type), {0, 1}, {48, -44}, {68, 68});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Text* title = UiKit::AddLabel(root, "Title", Title(type), 24, {0, 1}, {140, -30}, {116, 30});
  title->alignment = TextAnchor::MIDDLE_LEFT;
  title->outline = false;
  title->color = UiKit::INK;
  // Replaces the 140 given above, so the title stands at the same x as the value below it.
  RectTransform::Of(title->gameObject())->SetAnchoredPosition({144, -30});
  Text* value = UiKit::AddLabel(root, "TextValue", "", 30, {0, 1}, {144, -62}, {116, 34});
  value->alignment = TextAnchor::MIDDLE_LEFT;
  BaseButton* info = UiKit::AddRoundButton(root, "BtnInfo", "Sprites/UI/IconInfo", "Yellow", {1, 1}, {-10, -10},
                                           {48, 48});

  // Raced level with its arrows.
  // "LV n" on one plate between the arrows, clear of the value above it.
  UiKit::AddSliced(root, "LevelPlate", "Sprites/UI/PanelInner", 24, 0.5f, UiKit::CENTER, {0, 2}, {104, 42})
      ->raycastTarget = false;
  BaseButton* down = AddArrow(root, "BtnDown", false, {-76, 2});
  BaseButton* up = AddArrow(root, "BtnUp", true, {76, 2});
  Text* lv = UiKit::AddLabel(root, "LabelLevel", "LV", 20, UiKit::CENTER, {-22, 2}, {40, 26});
  lv->alignment = TextAnchor::MIDDLE_RIGHT;
  Text* level = UiKit::AddLabel(root, "TextUpgradeSelected", "1", 30, UiKit::CENTER, {28, 3}, {48, 36});
  level->alignment = TextAnchor::MIDDLE_LEFT;

  // Upgrade buttons share the bottom strip.
  const Vector2 strip{0, -70};
  const Vector2 buttonSize{196, 64};
  Image* face = UiKit::AddImage(root, "BtnUpgrade", SPRITE_AFFORDABLE, UiKit::CENTER, strip, buttonSize);
  face->type = Image::Type::SLICED;
  face->border = {48, 48, 48, 48};
  face->borderScale = 0.55f;
  Text* price = GarageKit::AddPrice(face->gameObject(), "Price", GarageKit::ICON_COIN, 26, UiKit::CENTER, {0, 3},
                                    {170, 40});
  GameObject* fade = UiKit::AddImage(face->gameObject(), "FadeDisable", "", UiKit::CENTER, {0, 0}, buttonSize)->gameObject();
  fade->GetComponent<Image>()->color = Color::FromRgb(0xffffff, 0.0f);
  fade->GetComponent<Image>()->raycastTarget = false;
  auto* upgrade = face->gameObject()->AddComponent<BaseButton>();
  BaseButton* rewarded = UiKit::AddPillButton(root, "BtnUpgradeRewarded", "FREE", "Purple", UiKit::CENTER, strip,
                                              buttonSize);
  Image* video = UiKit::AddImage(rewarded->gameObject(), "Video", "Sprites/UI/IconVideo", {0, 0.5f}, {30, 3}, {42, 42});
  video->preserveAspect = true;
  video->raycastTarget = false;
  // Only a picture with a label: it has no BaseButton, so a fully upgraded part offers nothing to
  // press.
  GameObject* max = UiKit::AddSliced(root, "BtnMax", "Sprites/UI/ButtonPill_Yellow", 48, 0.55f, UiKit::CENTER, strip,
                                     buttonSize)->gameObject();
  UiKit::AddLabel(max, "Text", "MAX", 30, UiKit::CENTER, {0, 3}, {160, 40});
  Image* ring = UiKit::AddImage(root, "CircleTouch", "Sprites/UI/CircleTouch", UiKit::CENTER, strip, {120, 120});
  // The ring lies over the upgrade button and must not take the press meant for it.
  ring->raycastTarget = false;
  ring->preserveAspect = true;

  // OnAwake skips null buttons, so a button has to be assigned before it runs to get its listener.
  auto* row = root->AddComponent<ItemCarUpgrade>();
  row->upgradeType = type;
  row->btnUp = up;
  row->btnDown = down;
  row->btnMax = max;
  row->btnUpgrade = upgrade;
  row->btnUpgradeImage = face;
  row->btnUpgradeRewarded = rewarded;
  row->btnInfo = info;
  row->textPriceCoin = price;
  row->textUpgradeSelected = level;
  row->textValue = value;
  row->fadeDisableBtnUpgrade = fade;
  row->circleTouch = ring->gameObject();
  // Hidden until CheckShowButtonUpgrade finds that the hint applies.
  ring->gameObject()->SetActive(false);
  return row;
}

void ItemCarUpgrade::OnAwake() {
  if (btnUpgrade)
    btnUpgrade->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::ITEM_CAR_UPGRADE, EUIId::ITEM_CAR_UPGRADE_UPGRADE);
      OnUpgradeClick();
      HideHint();
    });
  // The press starts no advert here; it leads to the details dialog, just as the info button does.
  if (btnUpgradeRewarded)
    btnUpgradeRewarded->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::ITEM_CAR_UPGRADE, EUIId::ITEM_CAR_UPGRADE_REWARDED);
      OpenDetails();
      HideHint();
    });
  if (btnInfo)
    btnInfo->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::ITEM_CAR_UPGRADE, EUIId::ITEM_CAR_UPGRADE_INFO);
      OpenDetails();
      HideHint();
    });
  // The arrows only change the selected level in the profile. The number on the row is written in
  // Init, so it follows at the next Init.
  if (btnUp)
    btnUp->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::ITEM_CAR_UPGRADE, EUIId::ITEM_CAR_UPGRADE_UP);
      if (itemCarData && GameData::DATA) GameData::DATA->carData.ArrowUpUpgradeSelected(itemCarData->carId, upgradeType);
    });
  if (btnDown)
    btnDown->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::ITEM_CAR_UPGRADE, EUIId::ITEM_CAR_UPGRADE_DOWN);
      if (itemCarData && GameData::DATA) GameData::DATA->carData.ArrowDownUpgradeSelected(itemCarData->carId, upgradeType);
    });
  // Pulses without end: half a second up to 1.25 times the size and half a second back. Showing or
  // hiding the ring is left to the checks.
  if (circleTouch)
    Tweens::Scale(&circleTouch->transform(), {1.25f, 1.25f, 1}, 0.5f)
        ->SetLoops(-1, LoopType::YOYO)
        .SetEase(Ease::IN_OUT_SINE);
}

void ItemCarUpgrade::OnEnable() { StartRoutine(CheckEverySecond(this)); }

// Bought is the level paid for, Selected the level raced with and Top the highest one in the
// configuration. Each reads 0 while its source is null.
int ItemCarUpgrade::Bought() const { return itemCarData ? itemCarData->GetUpgrade(upgradeType) : 0; }
int ItemCarUpgrade::Selected() const { return itemCarData ? itemCarData->GetSelectedUpgrade(upgradeType) : 0; }
int ItemCarUpgrade::Top() const { return carConfig ? carConfig->GetMaxUpgrade(upgradeType) : 0; }

// Safe to call again with fresh data; data and configuration are borrowed. The three fields are
// stored first because the level helpers and the button check below read them.
void ItemCarUpgrade::Init(ItemCarData* data, const CarConfig* config, bool offerAdvert) {
  itemCarData = data;
  carConfig = config;
  showUpgradeAble = offerAdvert;
  const int bought = Bought(), selected = Selected(), top = Top();
  if (textValue && carConfig) textValue->text = AppUtils::FormatNumber(static_cast<int64_t>(carConfig->GetCurrentUpgradeValue(upgradeType)));
  // Tells a car raced at its top level from one merely bought up to it. With top 10, bought 10 and
  // selected 8, only the up arrow shows; once 10 is selected, MAX replaces it.
  GarageKit::SetShown(btnMax, selected == top);
  // The row only leads back up to the bought level; stepping down is done in the details dialog.
  GarageKit::SetShown(btnUp, selected < bought);
  GarageKit::SetShown(btnDown, false);
  CheckShowButtonUpgrade();
  // Levels are stored from 0 and shown from 1, so an untouched part reads "1".
  if (textUpgradeSelected) textUpgradeSelected->text = std::to_string(selected + 1);
  // The price is for the level after the bought one, not after the selected one: with 2 bought it
  // is the price of level 3. OnUpgradeClick asks in the same way, so the sum shown is the sum
  // charged.
  const int64_t price = carConfig ? carConfig->GetPriceCoin(upgradeType, bought + 1) : 0;
  if (textPriceCoin) textPriceCoin->text = AppUtils::FormatNumber(price);
  const bool affordable = GameData::DATA && GameData::DATA->EnoughCoin(price);
  // Being short of coins only changes the look; the button can still be pressed and then opens the
  // details.
  GarageKit::SetShown(fadeDisableBtnUpgrade, !affordable);
  if (btnUpgradeImage) btnUpgradeImage->sprite = affordable ? SPRITE_AFFORDABLE : SPRITE_NOT_AFFORDABLE;
}

void ItemCarUpgrade::CheckShowButtonUpgrade() {
  const int bought = Bought(), selected = Selected(), top = Top();
  // Upgrading is offered only when racing at the bought level. With 4 bought and 2 selected, the
  // player first has to step back up to 4.
  const bool upgradeable = bought < top && bought == selected;
  GarageKit::SetShown(btnUpgrade, upgradeable);
  const int lastLevelUnlock = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  const int selectedCar = GameData::DATA ? GameData::DATA->carData.selectedCarId : 0;
  // The hint is for the very first engine upgrade, with car 0 selected and level 2 the last one
  // unlocked. Missing level data counts as 1, so no hint appears then.
  if (upgradeable && bought == 0 && selectedCar == 0 && upgradeType == CarUpgradeType::ENGINE && lastLevelUnlock == 2) {
    GarageKit::SetShown(circleTouch, true);
    showCircleTouch = true;
    // The free button would cover the same strip, so it is hidden and the ring points at the paid
    // one. Returning here keeps the advert logic below from bringing it back.
    GarageKit::SetShown(btnUpgradeRewarded, false);
    return;
  }
  GarageKit::SetShown(circleTouch, false);
  const int maxFree = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->maxUpgradeToFreeUpgradeCar : 0;
  // The limit includes its own value: with a limit of 3, parts at bought level 0 to 3 qualify and
  // 4 does not. Without a configuration the limit is 0, which leaves only untouched parts. The
  // advert service is asked last, when all else holds.
  const bool rewarded = upgradeable && showUpgradeAble && maxFree >= bought && AdsManager::CheckCanShowVideoReward();
  GarageKit::SetShown(btnUpgradeRewarded, rewarded);
  // Both buttons sit in the same place, so the free one replaces the paid one.
  if (rewarded) GarageKit::SetShown(btnUpgrade, false);
}

void ItemCarUpgrade::OnUpgradeClick() {
  if (!itemCarData || !carConfig || !GameData::DATA) return;
  const int bought = Bought();
  // Asked again at the press, because the button's state may date from an earlier check.
  if (bought >= Top()) return;
  const int64_t price = carConfig->GetPriceCoin(upgradeType, bought + 1);
  // Too few coins lead to the details dialog, and the frame's purchase is not used up.
  if (!GameData::DATA->EnoughCoin(price)) {
    OpenDetails();
    return;
  }
  // Claimed only after every check has passed and right before the money goes. A second press in
  // the same frame stops here, so one level is paid for once.
  if (!GarageKit::TryBeginPurchase()) return;
  GameData::DATA->UpdateCoin(-price, "UpgradeCar_Item", std::string("UpgradeType_") + CarUpgradeTypeName(upgradeType),
                             true, true, true);
  // Raises the profile's level by the car's id; the row itself is not redrawn here.
  GameData::DATA->carData.UpgradeCar(itemCarData->carId, upgradeType);
}

void ItemCarUpgrade::OpenDetails() {
  // The dialog is about a configuration's upgrade, so without one nothing opens.
  if (!carConfig) return;
  IDialogUpgradeCar(itemCarData, carConfig, upgradeType).Show();
}

// Called after a press has been handled; the next check shows the ring again if its conditions
// still hold.
void ItemCarUpgrade::HideHint() {
  GarageKit::SetShown(circleTouch, false);
  showCircleTouch = false;
}
