/*
 * Builds the driver panel, seats a driver in a showcase car, and selects or sells drivers. Show
 * rebuilds the car and the row of items from the profile and configuration, then passes the
 * profile's driver to SelectCharacter, which redraws the figure, price, name and marks.
 * OnUnlockClick charges gems, records the purchase and goes through SelectCharacter again. Unlike
 * a mere move to HIDDEN_Y, hiding also deactivates the object, so Show has to activate it first.
 */
#include "screens/garage/ViewSelectCharacter.h"

#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataLinks.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ItemCharacterSelect.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/CarPicture.h"
#include "screens/widgets/UiKit.h"
#include "vehicle/Car.h"
#include "vehicle/Character.h"

ViewSelectCharacter* ViewSelectCharacter::Create(GameObject* parent) {
  const GarageKit::Chooser c =
      GarageKit::AddChooser(parent, {"ViewSelectCharacter", "CharacterParent", "TextCharacterName", "ListCharacterSelect"},
                            {-150, -252}, {920, 200}, 18);
  auto* view = c.root->AddComponent<ViewSelectCharacter>();
  view->btnUnlock = c.unlock;
  view->textGemPrice = c.price;
  view->textCharacterName = c.title;
  view->characterParent = c.carParent;
  view->listCharacterSelect = c.list;
  RectTransform::Of(c.root)->SetAnchoredPosition({0, HIDDEN_Y});
  c.root->SetActive(false);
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
  // Both handles are cleared before building, so if no car or no figure can be made,
  // SelectCharacter finds no figure and still updates the texts and marks.
  previewCar = nullptr;
  currentCharacter = nullptr;
  if (characterParent && GameData::DATA) {
    const CarData& cars = GameData::DATA->carData;
    // The car wears the paint the profile holds for it, so the preview matches what was chosen in
    // the paint tab.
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
  // Runs last because it marks the items created above and dresses the figure found above. Without
  // a profile it returns before marking anything.
  SelectCharacter(GameData::DATA ? GameData::DATA->characterData.selectedCharacterId : 0);
}

// An owned driver is written to the profile at once; any other only changes the preview. With
// driver 0 seated and 3 not owned, picking 3 shows 3 at the wheel with his price, while the
// profile keeps 0.
void ViewSelectCharacter::SelectCharacter(int characterId) {
  selectCharacterId = characterId;
  const CharacterConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetCharacterConfig(characterId) : nullptr;
  if (!config || !GameData::DATA) return;
  CharacterData& drivers = GameData::DATA->characterData;
  if (Character* figure = currentCharacter.Get()) figure->InitCharacter(characterId);
  const bool owned = drivers.IsUnlockedCharacter(characterId);
  // The comparison skips the write when he is already seated, as on the call from Show.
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
  // A driver priced at zero or less cannot be bought here, so PayGems is never asked for an empty
  // or negative sum.
  if (!config || config->priceGem <= 0 || !GameData::DATA) return;
  CharacterData& drivers = GameData::DATA->characterData;
  if (drivers.IsUnlockedCharacter(config->id)) return;  // a second press after the purchase
  // A refused payment leaves the profile and the panel untouched.
  if (!GarageKit::PayGems(config->priceGem, "BuyCharacter", "Id_" + std::to_string(config->id))) return;
  drivers.UnlockCharacter(config->id);
  // Unlocking seats him without telling anyone: announce the change so every car redraws him.
  GameDataLinks::PushChangeCharacter(config->id);
  // Reads ownership afresh, which hides the unlock button and moves the marks to the new driver.
  SelectCharacter(config->id);
  GameDataLinks::PlayUpgradeSound();
}

void ViewSelectCharacter::Hide() {
  if (hideAction) {
    // Taken out of the member first, so the action runs once even if it calls Hide itself.
    auto action = std::move(hideAction);
    hideAction = nullptr;
    action();
  }
  RectTransform::Of(gameObject())->SetAnchoredPosition({0, HIDDEN_Y});
  gameObject()->SetActive(false);
}
