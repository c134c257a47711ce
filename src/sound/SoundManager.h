#pragma once
#include "sound/ESound.h"

class GameSoundSet;

// Every sound effect and music of the game goes through here: the player's two switches (effects,
// music) and two volumes, saved; which music should be playing; the fade-out at the end of a race.
// Works on the persistent sound set object tagged "GameSound"; without one every call does nothing.
class SoundManager {
 public:
  static void InitSound();
  static GameSoundSet* GetGameMusic();
  static void SetSoundVolumn(float volume);  // factor 0..1
  static void SetMusicVolumn(float volume);  // factor 0..1
  static void PlaySound(ESound sound, bool loop = false);
  static void StopSound(ESound sound);
  static bool IsPlaySound(ESound sound);
  static void PlayMusic(ESound sound, bool smoothChange = false);
  static bool IsPlayingMusic(ESound sound);
  static void StopMusic();
  // Fades the current music out over 1 s (end of a race).
  static void DescreaseMusic();
  static bool IsOnMusic();
  static void SetOnMusic(bool on);
  static bool IsOnSound();
  static void SetOnSound(bool on);
};
