/*
 * Builds and drives a small reward tile: one picture over an amount text. Create stacks five type
 * icons and a car picture in the same spot, all switched off; Set or SetCarItem then turns on the
 * one to show. Show pops in the inner view only, so the root keeps its own scale.
 */
#include "screens/widgets/ItemGetReward.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/UiKit.h"

namespace {
// The position in this list is the type index: Create puts entry i into items[i], so Set(1, ...)
// shows the gem. Reordering it changes which icon a type gets.
const char* const ICONS[] = {"Sprites/UI/IconCoin", "Sprites/UI/IconGem", "Sprites/UI/IconBoosterSpeed",
                             "Sprites/UI/IconBoosterJump", "Sprites/UI/IconBoosterFuel"};
}  // namespace

ItemGetReward* ItemGetReward::Create(GameObject* parent, Vector2 position) {
  GameObject* root = UiKit::AddElement(parent, "ItemGetReward", UiKit::CENTER, position, SIZE);
  GameObject* view = UiKit::AddStretched(root, "ViewItem");
  Image* back = UiKit::AddSliced(view, "Back", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 0}, SIZE);
  back->raycastTarget = false;
  auto* tile = root->AddComponent<ItemGetReward>();
  tile->viewItem = view;
  for (int i = 0; i < 5; ++i) {
    Image* icon = UiKit::AddImage(view, "Icon" + std::to_string(i), ICONS[i], {0.5f, 1.0f}, {0, -56}, {84, 84});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    icon->gameObject()->SetActive(false);
    tile->items[i] = icon->gameObject();
  }
  tile->imgCar = UiKit::AddImage(view, "Car", "", {0.5f, 1.0f}, {0, -56}, {120, 72});
  tile->imgCar->preserveAspect = true;
  tile->imgCar->raycastTarget = false;
  tile->imgCar->gameObject()->SetActive(false);
  tile->textValue = UiKit::AddLabel(view, "Value", "", 34, {0.5f, 0.0f}, {0, 30}, {SIZE.x - 12, 44});
  return tile;
}

void ItemGetReward::Set(int index, const std::string& value) {
  type = index;
  imgCar->gameObject()->SetActive(false);
  // An index outside 0 to 4 matches no icon, so the tile then shows only its text.
  for (int i = 0; i < 5; ++i)
    if (items[i]) items[i]->SetActive(i == index);
  textValue->text = value;
}

void ItemGetReward::SetCarItem(int carId, const std::string& value) {
  type = -1;
  for (GameObject* icon : items)
    if (icon) icon->SetActive(false);
  imgCar->sprite = "Sprites/Car/Skins/Car_" + std::to_string(carId) + "_0";
  imgCar->gameObject()->SetActive(true);
  textValue->text = value;
}

void ItemGetReward::ChangeValue(const std::string& value) { textValue->text = value; }

void ItemGetReward::Show(float delay) {
  // An earlier pop-in is killed first so two tweens don't drive the same scale. The scale then
  // drops to 0 at once, which hides the tile during the delay.
  if (popIn) popIn->Kill(false);
  viewItem->transform().localScale = {0, 0, 1};
  popIn = Tweens::Scale(&viewItem->transform(), {1, 1, 1}, POP_SECONDS);
  popIn->SetEase(Ease::OUT_BACK).SetDelay(delay).SetLink(gameObject());
}
