#pragma once
#include "platform/Behaviour.h"
#include "platform/Handle.h"

class AudioSource;

// A sound of its own on an object (the car's engine, crash and head hit) that honours the player's
// switches: it starts only while effects are on, and its source is mixed on the effects bus (the
// music bus for music), so switching effects off silences it even while it plays. It follows the
// player's volume of its kind on top of the level its source had when it woke.
class IndividualSound : public Behaviour {
 public:
  Handle<AudioSource> audioSource;  // the object's own source when left unset
  bool isMusic = false;             // pauses itself while music is switched off

  void Awake() override;
  void Update() override;

  // Starts from the beginning while effects are on, unless it is already playing.
  void Play();
  // Both act only on a playing source.
  void Stop();
  void Pause();
  // Playback rate: 1 as recorded (clamped by the source).
  void Pitch(float pitch);
  float Pitch() const;
  bool IsPlaying() const;

 private:
  void ApplyVolume();
  float baseVolume = 1.0f;
  float appliedFactor = -1.0f;
};
