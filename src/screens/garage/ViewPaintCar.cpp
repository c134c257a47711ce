/*
 * Builds the paint panel, fills it for one car, and previews, applies or sells its paints. Show
 * takes the car's record from the profile, builds the showcase car and one item per configured
 * skin, then hands over to SelectSkin. A purchase in OnUnlockClick ends in SelectSkin too, so the
 * preview, button, price and marks are refreshed in one place. The panel is hidden by parking it
 * at HIDDEN_Y.
 */
#include "screens/garage/ViewPaintCar.h"

#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "data/CarConfig.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ItemSkinSelect.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/CarPicture.h"
#include "screens/widgets/UiKit.h"
#include "vehicle/Car.h"

ViewPaintCar* ViewPaintCar::Create(GameObject* parent) {
  const GarageKit::Chooser c = GarageKit::AddChooser(
      parent, {"ViewPaintCar", "CarParent", "TextSkinName", "ListSkinSelect"}, {-150, -262}, {920, 170}, 24);
  auto* view = c.root->AddComponent<ViewPaintCar>();
  view->btnUnlock = c.unlock;
  view->textGemPrice = c.price;
  view->carParent = c.carParent;
  view->listSkinSelect = c.list;
  view->textSkinName = c.title;
  RectTransform::Of(c.root)->SetAnchoredPosition({0, HIDDEN_Y});
  return view;
}

void ViewPaintCar::OnAwake() {
  INSTANCE = this;
  if (btnUnlock) btnUnlock->onClick.AddListener([this] { OnUnlockClick(); });
}

void ViewPaintCar::OnDestroying() {
  if (INSTANCE == this) INSTANCE = nullptr;
}

void ViewPaintCar::Show(int id, std::function<void()> action) {
  hideAction = std::move(action);
  carId = id;
  itemCarData = nullptr;
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(id) : nullptr;
  if (GameData::DATA) {
    CarData& cars = GameData::DATA->carData;
    // A free car raced without ever being bought gets its record here, so its paints can be kept.
    if (!cars.GetItemCarData(id) && cars.IsUnlockCar(id)) cars.BuyCar(id, false);
    // Read only after BuyCar, which may just have created the record. If it stays null, each paint
    // counts as not owned and OnUnlockClick sells nothing.
    itemCarData = cars.GetItemCarData(id);
  }
  // The old model has to go before the new one is built under the same parent, or both would stand
  // there together.
  if (Car* previous = currentCar.Get()) GameObject::DestroyImmediate(previous->gameObject());
  currentCar = nullptr;
  if (carParent) currentCar = CarPicture::CreateShowcaseCar(carParent, id, itemCarData ? itemCarData->selectedSkinId : 0);

  UiKit::ClearChildren(listSkinSelect);
  listItemSkinSelect.clear();
  if (config && listSkinSelect) {
    for (const SkinConfig& skin : config->skins) {
      ItemSkinSelect* item = ItemSkinSelect::Create(listSkinSelect);
      const bool owned = itemCarData && itemCarData->IsUnlockedSkin(skin.id);
      item->Init(id, skin.id, skin.priceGem, owned, itemCarData && itemCarData->selectedSkinId == skin.id);
      listItemSkinSelect.push_back(item);
    }
    if (auto* layout = listSkinSelect->GetComponent<LayoutGroup>()) layout->Arrange();
  }
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, 0});
  SelectSkin(itemCarData ? itemCarData->selectedSkinId : 0);
}

// Ownership decides between wearing and previewing. With paints 0 and 2 owned and 0 selected,
// picking 1 repaints the showcase car and shows the price while the record keeps 0; picking 2
// writes 2 to the record and hides the button.
void ViewPaintCar::SelectSkin(int skinId) {
  selectSkin = skinId;
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  const SkinConfig* skin = config ? config->GetSkinConfig(skinId) : nullptr;
  // A skin missing from the configuration leaves the picture and marks as they were, and
  // OnUnlockClick stops at the same lookup.
  if (!skin) return;
  if (Car* car = currentCar.Get()) car->ChangeSkin(skinId);
  const bool owned = itemCarData && itemCarData->IsUnlockedSkin(skinId);
  if (owned && itemCarData->selectedSkinId != skinId) itemCarData->SelectedSkin(skinId);
  if (btnUnlock) btnUnlock->gameObject()->SetActive(!owned);
  if (textGemPrice) textGemPrice->text = AppUtils::FormatNumber(skin->priceGem);
  if (textSkinName && config) textSkinName->text = skinId == 0 ? "FACTORY PAINT" : "PAINT " + std::to_string(skinId);
  for (ItemSkinSelect* item : listItemSkinSelect)
    item->Mark(item->skinId == skinId, itemCarData && itemCarData->selectedSkinId == item->skinId,
               itemCarData && itemCarData->IsUnlockedSkin(item->skinId));
}

void ViewPaintCar::OnUnlockClick() {
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  const SkinConfig* skin = config ? config->GetSkinConfig(selectSkin) : nullptr;
  if (!skin || skin->priceGem <= 0 || !itemCarData || !GameData::DATA) return;
  if (itemCarData->IsUnlockedSkin(selectSkin)) return;  // a second press after the purchase
  // Nothing is unlocked unless the payment succeeds. Skin 2 of car 3 is reported as
  // CarId_3_Skin_2.
  if (!GarageKit::PayGems(skin->priceGem, "BuySkinCar",
                          "CarId_" + std::to_string(carId) + "_Skin_" + std::to_string(selectSkin)))
    return;
  itemCarData->UnlockSkin(selectSkin);
  // Has to follow UnlockSkin: ownership is read again here, so the paint is now selected in the
  // record and the button disappears.
  SelectSkin(selectSkin);
  GameDataLinks::PlayUpgradeSound();
}

void ViewPaintCar::Hide() {
  if (hideAction) {
    // The member is emptied before the call, so an action that leads back into Hide does not run
    // twice.
    auto action = std::move(hideAction);
    hideAction = nullptr;
    action();
  }
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, HIDDEN_Y});
}
