#include "screens/garage/ViewPaintCar.h"

#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "data/CarConfig.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ItemSkinSelect.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/CarPicture.h"
#include "screens/widgets/UiKit.h"
#include "vehicle/Car.h"

ViewPaintCar* ViewPaintCar::Create(GameObject* parent) {
  GameObject* root = UiKit::AddStretched(parent, "ViewPaintCar");
  Image* stage = UiKit::AddImage(root, "Stage", "Sprites/UI/GarageStage", UiKit::CENTER, {0, -40}, {760, 120});
  stage->raycastTarget = false;
  stage->preserveAspect = true;
  GameObject* carParent = UiKit::AddElement(root, "CarParent", UiKit::CENTER, {0, -10}, {900, 360});
  auto* picture = carParent->AddComponent<CarPicture>();
  picture->unitsPerMetre = 120.0f;
  picture->raycastTarget = false;
  Text* skinName = UiKit::AddLabel(root, "TextSkinName", "", 40, UiKit::CENTER, {0, 236}, {600, 56});
  GameObject* list = UiKit::AddElement(root, "ListSkinSelect", UiKit::CENTER, {-150, -262}, {920, 170});
  auto* layout = list->AddComponent<LayoutGroup>();
  layout->axis = LayoutGroup::Axis::HORIZONTAL;
  layout->spacing = 24;
  layout->childAlignment = TextAnchor::MIDDLE_CENTER;
  Image* face = UiKit::AddSliced(root, "BtnUnlock", "Sprites/UI/ButtonPill_Purple", 48, 1.0f, UiKit::CENTER,
                                 {470, -262}, {300, 112});
  UiKit::AddLabel(face->gameObject(), "Caption", "UNLOCK", 32, UiKit::CENTER, {0, 24}, {220, 38});
  Text* price = GarageKit::AddPrice(face->gameObject(), "Price", GarageKit::ICON_GEM, 34, UiKit::CENTER, {0, -14},
                                    {200, 46});
  auto* unlock = face->gameObject()->AddComponent<BaseButton>();

  auto* view = root->AddComponent<ViewPaintCar>();
  view->btnUnlock = unlock;
  view->textGemPrice = price;
  view->carParent = carParent;
  view->listSkinSelect = list;
  view->textSkinName = skinName;
  RectTransform::Of(root)->SetAnchoredPosition({0, HIDDEN_Y});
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
    itemCarData = cars.GetItemCarData(id);
  }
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

void ViewPaintCar::SelectSkin(int skinId) {
  selectSkin = skinId;
  const CarConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCarConfig(carId) : nullptr;
  const SkinConfig* skin = config ? config->GetSkinConfig(skinId) : nullptr;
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
  if (!GameData::DATA->EnoughGem(skin->priceGem)) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM).Show();
    return;
  }
  if (!GarageKit::TryBeginPurchase()) return;
  GameData::DATA->UpdateGem(-skin->priceGem, "BuySkinCar",
                            "CarId_" + std::to_string(carId) + "_Skin_" + std::to_string(selectSkin), true);
  itemCarData->UnlockSkin(selectSkin);
  SelectSkin(selectSkin);
  GameDataLinks::PlayUpgradeSound();
}

void ViewPaintCar::Hide() {
  if (hideAction) {
    auto action = std::move(hideAction);
    hideAction = nullptr;
    action();
  }
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, HIDDEN_Y});
}
