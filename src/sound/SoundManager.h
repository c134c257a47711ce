#pragma once
#include "sound/ESound.h"

class GameSoundSet;

// Every sound effect and music of the game goes through here: the player's two switches (effects,
// music) and two volumes, saved; which music should be playing; the fade-out at the end of a race.
// Works on the persistent sound set object tagged "GameSound"; without one every call does nothing.
class SoundManager {
 public:
  // Saved settings, in the tamper-resistant store. A switch is on only when it holds exactly 1.
  static constexpr const char* PREF_ON_SOUND = "pref_on_sound";          // int, 1 = effects on
  static constexpr const char* PREF_ON_MUSIC = "pref_on_music";          // int, 1 = music on
  static constexpr const char* PREF_SOUND_VOLUMN = "pref_sound_volumn";  // float factor 0..1
  static constexpr const char* PREF_MUSIC_VOLUMN = "pref_music_volumn";  // float factor 0..1
  static constexpr float FADE_SECONDS = 1.0f;       // length of the end-of-race fade
  static constexpr float FADE_STEP_SECONDS = 0.2f;  // the fade lowers the volume this often
  static constexpr float CROSSFADE_SECONDS = 1.2f;  // one music handing over to the next
  static constexpr float MUSIC_START_FADE_SECONDS = 0.3f;  // music starting from silence

  // Reads the saved switches and volumes and applies them; installs the interface sound player.
  static void InitSound();
  static GameSoundSet* GetGameMusic();
  static void SetSoundVolumn(float volume);  // factor 0..1
  static void SetMusicVolumn(float volume);  // factor 0..1
  static float GetSoundVolumn();             // factor 0..1
  static float GetMusicVolumn();             // factor 0..1
  static void PlaySound(ESound sound, bool loop = false);
  static void StopSound(ESound sound);
  static bool IsPlaySound(ESound sound);
  static void PlayMusic(ESound sound, bool smoothChange = false);
  static bool IsPlayingMusic(ESound sound);
  // The music last asked for, also while music is off (NON before any).
  static ESound GetCurrentMusic();
  static void StopMusic();
  // Fades the current music out over 1 s (end of a race).
  static void DescreaseMusic();
  static bool IsOnMusic();
  static void SetOnMusic(bool on);
  static bool IsOnSound();
  static void SetOnSound(bool on);

  // The race tunes play the music of this map style (MapId) from their next start.
  static void SetRaceMusicStyle(int mapId);

  // Back to the start state: both switches on, both volumes 1, no music, no sound set known (tests).
  static void Reset();
};
