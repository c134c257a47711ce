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
  Image* card = GarageKit::AddCard(parent, "ItemSkinSelect", UiKit::CENTER, {0, 0}, {WIDTH, HEIGHT});
  GameObject* root = card->gameObject();
  root->SetActive(false);  // wakes once its fields are set
  Image* frame = UiKit::AddSliced(root, "Select", "Sprites/UI/SelectFrame", 36, 0.7f, UiKit::CENTER, {0, 0},
                                  {WIDTH + 14, HEIGHT + 14});
  frame->raycastTarget = false;
  Image* picture = UiKit::AddImage(root, "Icon", "", UiKit::CENTER, {0, 8}, {WIDTH - 30, HEIGHT - 44});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  Image* tick = UiKit::AddImage(root, "Tick", "Sprites/UI/IconCheck", {1, 1}, {-18, -18}, {52, 52});
  tick->raycastTarget = false;
  GameObject* tag = UiKit::AddElement(root, "PriceTag", {0.5f, 0}, {0, 22}, {140, 36});
  Image* lock = UiKit::AddImage(tag, "Lock", "Sprites/UI/IconLock", {0, 0.5f}, {-6, 2}, {40, 40});
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  Text* price = GarageKit::AddPrice(tag, "Price", GarageKit::ICON_GEM, 24, UiKit::CENTER, {14, 0}, {110, 34});
  auto* button = root->AddComponent<BaseButton>();
  button->useScale = true;
  auto* item = root->AddComponent<ItemSkinSelect>();
  item->icon = picture;
  item->tick = tick->gameObject();
  item->btnSelect = button;
  item->select = frame->gameObject();
  item->priceTag = tag;
  item->textPrice = price;
  root->SetActive(true);
  return item;
}

void ItemSkinSelect::Init(int car, int skin, int64_t priceGem, bool owned, bool worn) {
  carId = car;
  skinId = skin;
  gameObject()->name = "ItemSkinSelect" + std::to_string(skin);
  if (icon) icon->sprite = "Sprites/Car/SkinButtons/Skin_" + std::to_string(car) + "_" + std::to_string(skin);
  if (textPrice) textPrice->text = AppUtils::FormatNumber(priceGem);
  Mark(false, worn, owned);
}

void ItemSkinSelect::Mark(bool chosen, bool worn, bool owned) {
  if (select) select->SetActive(chosen);
  if (tick) tick->SetActive(worn);
  if (priceTag) priceTag->SetActive(!owned);
}

void ItemSkinSelect::OnAwake() {
  if (btnSelect)
    btnSelect->onClick.AddListener([this] {
      if (ViewPaintCar::INSTANCE) ViewPaintCar::INSTANCE->SelectSkin(skinId);
    });
}
