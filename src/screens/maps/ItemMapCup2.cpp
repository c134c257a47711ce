/*
 * Draws a cup level's marker from the shared LevelData ladder and changes the ladder when the
 * marker is clicked. Display recomputes everything on waking and on each ChangeLevelCupSelected,
 * the event that OnClick pushes after storing the new level. ChangeRank works apart from it: it
 * shows the ranks it is given, not the stored one, so a medal change can be played as an effect.
 */
#include "screens/maps/ItemMapCup2.h"

#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "modes/LevelData.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/widgets/BaseButton.h"
#include "sound/SoundManager.h"

namespace {
constexpr const char* MEDAL_GROW = "MedalGrow";
constexpr const char* MEDAL_WAIT = "MedalWait";

}  // namespace

void ItemMapCup2::OnAwake() {
  // The level must be set before waking, as it is the key here; a later marker with the same level
  // replaces this entry.
  ItemMapCup2::dicItemMapCup[level] = this;
  if (btnClick) btnClick->onClick.AddListener([this] { OnClick(); });
  if (viewMedal) {
    if (!animator) animator = gameObject()->AddComponent<Animator>();
    const std::string path = Animator::PathOf(gameObject(), viewMedal);
    animator->AddState(AnimationClip::Pulse(MEDAL_GROW, path, 1.0f, {{0.3f, 1.1f}, {0.2f, 1.0f}}));
    AnimationClip wait(MEDAL_WAIT);
    // Both keys hold the same scale, so nothing moves: the clip serves purely as a 0.3 s delay.
    wait.Track(path, AnimProperty::LOCAL_SCALE).Key(0.0f, Vector3{1, 1, 1}).Key(0.3f, Vector3{1, 1, 1});
    animator->AddState(std::move(wait));
  }
  Display();
}

void ItemMapCup2::OnDestroying() {
  auto found = dicItemMapCup.find(level);
  // Erases the entry only if it still points here, so a marker that has since taken over the level
  // stays registered.
  if (found != dicItemMapCup.end() && found->second == this) dicItemMapCup.erase(found);
}

void ItemMapCup2::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&ItemMapCup2::OnChangeLevelCupSelected);
}

void ItemMapCup2::OnChangeLevelCupSelected(const ChangeLevelCupSelected&) { Display(); }

void ItemMapCup2::Display() {
  const LevelData* ladder = LevelData::DATA.get();
  const int rank = ladder ? ladder->GetRank(level) : 0;
  if (textLevel) textLevel->text = std::to_string(level);
  SetMedal(rank);
  if (tick) tick->SetActive(rank > 0);
  const int levelNeedPlay = ladder ? ladder->levelNeedPlay : 1;
  if (imgLevel && spriteLevels.size() >= 2)
    imgLevel->sprite = spriteLevels[level == levelNeedPlay ? SPRITE_NEXT : SPRITE_NORMAL];

  const LevelAdventureItemConfig* map =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureUnlock(level) : nullptr;
  if (obLevelAdventureUnlock) obLevelAdventureUnlock->SetActive(map != nullptr);
  if (map) {
    if (imgLevelAdventureUnlock) imgLevelAdventureUnlock->sprite = "Sprites/MapIcons/MapRow" + std::to_string(map->level);
    if (textNameLevelAdventureUnlock) textNameLevelAdventureUnlock->text = AppUtils::UpperCase(map->name);
  }

  const int lastLevelUnlock = ladder ? ladder->lastLevelUnlock : 1;
  if (obRequired) {
    obRequired->SetActive(level == lastLevelUnlock);
    auto* pulse = obRequired->GetComponent<Animator>();
    // Display runs on every selection change, so a pulse that is already playing is left to go on
    // rather than restarted.
    if (pulse && obRequired->activeSelf() && !pulse->IsPlaying()) pulse->Play("Pulse");
  }
  SetLockLook(lastLevelUnlock < level);
}

void ItemMapCup2::SetLockLook(bool locked) {
  if (body) body->SetActive(!locked);
  if (bodyLock) bodyLock->SetActive(locked);
  if (btnClick) btnClick->interactable = !locked;
}

void ItemMapCup2::SetMedal(int rank) {
  if (!viewMedal) return;
  // With three medal sprites, ranks 1 to 3 show one; rank 0 or 4 hides the medal, though at 4 the
  // tick still shows.
  const bool shown = rank >= 1 && rank <= static_cast<int>(spriteMedals.size());
  viewMedal->SetActive(shown);
  if (shown && imgMedal) {
    imgMedal->sprite = spriteMedals[static_cast<size_t>(rank - 1)];
    imgMedal->SetNativeSize();
  }
}

void ItemMapCup2::ShowMedal(int rank) {
  SoundManager::PlaySound(ESound::CHANGE_MEDAL);
  SetMedal(rank);
  if (tick) tick->SetActive(rank > 0);
}

void ItemMapCup2::ChangeRank(int fromRank, int toRank) {
  SetMedal(fromRank);
  if (tick) tick->SetActive(fromRank > 0);
  // Without an animator or a medal view there is nothing to play, so the final rank and its sound
  // come at once.
  if (!animator || !viewMedal) {
    ShowMedal(toRank);
    return;
  }
  // A first medal appears after a short wait; a better one grows first, then changes.
  const bool hidden = !viewMedal->activeSelf();
  animator->Play(hidden ? MEDAL_WAIT : MEDAL_GROW, [this, toRank] { ShowMedal(toRank); });
}

void ItemMapCup2::OnClick() {
  LevelData* ladder = LevelData::DATA.get();
  // The same test as the locked look in Display, repeated because SetLockLook can open the marker
  // without touching the ladder.
  if (!ladder || ladder->lastLevelUnlock < level) return;
  ladder->SetLastLevelPlay(level);
  Common::currentLevel = level;
  PushEvent(ChangeLevelCupSelected());
}
