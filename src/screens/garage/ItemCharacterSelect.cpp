#include "screens/garage/ItemCharacterSelect.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ViewSelectCharacter.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

ItemCharacterSelect* ItemCharacterSelect::Create(GameObject* parent) {
  Image* card = GarageKit::AddCard(parent, "ItemCharacterSelect", UiKit::CENTER, {0, 0}, {WIDTH, HEIGHT});
  GameObject* root = card->gameObject();
  root->SetActive(false);  // wakes once its fields are set
  Image* frame = UiKit::AddSliced(root, "Select", "Sprites/UI/SelectFrame", 36, 0.7f, UiKit::CENTER, {0, 0},
                                  {WIDTH + 14, HEIGHT + 14});
  frame->raycastTarget = false;
  Image* picture = UiKit::AddImage(root, "Icon", "", UiKit::CENTER, {0, 16}, {WIDTH - 24, HEIGHT - 56});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  Text* name = UiKit::AddLabel(root, "TextName", "", 22, {0.5f, 0}, {0, 24}, {WIDTH - 16, 30});
  Image* tick = UiKit::AddImage(root, "Tick", "Sprites/UI/IconCheck", {1, 1}, {-16, -16}, {48, 48});
  tick->raycastTarget = false;
  auto* button = root->AddComponent<BaseButton>();
  auto* item = root->AddComponent<ItemCharacterSelect>();
  item->icon = picture;
  item->tick = tick->gameObject();
  item->btnSelect = button;
  item->select = frame->gameObject();
  item->textName = name;
  root->SetActive(true);
  return item;
}

void ItemCharacterSelect::Init(int id, const std::string& name) {
  characterId = id;
  gameObject()->name = "ItemCharacterSelect" + std::to_string(id);
  if (icon) icon->sprite = "Sprites/Character/FullAvatars/Character" + std::to_string(id);
  if (textName) textName->text = name;
}

void ItemCharacterSelect::Mark(bool chosen, bool inCar, bool owned) {
  if (select) select->SetActive(chosen);
  if (tick) tick->SetActive(inCar);
  // A driver not owned yet shows as a silhouette.
  if (icon) icon->color = owned ? Color::White() : Color::FromRgb(0x000000);
}

void ItemCharacterSelect::OnAwake() {
  if (btnSelect)
    btnSelect->onClick.AddListener([this] {
      if (ViewSelectCharacter::INSTANCE) ViewSelectCharacter::INSTANCE->SelectCharacter(characterId);
    });
}
