#include "sound/SoundManager.h"

// Stand-in until the sound set exists: no sound set, so every call does nothing.
namespace {
bool onSound = true;
bool onMusic = true;
}  // namespace

void SoundManager::InitSound() {}
GameSoundSet* SoundManager::GetGameMusic() { return nullptr; }
void SoundManager::SetSoundVolumn(float) {}
void SoundManager::SetMusicVolumn(float) {}
void SoundManager::PlaySound(ESound, bool) {}
void SoundManager::StopSound(ESound) {}
bool SoundManager::IsPlaySound(ESound) { return false; }
void SoundManager::PlayMusic(ESound, bool) {}
bool SoundManager::IsPlayingMusic(ESound) { return false; }
void SoundManager::StopMusic() {}
void SoundManager::DescreaseMusic() {}
bool SoundManager::IsOnMusic() { return onMusic; }
void SoundManager::SetOnMusic(bool on) { onMusic = on; }
bool SoundManager::IsOnSound() { return onSound; }
void SoundManager::SetOnSound(bool on) { onSound = on; }
