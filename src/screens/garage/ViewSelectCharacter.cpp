#include "screens/garage/ViewSelectCharacter.h"

#include <string>
#include <utility>

#include "core/AppUtils.h"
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
#include "screens/garage/ItemCharacterSelect.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/CarPicture.h"
#include "screens/widgets/UiKit.h"
#include "vehicle/Car.h"
#include "vehicle/Character.h"

ViewSelectCharacter* ViewSelectCharacter::Create(GameObject* parent) {
  GameObject* root = UiKit::AddStretched(parent, "ViewSelectCharacter");
  Image* stage = UiKit::AddImage(root, "Stage", "Sprites/UI/GarageStage", UiKit::CENTER, {0, -40}, {760, 120});
  stage->raycastTarget = false;
  stage->preserveAspect = true;
  GameObject* holder = UiKit::AddElement(root, "CharacterParent", UiKit::CENTER, {0, -10}, {900, 360});
  auto* picture = holder->AddComponent<CarPicture>();
  picture->unitsPerMetre = 120.0f;
  picture->raycastTarget = false;
  Text* name = UiKit::AddLabel(root, "TextCharacterName", "", 40, UiKit::CENTER, {0, 236}, {600, 56});
  GameObject* list = UiKit::AddElement(root, "ListCharacterSelect", UiKit::CENTER, {-150, -252}, {920, 200});
  auto* layout = list->AddComponent<LayoutGroup>();
  layout->axis = LayoutGroup::Axis::HORIZONTAL;
  layout->spacing = 18;
  layout->childAlignment = TextAnchor::MIDDLE_CENTER;
  Image* face = UiKit::AddSliced(root, "BtnUnlock", "Sprites/UI/ButtonPill_Purple", 48, 1.0f, UiKit::CENTER,
                                 {470, -262}, {300, 112});
  UiKit::AddLabel(face->gameObject(), "Caption", "UNLOCK", 32, UiKit::CENTER, {0, 24}, {220, 38});
  Text* price = GarageKit::AddPrice(face->gameObject(), "Price", GarageKit::ICON_GEM, 34, UiKit::CENTER, {0, -14},
                                    {200, 46});
  auto* unlock = face->gameObject()->AddComponent<BaseButton>();

  auto* view = root->AddComponent<ViewSelectCharacter>();
  view->btnUnlock = unlock;
  view->textGemPrice = price;
  view->textCharacterName = name;
  view->characterParent = holder;
  view->listCharacterSelect = list;
  RectTransform::Of(root)->SetAnchoredPosition({0, HIDDEN_Y});
  root->SetActive(false);
  return view;
}

void ViewSelectCharacter::OnAwake() {
  INSTANCE = this;
  if (btnUnlock) btnUnlock->onClick.AddListener([this] { OnUnlockClick(); });
  if (btnBack) btnBack->onClick.AddListener([this] { Hide(); });
}

void ViewSelectCharacter::OnDestroying() {
  if (INSTANCE == this) INSTANCE = nullptr;
}

void ViewSelectCharacter::Show(std::function<void()> action) {
  hideAction = std::move(action);
  gameObject()->SetActive(true);
  // The preview is the car the player races, with the driver at its wheel.
  if (Car* previous = previewCar.Get()) GameObject::DestroyImmediate(previous->gameObject());
  previewCar = nullptr;
  currentCharacter = nullptr;
  if (characterParent && GameData::DATA) {
    const CarData& cars = GameData::DATA->carData;
    if (Car* car = CarPicture::CreateShowcaseCar(characterParent, cars.selectedCarId, cars.GetSkin(cars.selectedCarId))) {
      previewCar = car;
      if (Character* figure = characterParent->GetComponentInChildren<Character>(true)) {
        figure->isBot = true;  // shows whoever is chosen here, not the profile's driver
        currentCharacter = figure;
      }
    }
  }
  UiKit::ClearChildren(listCharacterSelect);
  listItemCharacterSelect.clear();
  if (GameConfig::CONFIG && listCharacterSelect) {
    for (const CharacterConfig& config : GameConfig::CONFIG->listCharacterConfig) {
      ItemCharacterSelect* item = ItemCharacterSelect::Create(listCharacterSelect);
      item->Init(config.id, config.name);
      listItemCharacterSelect.push_back(item);
    }
    if (auto* layout = listCharacterSelect->GetComponent<LayoutGroup>()) layout->Arrange();
  }
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, 0});
  SelectCharacter(GameData::DATA ? GameData::DATA->characterData.selectedCharacterId : 0);
}

void ViewSelectCharacter::SelectCharacter(int characterId) {
  selectCharacterId = characterId;
  const CharacterConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCharacterConfig(characterId) : nullptr;
  if (!config || !GameData::DATA) return;
  CharacterData& drivers = GameData::DATA->characterData;
  if (Character* figure = currentCharacter.Get()) figure->InitCharacter(characterId);
  const bool owned = drivers.IsUnlockedCharacter(characterId);
  if (owned && drivers.selectedCharacterId != characterId) drivers.SelectedCharacter(characterId);
  if (btnUnlock) btnUnlock->gameObject()->SetActive(!owned);
  if (textGemPrice) textGemPrice->text = AppUtils::FormatNumber(config->priceGem);
  if (textCharacterName) textCharacterName->text = AppUtils::UpperCase(config->name);
  for (ItemCharacterSelect* item : listItemCharacterSelect)
    item->Mark(item->characterId == characterId, drivers.selectedCharacterId == item->characterId,
               drivers.IsUnlockedCharacter(item->characterId));
}

void ViewSelectCharacter::OnUnlockClick() {
  const CharacterConfig* config =
      GameConfig::CONFIG ? GameConfig::CONFIG->GetCharacterConfig(selectCharacterId) : nullptr;
  if (!config || config->priceGem <= 0 || !GameData::DATA) return;
  CharacterData& drivers = GameData::DATA->characterData;
  if (drivers.IsUnlockedCharacter(config->id)) return;  // a second press after the purchase
  if (!GameData::DATA->EnoughGem(config->priceGem)) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM).Show();
    return;
  }
  if (!GarageKit::TryBeginPurchase()) return;
  GameData::DATA->UpdateGem(-config->priceGem, "BuyCharacter", "Id_" + std::to_string(config->id), true);
  drivers.UnlockCharacter(config->id);
  // Unlocking seats him without telling anyone: announce the change so every car redraws him.
  GameDataLinks::PushChangeCharacter(config->id);
  SelectCharacter(config->id);
  GameDataLinks::PlayUpgradeSound();
}

void ViewSelectCharacter::Hide() {
  if (hideAction) {
    auto action = std::move(hideAction);
    hideAction = nullptr;
    action();
  }
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, HIDDEN_Y});
  gameObject()->SetActive(false);
}
