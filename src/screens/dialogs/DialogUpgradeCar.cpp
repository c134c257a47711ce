/*
 * Shows one upgradable part of a car, compares its bought level with the next, and sells that next
 * level for coins or for watched adverts. DisplayInfo is the one place that redraws, and it works
 * everything out afresh from the record, the car and the configuration. Prepare, the arrows, both
 * purchase routes and UpgradeCarEvent all end there. The click handlers repeat the checks
 * themselves instead of relying on which buttons were visible.
 */
#include "screens/dialogs/DialogUpgradeCar.h"

#include <memory>
#include <string>

#include "core/AppUtils.h"
#include "data/CarConfig.h"
#include "data/GameData.h"
#include "data/ItemCarData.h"
#include "data/RemoteConfig.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/DialogFrame.h"
#include "screens/dialogs/DialogGameOver.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ItemCarUpgrade.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"

namespace {
constexpr Color GAIN = Color::FromRgb(0x2d9d4f);

struct InfoRow {
  GameObject* row;
  Text *label, *current, *gain;
};

// The texts start empty; DisplayInfo fills them and hides the second row for parts with a single
// quantity.
InfoRow AddInfoRow(GameObject* parent, const std::string& name, float y) {
  Image* card = GarageKit::AddCard(parent, name, {0.5f, 1.0f}, {120, y}, {440, 70});
  card->raycastTarget = false;
  GameObject* row = card->gameObject();
  Text* label = UiKit::AddBodyText(row, "Label", "", 24, {0, 0.5f}, {100, 0}, {180, 40});
  label->bold = true;
  label->alignment = TextAnchor::MIDDLE_LEFT;
  Text* current = UiKit::AddLabel(row, "Current", "", 30, {0, 0.5f}, {270, 0}, {120, 44});
  Text* gain = UiKit::AddLabel(row, "Gain", "", 28, {1, 0.5f}, {-50, 0}, {90, 40});
  gain->color = GAIN;
  gain->outline = false;
  return {row, label, current, gain};
}

BaseButton* AddArrow(GameObject* parent, const std::string& name, bool up, Vector2 position) {
  BaseButton* arrow = UiKit::AddRoundButton(parent, name, "Sprites/UI/IconArrow", "Blue", {0, 1}, position, {60, 60});
  // One arrow picture serves both buttons, turned a quarter turn one way or the other. It is taken
  // to be the button's first child.
  if (GameObject* picture = arrow->gameObject()->GetChild(0)) picture->transform().localRotation = up ? 90.0f : -90.0f;
  return arrow;
}

// Holds plain numbers and pointers to string literals, so it stays valid after the upgrade entry
// it was read from is gone.
struct Lines {
  const char* label1;
  int value1;
  const char* label2;  // null: one line
  int value2;
};

// The quantities a part's entry shows, by type.
Lines LinesOf(CarUpgradeType type, const UpgradeBase& entry) {
  // The casts are unchecked: type must be the one the entry was fetched with, or the wrong class
  // is read. Fuel is handled by the default case, so a new part type needs its own case here.
  switch (type) {
    case CarUpgradeType::ENGINE: {
      const auto& e = static_cast<const UpgradeEngine&>(entry);
      return {"POWER", e.MotoPower(), "MAX SPEED", e.MaxSpeed()};
    }
    case CarUpgradeType::SUSPENSION: {
      const auto& e = static_cast<const UpgradeSuspension&>(entry);
      return {"DAMPING", e.Damping(), "FREQUENCY", e.Frequency()};
    }
    case CarUpgradeType::TIRE:
      return {"FRICTION", static_cast<const UpgradeTire&>(entry).Friction(), nullptr, 0};
    default:
      return {"FUEL", static_cast<const UpgradeFuel&>(entry).MaxFuel(), nullptr, 0};
  }
}

const char* DescriptionOf(CarUpgradeType type) {
  switch (type) {
    case CarUpgradeType::ENGINE: return "More speed and a faster, more powerful turbo.";
    case CarUpgradeType::SUSPENSION:
      return "Lower weight point and better shock absorption to improve stability at high speeds.";
    case CarUpgradeType::TIRE: return "Improved grip for better traction and power delivery to the ground.";
    default: return "Improved fuel allows the vehicle to drive a longer time without refuelling.";
  }
}

GameObject* BuildDialogUpgradeCar(GameObject* parent) {
  DialogFrame frame = DialogFrame::Create(parent, DialogUpgradeCar::TYPE_NAME, "UPGRADE", DialogFrame::PANEL_LARGE);
  GameObject* body = frame.AddBody();
  Image* iconCard = GarageKit::AddCard(body, "IconCard", {0, 1}, {130, -100}, {200, 170});
  iconCard->raycastTarget = false;
  Image* icon = UiKit::AddImage(iconCard->gameObject(), "Icon", "", UiKit::CENTER, {0, 6}, {120, 120});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Text* level = UiKit::AddLabel(body, "TextLevel", "Lv.1", 34, {0, 1}, {130, -224}, {110, 48});
  BaseButton* down = AddArrow(body, "BtnDown", false, {46, -224});
  BaseButton* up = AddArrow(body, "BtnUp", true, {214, -224});
  InfoRow info1 = AddInfoRow(body, "ViewInfo1", -54);
  InfoRow info2 = AddInfoRow(body, "ViewInfo2", -134);
  Text* des = UiKit::AddBodyText(body, "TextDes", "", 24, {0.5f, 1.0f}, {120, -214}, {440, 70});

  BaseButton* rewarded =
      DialogGameOver::AddIconButton(frame, "BtnUpgradeWatchRewarded", "UPGRADE", "Purple", "Sprites/UI/IconVideo");
  BaseButton* upgrade = DialogGameOver::AddIconButton(frame, "BtnUpgrade", "0", "Green", "Sprites/UI/IconCoin");
  Text* price = nullptr;
  // AddIconButton returns only the button, so its label is found by name. If there is none the
  // pointer stays null, which DisplayInfo allows for.
  for (const auto& child : upgrade->gameObject()->children())
    if (child->name == "Text") price = child->GetComponent<Text>();
  Text* numRewarded = nullptr;
  for (const auto& child : rewarded->gameObject()->children())
    if (child->name == "Text") numRewarded = child->GetComponent<Text>();
  // Fully transparent and closed to touches, so it does not block the button when shown. An
  // unaffordable upgrade can still be pressed, and that press leads to the shop prompt.
  GameObject* fade = UiKit::AddImage(upgrade->gameObject(), "FadeDisable", "", UiKit::CENTER, {0, 0}, {10, 10})->gameObject();
  fade->GetComponent<Image>()->color = Color::FromRgb(0xffffff, 0.0f);
  fade->GetComponent<Image>()->raycastTarget = false;
  BaseButton* close = frame.AddCloseButton();

  auto* view = frame.root->AddComponent<DialogUpgradeCar>();
  view->dialog = frame.panel;
  view->sound = UiSound::SHOW_DIALOG;
  view->btnClose = close;
  view->textTitle = frame.title;
  view->textLevel = level;
  view->viewInfo1 = info1.row;
  view->viewInfo2 = info2.row;
  view->textInfo1 = info1.label;
  view->textInfo2 = info2.label;
  view->textCurrentValue1 = info1.current;
  view->textCurrentValue2 = info2.current;
  view->textUpgradeValue1 = info1.gain;
  view->textUpgradeValue2 = info2.gain;
  view->textDes = des;
  view->textPriceCoin = price;
  view->icon = icon;
  view->textNumRewaded = numRewarded;
  view->btnUpgrade = upgrade;
  view->fadeDisableBtnUpgrade = fade;
  view->btnUpgradeWatchRewarded = rewarded;
  view->btnUp = up;
  view->btnDown = down;
  return frame.root;
}
}  // namespace

REGISTER_TEMPLATE("Dialogs/DialogUpgradeCar", BuildDialogUpgradeCar);

int64_t DialogUpgradeCar::AdvertsNeeded(int64_t price) {
  const int64_t perAdvert = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->maxCoinEachRewadedUpgradeCar : 0;
  if (perAdvert <= 0) return 1;  // a broken setting must not divide by zero
  // Whole division plus one: with 1000 coins per advert, a price of 400 needs 1 advert and 2500
  // needs 3. An exact multiple also gets the extra one, so 2000 needs 3.
  return price / perAdvert + 1;
}

// Gives -1 when the record carries no car.
int DialogUpgradeCar::CarId() const { return data && data->itemCarData ? data->itemCarData->carId : -1; }

void DialogUpgradeCar::OnAwake() {
  if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
  if (btnUpgrade) btnUpgrade->onClick.AddListener([this] { OnUpgradeClick(); });
  if (btnUpgradeWatchRewarded) btnUpgradeWatchRewarded->onClick.AddListener([this] { OnWatchRewardedClick(); });
  if (btnUp)
    btnUp->onClick.AddListener([this] {
      // Logged before the checks, so the press is recorded even when there is no car to change.
      CSLogUIEvent::Send(EViewId::ITEM_CAR_UPGRADE, EUIId::ITEM_CAR_UPGRADE_UP);
      if (!data || !data->itemCarData || !GameData::DATA) return;
      // The arrows change only which bought level is selected; no coins are involved. DisplayInfo
      // enables them just within the range 0 to bought.
      GameData::DATA->carData.ArrowUpUpgradeSelected(data->itemCarData->carId, data->upgradeType);
      DisplayInfo();
    });
  if (btnDown)
    btnDown->onClick.AddListener([this] {
      CSLogUIEvent::Send(EViewId::ITEM_CAR_UPGRADE, EUIId::ITEM_CAR_UPGRADE_DOWN);
      if (!data || !data->itemCarData || !GameData::DATA) return;
      GameData::DATA->carData.ArrowDownUpgradeSelected(data->itemCarData->carId, data->upgradeType);
      DisplayInfo();
    });
}

void DialogUpgradeCar::DeclareEvents(EventTable& events) {
  BaseDialog::DeclareEvents(events);
  events.On(&DialogUpgradeCar::OnUpgradeCarEvent);
}

void DialogUpgradeCar::OnUpgradeCarEvent(const UpgradeCarEvent& e) {
  // Events about other cars are ignored. For this car the redraw also covers upgrades made outside
  // this dialog.
  if (data && e.carId == CarId()) DisplayInfo();
}

void DialogUpgradeCar::Prepare() {
  if (textTitle) textTitle->text = ItemCarUpgrade::Title(data->upgradeType);
  DisplayInfo();
}

void DialogUpgradeCar::DisplayInfo() {
  if (!data || !data->carConfig) return;
  const CarConfig& config = *data->carConfig;
  const CarUpgradeType type = data->upgradeType;
  ItemCarData* car = data->itemCarData;
  // bought is the level reached and selected the level in use, which the arrows can set lower.
  // Both count from 0. The quantities and the price follow bought, while the level label and the
  // arrows follow selected.
  const int bought = car ? car->GetUpgrade(type) : 0;
  const int selected = car ? car->GetSelectedUpgrade(type) : 0;
  // The entries belong to this call and are freed when it returns. Both are null without a car,
  // and next is also null when the configuration has no further level.
  std::unique_ptr<UpgradeBase> current = car ? config.GetUpgrade(type, bought) : nullptr;
  std::unique_ptr<UpgradeBase> next = car ? config.GetUpgrade(type, bought + 1) : nullptr;

  if (current) {
    // Level 0 is shown as "Lv.1".
    if (textLevel) textLevel->text = "Lv." + std::to_string(selected + 1);
    const Lines now = LinesOf(type, *current);
    // With no next level the part is compared with itself, so the differences are 0 and the gain
    // texts are hidden.
    const Lines then = next ? LinesOf(type, *next) : now;
    GarageKit::SetShown(viewInfo2, now.label2 != nullptr);
    if (textInfo1) textInfo1->text = now.label1;
    if (textCurrentValue1) textCurrentValue1->text = AppUtils::FormatNumber(static_cast<int64_t>(now.value1));
    if (textUpgradeValue1) {
      // Shows the change and not the new value: going from 120 to 135 displays a gain of 15.
      textUpgradeValue1->text = AppUtils::FormatNumberSign(static_cast<int64_t>(then.value1 - now.value1));
      textUpgradeValue1->gameObject()->SetActive(then.value1 != now.value1);
    }
    if (now.label2) {
      if (textInfo2) textInfo2->text = now.label2;
      if (textCurrentValue2) textCurrentValue2->text = AppUtils::FormatNumber(static_cast<int64_t>(now.value2));
      if (textUpgradeValue2) {
        textUpgradeValue2->text = AppUtils::FormatNumberSign(static_cast<int64_t>(then.value2 - now.value2));
        textUpgradeValue2->gameObject()->SetActive(then.value2 != now.value2);
      }
    }
    if (textDes) textDes->text = DescriptionOf(type);
  }

  // Without a car, or with no level left to buy, both purchase buttons are hidden.
  if (current && next) {
    const int64_t price = next->PriceCoin();
    if (textPriceCoin) textPriceCoin->text = AppUtils::FormatNumber(price);
    // With no profile loaded the upgrade counts as unaffordable.
    const bool affordable = GameData::DATA && GameData::DATA->EnoughCoin(price);
    GarageKit::SetShown(fadeDisableBtnUpgrade, !affordable);
    // Only the button's face changes; it stays enabled so that OnUpgradeClick can offer the coin
    // shop.
    if (auto* face = btnUpgrade ? btnUpgrade->GetComponent<Image>() : nullptr)
      face->sprite = spriteBtnUpgrades[affordable ? 0 : 1];
    GarageKit::SetShown(btnUpgrade, true);
    // The highest upgrade number that adverts can pay for: with 3, the offer appears for upgrades
    // 1 to 3 and ends at 4. Without a remote configuration the limit is 0.
    const int maxFree = RemoteConfig::CONFIG ? RemoteConfig::CONFIG->maxUpgradeToFreeUpgradeCar : 0;
    // No advert to watch: the offer stays hidden rather than failing when pressed.
    const bool advert = next->upgrade <= maxFree && AdsManager::CheckCanShowVideoReward();
    GarageKit::SetShown(btnUpgradeWatchRewarded, advert);
    if (advert && textNumRewaded) {
      const int64_t needed = AdvertsNeeded(price);
      // car needs no check here, because next exists only when there is a car.
      const int64_t watched = car->numRewardedWatched;
      // Progress such as "1/3" appears only when more than one advert is needed; a single advert
      // just reads "UPGRADE".
      textNumRewaded->text =
          watched < needed && needed > 1 ? std::to_string(watched) + "/" + std::to_string(needed) : "UPGRADE";
    }
  } else {
    GarageKit::SetShown(btnUpgrade, false);
    GarageKit::SetShown(btnUpgradeWatchRewarded, false);
  }
  // Runs after both buttons have been shown or hidden, so the row is arranged for the ones that
  // remain.
  if (btnUpgrade) DialogFrame::LayoutButtons(btnUpgrade->gameObject()->parent());
  if (icon) {
    const int index = static_cast<int>(type);
    // A type outside the four known parts clears the icon instead of reading past the array.
    icon->sprite = index >= 0 && index < 4 ? iconSprites[static_cast<size_t>(index)] : "";
  }
  // With 3 bought and 3 selected only the down arrow works; with 0 selected only the up arrow can,
  // and only if something has been bought.
  if (btnUp) btnUp->SetEnable(selected < bought);
  if (btnDown) btnDown->SetEnable(selected > 0);
}

void DialogUpgradeCar::OnUpgradeClick() {
  if (!data || !data->itemCarData || !data->carConfig || !GameData::DATA) return;
  const CarUpgradeType type = data->upgradeType;
  const int bought = data->itemCarData->GetUpgrade(type);
  // Checked again here because the level may have changed since the buttons were last drawn.
  if (bought >= data->carConfig->GetMaxUpgrade(type)) return;
  // The price of the next level is read before UpgradeCar raises the level; afterwards bought + 1
  // would mean a different one.
  const int64_t price = data->carConfig->GetPriceCoin(type, bought + 1);
  if (!GameData::DATA->EnoughCoin(price)) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_COIN).Show();
    return;
  }
  // Asked only once the upgrade is known to be possible and affordable. If it refuses, nothing has
  // been charged.
  if (!GarageKit::TryBeginPurchase()) return;
  // Both ways to pay disappear while the purchase is carried out; DisplayInfo then decides which
  // of them return.
  GarageKit::SetShown(btnUpgrade, false);
  GarageKit::SetShown(btnUpgradeWatchRewarded, false);
  // The coins go first, as a negative change, and the part is raised straight after, so the two
  // calls belong together.
  GameData::DATA->UpdateCoin(-price, "UpgradeCar_Dialog", std::string("UpgradeType_") + CarUpgradeTypeName(type), true,
                             true, true);
  GameData::DATA->carData.UpgradeCar(data->itemCarData->carId, type);
  DisplayInfo();
}

void DialogUpgradeCar::OnWatchRewardedClick() {
  if (!data || !data->itemCarData || !data->carConfig) return;
  const CarUpgradeType type = data->upgradeType;
  const int bought = data->itemCarData->GetUpgrade(type);
  if (bought >= data->carConfig->GetMaxUpgrade(type)) return;
  // Fixed when the advert starts: the callback compares against this number even if the price or
  // the setting changes meanwhile.
  const int64_t needed = AdvertsNeeded(data->carConfig->GetPriceCoin(type, bought + 1));
  // The callback gets its own copies of the car id and the type, since the record may be gone or
  // replaced by the time the advert ends.
  const int carId = data->itemCarData->carId;
  // The dialog can close while the advert plays. The handle then tests false and only the redraw
  // is skipped; the advert is still counted.
  Handle<DialogUpgradeCar> self(this);
  AttributionManager::ShowRewarded();
  AdsManager::ShowRewarded(
      [self, carId, type, needed] {
        if (!GameData::DATA) return;
        // The car is looked up again by id rather than captured as a pointer, which might no
        // longer be valid after the advert.
        ItemCarData* car = GameData::DATA->carData.GetItemCarData(carId);
        if (!car) return;
        // Counted first and compared after: with 3 needed, the first two adverts only update the
        // progress and the third grants the upgrade. The count is kept on the car, so it is not
        // separate for each part.
        car->WatchedRewarded();
        if (car->numRewardedWatched < needed) {
          if (self) self->DisplayInfo();
          return;
        }
        // Cleared before the upgrade, so that a redraw set off by UpgradeCar already starts the
        // next level from 0.
        car->ResetRewardedWatched();
        GameData::DATA->carData.UpgradeCar(carId, type);
        if (self) self->DisplayInfo();
        // Reached only when the upgrade is granted, so adverts that merely add progress are not
        // reported as completed here.
        AttributionManager::CompleteRewarded();
      },
      nullptr, WHERE_REWARDED);
}
