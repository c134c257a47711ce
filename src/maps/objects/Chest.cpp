#include "maps/objects/Chest.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "maps/objects/CarPosition.h"
#include "modes/LevelAdventureData.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "race/GameController.h"

void Chest::Start() { SetUp(); }

void Chest::SetUp() {
  const LevelAdventureData* progress = LevelAdventureData::DATA.get();
  const LevelAdventureItemConfig* map =
      progress && GameConfig::CONFIG
          ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(progress->selectedLevel)
          : nullptr;
  if (map == nullptr) return Hide();
  if (GameController::INSTANCE && GameController::INSTANCE->IsCollectedChest(chestId)) return Hide();
  const LevelAdventureChestRewardConfig* reward = map->GetChestReward(chestId);
  if (reward == nullptr) return Hide();
  Init(*reward);
  setUp = true;
  auto entry = progress->dicLevel.find(progress->selectedLevel);
  if (entry != progress->dicLevel.end()) {
    const auto& collected = entry->second.listChestRewardCollected;
    if (std::find(collected.begin(), collected.end(), chestId) != collected.end()) Collect();
  }
}

void Chest::Hide() { gameObject()->SetActive(false); }

void Chest::Init(const LevelAdventureChestRewardConfig& reward) {
  rewardConfig = reward;
  Tweens::Kill(gameObject());
  if (icon) Tweens::Kill(icon->gameObject());
  skin.clear();
  track1.clear();
  track2.clear();
  open = false;
  static constexpr const char* SKINS[] = {SKIN_CHEAP, SKIN_SILVER, SKIN_GOLDEN};
  const int type = Type();
  if (type < 0 || type >= 3) return;
  skin = SKINS[type];
  if (icon && !closedSprites[static_cast<size_t>(type)].empty()) icon->sprite = closedSprites[static_cast<size_t>(type)];
}

void Chest::Collect() {
  if (open) return;
  open = true;
  if (collider) collider->SetEnabled(false);
  if (audioCollect && audioCollect->clip() && gameObject()->activeInHierarchy()) audioCollect->Play();
  track1 = ANIMATION_OPEN;
  const int type = Type();
  if (icon) {
    if (type >= 0 && type < 3 && !openSprites[static_cast<size_t>(type)].empty())
      icon->sprite = openSprites[static_cast<size_t>(type)];
    Transform* t = icon->transform();
    t->localScale = {1.25f, 0.8f, 1.0f};
    Tweens::Scale(t, {1, 1, 1}, 0.4f)->SetEase(Ease::OUT_BACK).SetLink(icon->gameObject());
  }
  Handle<Chest> self(this);
  Tweens::Value(0.0f, 1.0f, 0.0f, nullptr)
      ->SetDelay(OPEN_IDLE_DELAY)
      .SetLink(gameObject())
      .OnComplete([self] {
        Chest* chest = self.Get();
        if (chest == nullptr) return;
        chest->track2 = ANIMATION_OPEN_IDLE;
        if (chest->icon) {
          Transform* t = chest->icon->transform();
          Vector3 base = t->localPosition;
          Tweens::LocalMove(t, {base.x, base.y + 0.08f, base.z}, 0.8f)
              ->SetEase(Ease::IN_OUT_SINE)
              .SetLoops(-1, LoopType::YOYO)
              .SetLink(chest->icon->gameObject());
        }
      });
}

void Chest::Update() {
  if (!setUp) return;
  std::optional<float> carX = CarPosition::PlayerCarX();
  if (!carX) return;
  GameController::INSTANCE->CarNearByChest(rewardConfig.id, Type(), transform()->GetPosition().x - *carX);
}
