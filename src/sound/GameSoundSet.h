#pragma once
#include <map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "sound/ESound.h"

class Sound;

// The object holding a source for every named sound. It survives scene changes; SoundManager
// finds it by its tag.
class GameSoundSet : public Behaviour {
 public:
  static constexpr const char* TAG = "GameSound";
  static constexpr const char* TEMPLATE = "Sounds/GameSoundSet";

  std::vector<Handle<Sound>> sounds;           // set in the layout; each ESound at most once
  std::map<ESound, Handle<Sound>> audioMap;    // built from sounds on waking

  void Awake() override;
  // The sound playing sound, or null.
  Sound* Find(ESound sound) const;

  // The name of the clip and of the child object that play sound ("CLICK", "MUSIC_HOME"); empty for NON.
  static const char* ClipName(ESound sound);
  static bool IsMusicSound(ESound sound);
  // The sound set of the loaded scenes, or a new one built from TEMPLATE; null when building fails.
  static GameSoundSet* Ensure();
};
