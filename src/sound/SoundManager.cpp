#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/SecurePrefs.h"
#include "screens/widgets/UiSound.h"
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

void StopPlayingMusic(GameSoundSet* set) {
  for (const Handle<Sound>& handle : set->sounds)
    if (Sound* sound = handle.Get(); sound && sound->isMusic && sound->IsPlaying()) sound->Stop();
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
  StopPlayingMusic(set);
  if (Sound* found = set->Find(sound)) found->Play();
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
  StopFade();
  fadeRoutine = set->StartRoutine(FadeOut(music->audio, music->currentVolumn, FADE_SECONDS));
}

bool SoundManager::IsOnMusic() { return onMusic; }

void SoundManager::SetOnMusic(bool on) {
  onMusic = on;
  SecurePrefs::SetInt(PREF_ON_MUSIC, on ? 1 : 0);
  if (on)
    PlayMusic(currentMusicPlaying);
  else
    StopMusic();
}

bool SoundManager::IsOnSound() { return onSound; }

// Effects already playing run to their end.
void SoundManager::SetOnSound(bool on) {
  onSound = on;
  SecurePrefs::SetInt(PREF_ON_SOUND, on ? 1 : 0);
}

void SoundManager::Reset() {
  StopFade();
  onSound = true;
  onMusic = true;
  gameMusic.Reset();
  currentMusicPlaying = ESound::NON;
  soundVolumn = 1.0f;
  musicVolumn = 1.0f;
}
