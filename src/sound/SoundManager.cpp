#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/UiSound.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/RecipeFile.h"
#include "platform/storage/SecurePrefs.h"
#include "sound/GameSoundSet.h"
#include "sound/Sound.h"

namespace {
bool onSound = true;
bool onMusic = true;
Handle<GameSoundSet> gameMusic;
ESound currentMusicPlaying = ESound::NON;
float soundVolumn = 1.0f;
float musicVolumn = 1.0f;
RoutineId fadeRoutine;

// A saved volume that is not a factor 0..1 cannot have come from the settings: use the nearest one.
float ReadVolumn(const char* key) {
  float stored = SecurePrefs::GetFloat(key, 1.0f);
  if (std::isfinite(stored) && stored >= 0.0f && stored <= 1.0f) return stored;
  float used = std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
  Log::Error(std::string("SoundManager: saved ") + key + " is out of range, using " + std::to_string(used));
  return used;
}

void ApplyVolumn(GameSoundSet* set, bool music, float volume) {
  for (const Handle<Sound>& handle : set->sounds)
    if (Sound* sound = handle.Get(); sound && sound->isMusic == music) sound->ApplyVolumn(volume);
}

// True when some music was playing (and now fades out over fadeSeconds).
bool StopPlayingMusic(GameSoundSet* set, float fadeSeconds = 0.0f) {
  bool stopped = false;
  for (const Handle<Sound>& handle : set->sounds) {
    Sound* sound = handle.Get();
    if (!sound || !sound->isMusic || !(sound->IsPlaying() || sound->IsWaiting())) continue;
    sound->Stop(fadeSeconds);
    stopped = true;
  }
  return stopped;
}

// The switches act on the mixer's buses too: effects already sounding (the engine) go quiet at
// once with the switch, music and effects never silence each other.
void ApplySwitches() {
  if (AudioSystem* system = AudioSystem::Current()) {
    system->SetBusGain(AudioBus::EFFECTS, onSound ? 1.0f : 0.0f);
    system->SetBusGain(AudioBus::MUSIC, onMusic ? 1.0f : 0.0f);
  }
}

void StopFade() {
  if (fadeRoutine) RoutineScheduler::Stop(fadeRoutine);
  fadeRoutine = {};
}

// Unscaled steps: the race may be paused (time scale 0) when it ends, and audio runs on
// unscaled time anyway.
Routine FadeOut(Handle<AudioSource> audio, float from, float seconds) {
  // A float quotient can land just under a whole number; cutting that would lose a step.
  const int steps = std::max(1, static_cast<int>(seconds / SoundManager::FADE_STEP_SECONDS + 1e-3f));
  const float step = from / static_cast<float>(steps);
  if (AudioSource* source = audio.Get()) source->SetVolume(from);
  for (int done = 1;; ++done) {
    co_await WaitForSecondsRealtime(SoundManager::FADE_STEP_SECONDS);
    AudioSource* source = audio.Get();
    if (!source) co_return;
    if (done >= steps) {
      source->SetVolume(0.0f);
      co_return;
    }
    source->SetVolume(source->volume() - step);
  }
}
}  // namespace

void SoundManager::InitSound() {
  GetGameMusic();
  onSound = SecurePrefs::GetInt(PREF_ON_SOUND, 1) == 1;
  onMusic = SecurePrefs::GetInt(PREF_ON_MUSIC, 1) == 1;
  SetSoundVolumn(ReadVolumn(PREF_SOUND_VOLUMN));
  SetMusicVolumn(ReadVolumn(PREF_MUSIC_VOLUMN));
  ApplySwitches();
  UiSound::SetPlayer([](int sound) { PlaySound(static_cast<ESound>(sound)); });
}

GameSoundSet* SoundManager::GetGameMusic() {
  if (GameSoundSet* set = gameMusic.Get()) return set;
  GameObject* found = GameObject::FindWithTag(GameSoundSet::TAG);
  gameMusic = found ? found->GetComponent<GameSoundSet>() : nullptr;
  return gameMusic.Get();
}

void SoundManager::SetSoundVolumn(float volume) {
  GameSoundSet* set = GetGameMusic();
  if (!set || std::isnan(volume)) return;
  soundVolumn = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumn(set, false, soundVolumn);
  SecurePrefs::SetFloat(PREF_SOUND_VOLUMN, soundVolumn);
}

void SoundManager::SetMusicVolumn(float volume) {
  GameSoundSet* set = GetGameMusic();
  if (!set || std::isnan(volume)) return;
  musicVolumn = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumn(set, true, musicVolumn);
  SecurePrefs::SetFloat(PREF_MUSIC_VOLUMN, musicVolumn);
}

float SoundManager::GetSoundVolumn() { return soundVolumn; }
float SoundManager::GetMusicVolumn() { return musicVolumn; }

void SoundManager::PlaySound(ESound sound, bool /*loop*/) {
  if (!onSound) return;
  GameSoundSet* set = GetGameMusic();
  if (!set) return;
  if (Sound* found = set->Find(sound)) found->Play();
}

void SoundManager::StopSound(ESound sound) {
  GameSoundSet* set = GetGameMusic();
  if (!set) return;
  if (Sound* found = set->Find(sound)) found->Stop();
}

bool SoundManager::IsPlaySound(ESound sound) {
  GameSoundSet* set = GetGameMusic();
  if (!set) return false;
  Sound* found = set->Find(sound);
  return found && found->IsPlaying();
}

void SoundManager::PlayMusic(ESound sound, bool /*smoothChange*/) {
  currentMusicPlaying = sound;
  if (!onMusic) return;
  GameSoundSet* set = GetGameMusic();
  if (!set) return;
  // A fade still running would pull the new music down with it.
  StopFade();
  const bool handOver = StopPlayingMusic(set, SoundManager::CROSSFADE_SECONDS);
  if (Sound* found = set->Find(sound))
    found->Play(handOver ? SoundManager::CROSSFADE_SECONDS : SoundManager::MUSIC_START_FADE_SECONDS);
}

bool SoundManager::IsPlayingMusic(ESound sound) {
  return onMusic && GetGameMusic() && sound == currentMusicPlaying;
}

ESound SoundManager::GetCurrentMusic() { return currentMusicPlaying; }

void SoundManager::StopMusic() {
  if (GameSoundSet* set = GetGameMusic()) StopPlayingMusic(set);
}

void SoundManager::DescreaseMusic() {
  if (currentMusicPlaying == ESound::NON) return;
  GameSoundSet* set = GetGameMusic();
  if (!set) return;
  Sound* music = set->Find(currentMusicPlaying);
  if (!music || !music->audio) return;
  if (music->IsWaiting()) music->Stop();  // still being synthesised: it need not start at all
  StopFade();
  fadeRoutine = set->StartRoutine(FadeOut(music->audio, music->currentVolumn, FADE_SECONDS));
}

bool SoundManager::IsOnMusic() { return onMusic; }

void SoundManager::SetOnMusic(bool on) {
  onMusic = on;
  SecurePrefs::SetInt(PREF_ON_MUSIC, on ? 1 : 0);
  ApplySwitches();
  if (on)
    PlayMusic(currentMusicPlaying);
  else
    StopMusic();
}

bool SoundManager::IsOnSound() { return onSound; }

// Effects already playing are not stopped; the effects bus silences them while the switch is off.
void SoundManager::SetOnSound(bool on) {
  onSound = on;
  SecurePrefs::SetInt(PREF_ON_SOUND, on ? 1 : 0);
  ApplySwitches();
}

void SoundManager::SetRaceMusicStyle(int mapId) {
  GameSoundSet* set = GetGameMusic();
  if (!set) return;
  const std::string clip = RecipeFile::MapMusicName(mapId);
  if (!ClipLibrary::Recipe(clip)) return;
  for (ESound race : {ESound::MUSIC_GAME_1, ESound::MUSIC_GAME_2, ESound::MUSIC_GAME_3})
    if (Sound* sound = set->Find(race)) sound->clipName = clip;
}

void SoundManager::Reset() {
  StopFade();
  onSound = true;
  onMusic = true;
  gameMusic.Reset();
  currentMusicPlaying = ESound::NON;
  soundVolumn = 1.0f;
  musicVolumn = 1.0f;
  ApplySwitches();
}
