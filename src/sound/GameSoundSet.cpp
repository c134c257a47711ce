#include "sound/GameSoundSet.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/RecipeFile.h"
#include "sound/Sound.h"

namespace {
struct Entry {
  ESound sound;
  const char* clip;
  bool music;
};

constexpr Entry ENTRIES[] = {
    {ESound::CLICK, ClipRecipes::CLICK, false},
    {ESound::MUSIC_HOME, ClipRecipes::MUSIC_HOME, true},
    {ESound::MUSIC_GAME_1, "MUSIC_GAME_1", true},
    {ESound::GET_REWARD, ClipRecipes::GET_REWARD, false},
    {ESound::UPGRADE_CAR, ClipRecipes::UPGRADE_CAR, false},
    {ESound::SHOW_DIALOG, ClipRecipes::SHOW_DIALOG, false},
    {ESound::COUNT_THREE, ClipRecipes::COUNT_THREE, false},
    {ESound::COUNT_TWO, ClipRecipes::COUNT_TWO, false},
    {ESound::COUNT_ONE, ClipRecipes::COUNT_ONE, false},
    {ESound::COUNT_GO, ClipRecipes::COUNT_GO, false},
    {ESound::BOX_CLICK, ClipRecipes::BOX_CLICK, false},
    {ESound::BOX_OPEN, ClipRecipes::BOX_OPEN, false},
    {ESound::MUSIC_GAME_2, "MUSIC_GAME_2", true},
    {ESound::MUSIC_GAME_3, "MUSIC_GAME_3", true},
    {ESound::WIN_SECOND_PLACE, ClipRecipes::WIN_SECOND_PLACE, false},
    {ESound::WIN_THIRD_PLACE, ClipRecipes::WIN_THIRD_PLACE, false},
    {ESound::WIN_VICTORY, ClipRecipes::WIN_VICTORY, false},
    {ESound::ENGINE_START, ClipRecipes::ENGINE_START, false},
    {ESound::UNLOCK_LEVEL, ClipRecipes::UNLOCK_LEVEL, false},
    {ESound::CHANGE_MEDAL, ClipRecipes::CHANGE_MEDAL, false},
};

const Entry* EntryOf(ESound sound) {
  for (const Entry& entry : ENTRIES)
    if (entry.sound == sound) return &entry;
  return nullptr;
}

// The clip a sound plays. The three race tunes play the music of the map style they are raced on
// (SoundManager::SetRaceMusicStyle); until a race sets one, the first style's.
std::string PlayedClip(const Entry& entry) {
  switch (entry.sound) {
    case ESound::MUSIC_GAME_1:
    case ESound::MUSIC_GAME_2:
    case ESound::MUSIC_GAME_3:
      return RecipeFile::MapMusicName(0);
    default:
      return entry.clip;
  }
}

// One child per sound, named after it. Clips, loops and base volumes come from the recipes; music
// always loops, whatever its recipe says, because a race outlasts any track. Clips are bound on
// first play: a windowed run has built the effects when it opened the device, and music is
// synthesised when it is first played.
GameObject* BuildGameSoundSet(GameObject* parent) {
  GameObject* root = GameObject::Create("GameSoundSet", parent);
  root->tag = GameSoundSet::TAG;
  auto* set = root->AddComponent<GameSoundSet>();
  for (const Entry& entry : ENTRIES) {
    GameObject* child = GameObject::Create(entry.clip, root);
    auto* source = child->AddComponent<AudioSource>();
    const std::string clip = PlayedClip(entry);
    const SoundRecipe* recipe = ClipLibrary::Recipe(clip);
    source->SetLoop(entry.music || (recipe && recipe->loop));
    source->SetBus(entry.music ? AudioBus::MUSIC : AudioBus::EFFECTS);
    source->ducksMusic = recipe && recipe->ducksMusic;
    if (recipe) source->SetVolume(recipe->volume);
    auto* sound = child->AddComponent<Sound>();
    sound->sound = entry.sound;
    sound->audio = source;
    sound->clipName = clip;
    sound->isMusic = entry.music;
    set->sounds.push_back(sound);
  }
  return root;
}
}  // namespace

REGISTER_TEMPLATE(GameSoundSet::TEMPLATE, BuildGameSoundSet);

void GameSoundSet::Awake() {
  audioMap.clear();
  for (const Handle<Sound>& handle : sounds) {
    Sound* sound = handle.Get();
    if (!sound || sound->sound == ESound::NON) continue;
    if (!audioMap.emplace(sound->sound, handle).second)
      Log::Error("GameSoundSet: sound " + std::to_string(static_cast<int>(sound->sound)) +
                 " is in the set twice; the first one plays");
  }
  GameObject::DontDestroyOnLoad(gameObject());
}

Sound* GameSoundSet::Find(ESound sound) const {
  auto it = audioMap.find(sound);
  return it == audioMap.end() ? nullptr : it->second.Get();
}

const char* GameSoundSet::ClipName(ESound sound) {
  const Entry* entry = EntryOf(sound);
  return entry ? entry->clip : "";
}

bool GameSoundSet::IsMusicSound(ESound sound) {
  const Entry* entry = EntryOf(sound);
  return entry && entry->music;
}

GameSoundSet* GameSoundSet::Ensure() {
  if (GameObject* found = GameObject::FindWithTag(TAG))
    if (auto* set = found->GetComponent<GameSoundSet>()) return set;
  GameObject* built = Resources::Instantiate(TEMPLATE);
  return built ? built->GetComponent<GameSoundSet>() : nullptr;
}
