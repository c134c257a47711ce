/*
 * Fills an adventure map's card from two sources, the fixed levelConfig and the player's saved
 * progress in LevelAdventureData, and handles its click. Display redraws the whole card on waking
 * and after this map's unlock, while a selection event only refreshes the selection mark. A click
 * leads to the unlock dialog or selects the map and passes it on to HomeController.
 */
#include "screens/maps/ItemMap.h"

#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/LevelAdventureData.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/IDialogUnlockMap.h"
#include "screens/home/HomeController.h"
#include "screens/maps/ItemChestRewardInMapRow.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

void ItemMap::OnAwake() {
  if (btnClick) btnClick->onClick.AddListener([this] { OnClick(); });
  Display();
}

void ItemMap::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&ItemMap::OnUnlockMap).On(&ItemMap::OnSelectMap);
}

void ItemMap::OnUnlockMap(const UnlockMapEvent& e) {
  if (e.mapId == level) Display();
}

// The event's own content is not used: the card compares its level with the stored selection, so
// that must be up to date before the event arrives.
void ItemMap::OnSelectMap(const SelectMapEvent&) { ShowSelected(); }

void ItemMap::ShowSelected() {
  if (circleTouch)
    circleTouch->SetActive(LevelAdventureData::DATA && LevelAdventureData::DATA->selectedLevel == level);
}

void ItemMap::Display() {
  if (!levelConfig || !LevelAdventureData::DATA) return;
  const LevelAdventureItemData& item = LevelAdventureData::DATA->GetOrCreateItemMapData(level);
  if (textName) textName->text = levelConfig->name;
  if (imgBackground) imgBackground->sprite = "Sprites/MapIcons/MapRow" + std::to_string(static_cast<int>(levelConfig->mapId));
  ShowSelected();

  const bool soon = levelConfig->isCommingSoon;
  const bool open = !soon && item.IsUnlock();
  if (viewCommingSoon) viewCommingSoon->SetActive(soon);
  if (viewUnLock) viewUnLock->SetActive(open);
  // Coming soon wins over the saved unlock state, so exactly one of the three looks is chosen.
  if (viewLock) viewLock->SetActive(!soon && !open);
  if (open) {
    if (iconCar) iconCar->sprite = "Sprites/Car/CarIcons/IconCar" + std::to_string(item.carId);
    if (textMaxDistance)
      textMaxDistance->text = AppUtils::FormatNumber(static_cast<int64_t>(item.BestDistance())) + "m/" +
                              AppUtils::FormatNumber(levelConfig->mapDistance) + "m";
  } else if (!soon) {
    if (textLevelRequired)
      textLevelRequired->text = "Complete Level " + std::to_string(levelConfig->levelCupToUnlock) + " To Unlock";
    if (textGemUnlock) textGemUnlock->text = AppUtils::FormatNumber(levelConfig->gemUnlock);
  }

  if (!listReward) return;
  // Display can run again after an unlock, and without this the new chests would be added on top
  // of the old ones.
  UiKit::ClearChildren(listReward);
  const float step = 52.0f;
  // Centres the chests on x = 0: three of them start at -52 * 0.5 * 2 = -52 and stand at -52, 0
  // and 52.
  const float first = -step * 0.5f * static_cast<float>(levelConfig->listReward.size() - 1);
  float x = first;
  for (const LevelAdventureChestRewardConfig& chest : levelConfig->listReward) {
    ItemChestRewardInMapRow::Create(listReward, "Chest_" + chest.id, x)
        ->InitData(chest.chestRewardConfig.type, item.IsCollectedChestReward(chest.id));
    x += step;
  }
}

void ItemMap::OnClick() {
  if (!levelConfig || levelConfig->isCommingSoon || !LevelAdventureData::DATA) return;
  const LevelAdventureItemData& item = LevelAdventureData::DATA->GetOrCreateItemMapData(level);
  if (!item.IsUnlock()) {
    IDialogUnlockMap(static_cast<MapId>(level)).Show();
    return;
  }
  // The selection and the Common values are stored before HomeController is called, so whatever it
  // opens can already read them.
  LevelAdventureData::DATA->SelectedMap(level, true);
  Common::currentLevel = level;
  Common::currentLevelName = levelConfig->name;
  if (HomeController::INSTANCE) HomeController::INSTANCE->OnMapAdventureClick(level);
}
