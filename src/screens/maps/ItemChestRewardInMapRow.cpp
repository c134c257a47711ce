/*
 * Builds a chest cell from two nested objects, the row component on the outer one and the skeleton
 * on the inner. Create fixes place and scale only, so InitData must follow to choose the skin and
 * the looping animation.
 */
#include "screens/maps/ItemChestRewardInMapRow.h"

#include "data/ChestType.h"
#include "platform/GameObject.h"
#include "platform/anim/SkeletonAnimation.h"
#include "screens/dialogs/DialogOpenBox.h"
#include "screens/widgets/UiKit.h"

namespace {
// The chest is about 150 file units tall with its root at the bottom; the row is 40 high.
constexpr float UNIT_SCALE = 0.27f;
// Half the row's height below its centre: the chest, about 150 * 0.27 = 40.5 tall, then fills the
// row from the bottom up.
constexpr float ROOT_Y = -20.0f;
}  // namespace

ItemChestRewardInMapRow* ItemChestRewardInMapRow::Create(GameObject* parent, const std::string& name, float x) {
  GameObject* cell = UiKit::AddElement(parent, name, UiKit::CENTER, {x, 0}, {46, 40});
  GameObject* pose = UiKit::AddElement(cell, "Icon", UiKit::CENTER, {0, ROOT_Y}, {46, 40});
  auto* animation = pose->AddComponent<SkeletonAnimation>();
  animation->unitScale = UNIT_SCALE;
  animation->SetSkeleton(SKELETON);
  auto* item = cell->AddComponent<ItemChestRewardInMapRow>();
  item->icon = animation;
  return item;
}

void ItemChestRewardInMapRow::InitData(ChestType type, bool collected) {
  if (!icon) return;
  icon->SetSkin(DialogOpenBox::SkinName(type));
  icon->SetAnimation(0, collected ? OPEN_IDLE : IDLE, true);
}
