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
  // A ClipLibrary clip the source gets when the layout gave it none. Music takes it at every play
  // (the race music changes with the map style) and lets it go when stopped: a minute of stereo is
  // too big to keep for every track. A run nobody hears plays a short silent loop instead.
  std::string clipName;
  bool isMusic = false;        // follows the music switch and volume instead of the effects ones
  float startVolume = 0.0f;    // the source's volume when this woke, 0..1
  float currentVolumn = 0.0f;  // volume to play at: startVolume × the player's factor, 0..1

  void Awake() override;
  void Update() override;
  // Scales the base volume by factor (0..1) and sets it on the source at once.
  void ApplyVolumn(float factor);
  // From the start at currentVolumn; a playing sound restarts. Music still being synthesised
  // starts as soon as it is ready. fadeInSeconds 0: the mixer's short start.
  void Play(float fadeInSeconds = 0.0f);
  // What is still sounding fades out over fadeOutSeconds (0: a few milliseconds).
  void Stop(float fadeOutSeconds = 0.0f);
  bool IsPlaying() const;
  // Asked to play, waiting for its music to be synthesised.
  bool IsWaiting() const { return waiting; }

 private:
  bool waiting = false;
  float waitingFade = 0.0f;
};
