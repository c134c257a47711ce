#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "sound/ESound.h"

class AudioSource;

// One named sound of the sound set: the source that plays it and the volume it plays at.
class Sound : public Behaviour {
 public:
  ESound sound = ESound::NON;
  Handle<AudioSource> audio;   // clip, loop and base volume come from the layout
  // A ClipLibrary clip the source gets on its first play when the layout gave it none: a
  // headless run then never builds music nobody hears.
  std::string clipName;
  bool isMusic = false;        // follows the music switch and volume instead of the effects ones
  float startVolume = 0.0f;    // the source's volume when this woke, 0..1
  float currentVolumn = 0.0f;  // volume to play at: startVolume × the player's factor, 0..1

  void Awake() override;
  // Scales the base volume by factor (0..1) and sets it on the source at once.
  void ApplyVolumn(float factor);
  // From the start at currentVolumn; a playing sound restarts.
  void Play();
  void Stop();
  bool IsPlaying() const;
};
