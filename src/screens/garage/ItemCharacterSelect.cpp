/*
 * Builds a driver card on the shared choice card, fills it and passes a press on to the driver
 * tab. Create assembles the card while it is inactive, so OnAwake finds btnSelect already set.
 * Init then stores the id that a press reports, and Mark sets the frame, the tick and the tint of
 * the figure.
 */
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
  const Parts card = BuildCard(parent, "ItemCharacterSelect", {{WIDTH, HEIGHT}, {0, 16}, {24, 56}, 16.0f, 48.0f});
  Text* name = UiKit::AddLabel(card.root, "TextName", "", 22, {0.5f, 0}, {0, 24}, {WIDTH - 16, 30});
  auto* item = card.root->AddComponent<ItemCharacterSelect>();
  item->Attach(card);
  item->textName = name;
  card.root->SetActive(true);
  return item;
}

void ItemCharacterSelect::Init(int id, const std::string& name) {
  characterId = id;
  gameObject()->name = "ItemCharacterSelect" + std::to_string(id);
  if (icon) icon->sprite = "Sprites/Character/FullAvatars/Character" + std::to_string(id);
  if (textName) textName->text = name;
}

void ItemCharacterSelect::Mark(bool chosen, bool inCar, bool owned) {
  MarkChoice(chosen, inCar);
  // A driver not owned yet shows as a silhouette.
  if (icon) icon->color = owned ? Color::White() : Color::FromRgb(0x000000);
}

void ItemCharacterSelect::OnAwake() {
  if (btnSelect)
    btnSelect->onClick.AddListener([this] {
      // characterId is read at the press, not captured at wake-up, so an Init that runs after
      // Create still counts.
      if (ViewSelectCharacter::INSTANCE) ViewSelectCharacter::INSTANCE->SelectCharacter(characterId);
    });
}
