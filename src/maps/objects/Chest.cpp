/*
 * Prepares a chest from the selected level's configuration, opens it once, and reports its offset
 * from the car every update. SetUp either hides the object or runs Init and then, for a chest in
 * the saved progress, Collect. That order matters because Init clears the open flag and restarts
 * the idle animation.
 */
#include "maps/objects/Chest.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "maps/objects/CarPosition.h"
#include "modes/LevelAdventureData.h"
#include "platform/GameObject.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "core/RaceReports.h"

void Chest::Start() { SetUp(); }

void Chest::SetUp() {
  const LevelAdventureData* progress = LevelAdventureData::DATA.get();
  const LevelAdventureItemConfig* map =
      progress && GameConfig::CONFIG
          ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(progress->selectedLevel)
          : nullptr;
  if (map == nullptr) return Hide();
  if (RaceReports::current && RaceReports::current->IsCollectedChest(chestId)) return Hide();
  const LevelAdventureChestRewardConfig* reward = map->GetChestReward(chestId);
  if (reward == nullptr) return Hide();
  Init(*reward);
  setUp = true;
  auto entry = progress->dicLevel.find(progress->selectedLevel);
  // Saved chests stay visible but open, whereas one collected in the current race was hidden
  // above.
  if (entry != progress->dicLevel.end()) {
    const auto& collected = entry->second.listChestRewardCollected;
    if (std::find(collected.begin(), collected.end(), chestId) != collected.end()) Collect(true);
  }
}

void Chest::Hide() { gameObject()->SetActive(false); }

void Chest::Init(const LevelAdventureChestRewardConfig& reward) {
  rewardConfig = reward;
  skin.clear();
  open = false;
  if (look) {
    look->ClearTracks();
    if (look->skeleton()) look->skeleton()->SetToSetupPose();
    look->SetAnimation(0, ANIMATION_IDLE, true);
  }
  static constexpr const char* SKINS[] = {SKIN_CHEAP, SKIN_SILVER, SKIN_GOLDEN};
  const int type = Type();
  // Types outside 0 to 2 leave skin empty and never reach SetSkin; type 1 picks SKIN_SILVER.
  if (type < 0 || type >= 3) return;
  skin = SKINS[type];
  if (look) look->SetSkin(skin);
}

void Chest::Collect(bool instantly) {
  if (open) return;
  open = true;
  if (collider) collider->SetEnabled(false);
  if (look == nullptr) return;
  // Stops the looping idle from Init, which would otherwise keep playing beneath the opening
  // tracks.
  if (look->state()) look->state()->ClearTrack(0);
  if (instantly) {
    look->SetAnimation(2, ANIMATION_OPEN_IDLE, true);
    return;
  }
  if (audioCollect && audioCollect->clip() && gameObject()->activeInHierarchy()) audioCollect->Play();
  look->SetAnimation(1, ANIMATION_OPEN, false);
  look->AddAnimation(2, ANIMATION_OPEN_IDLE, true, OPEN_IDLE_DELAY);
}

const std::string& Chest::Animation(int track) const {
  static const std::string none;
  return look ? look->CurrentAnimation(track) : none;
}

void Chest::Update() {
  if (!setUp) return;
  std::optional<float> carX = CarPosition::PlayerCarX();
  if (!carX) return;
  // A value in carX implies RaceReports::current was non-null. A chest at 120 with the car at 100
  // reports 20; the number turns negative once passed.
  RaceReports::current->CarNearByChest(rewardConfig.id, Type(), transform()->GetPosition().x - *carX);
}
