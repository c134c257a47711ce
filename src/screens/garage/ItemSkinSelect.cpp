/*
 * Builds a paint card with a gem price tag, fills it and passes a press on to the paint tab.
 * Create wires the parts before activation so that OnAwake can hook the button; Init sets the ids
 * and price, and Mark refreshes the markers afterwards.
 */
#include "screens/garage/ItemSkinSelect.h"

#include <string>

#include "core/AppUtils.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/garage/GarageKit.h"
#include "screens/garage/ViewPaintCar.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

ItemSkinSelect* ItemSkinSelect::Create(GameObject* parent) {
  // The values follow the field order of Look. The inset of 30 by 44 leaves a 170 by 106 picture
  // on the 200 by 150 card.
  const Parts card = BuildCard(parent, "ItemSkinSelect", {{WIDTH, HEIGHT}, {0, 8}, {30, 44}, 18.0f, 52.0f});
  GameObject* tag = UiKit::AddElement(card.root, "PriceTag", {0.5f, 0}, {0, 22}, {140, 36});
  Image* lock = UiKit::AddImage(tag, "Lock", "Sprites/UI/IconLock", {0, 0.5f}, {-6, 2}, {40, 40});
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  Text* price = GarageKit::AddPrice(tag, "Price", GarageKit::ICON_GEM, 24, UiKit::CENTER, {14, 0}, {110, 34});
  card.button->useScale = true;
  auto* item = card.root->AddComponent<ItemSkinSelect>();
  item->Attach(card);
  item->priceTag = tag;
  item->textPrice = price;
  card.root->SetActive(true);
  return item;
}

void ItemSkinSelect::Init(int car, int skin, int64_t priceGem, bool owned, bool worn) {
  carId = car;
  skinId = skin;
  gameObject()->name = "ItemSkinSelect" + std::to_string(skin);
  if (icon) icon->sprite = "Sprites/Car/SkinButtons/Skin_" + std::to_string(car) + "_" + std::to_string(skin);
  if (textPrice) textPrice->text = AppUtils::FormatNumber(priceGem);
  // A filled card starts without the frame. Mark takes worn before owned, the reverse of Init's
  // order.
  Mark(false, worn, owned);
}

void ItemSkinSelect::Mark(bool chosen, bool worn, bool owned) {
  MarkChoice(chosen, worn);
  if (priceTag) priceTag->SetActive(!owned);
}

void ItemSkinSelect::OnAwake() {
  if (btnSelect)
    btnSelect->onClick.AddListener([this] {
      if (ViewPaintCar::INSTANCE) ViewPaintCar::INSTANCE->SelectSkin(skinId);
    });
}
