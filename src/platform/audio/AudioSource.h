#pragma once
#include <memory>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

// Plays one clip at a time. All playback state lives here and moves with the unscaled frame time
// (a paused game, time scale 0, does not stop sounds), so headless runs read the same state the
// windowed game would hear. A source plays only while active and enabled; deactivating it stops it.
class AudioSource : public Behaviour {
 public:
  static constexpr float MIN_PITCH = 0.1f;  // slowest playback rate
  static constexpr float MAX_PITCH = 3.0f;  // fastest playback rate

  bool playOnAwake = false;  // starts playing each time the source becomes active (needs a clip)

  const std::shared_ptr<const AudioClip>& clip() const { return currentClip; }
  // A different clip stops the source; the same clip changes nothing.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  // From the start; a playing or paused source restarts. Needs a clip and an active source.
  // fadeInSeconds 0: the mixer's short click-free start.
  void Play(float fadeInSeconds = 0.0f);
  // Stops and rewinds; what is still sounding fades out over fadeOutSeconds (0: a few milliseconds).
  void Stop(float fadeOutSeconds = 0.0f);
  // Holds the position; only a playing source pauses.
  void Pause();
  // Goes on from where Pause held it.
  void UnPause();

  bool isPlaying() const { return state == State::PLAYING; }  // false while paused
  bool isPaused() const { return state == State::PAUSED; }

  float volume() const { return currentVolume; }  // 0..1
  void SetVolume(float volume);                   // clamped to 0..1; NaN is ignored
  float pitch() const { return currentPitch; }    // playback rate: 1 as recorded, 2 an octave up and twice as fast
  void SetPitch(float pitch);                     // clamped to MIN_PITCH..MAX_PITCH; NaN is ignored
  AudioBus bus() const { return mixBus; }  // where the mixer adds it: effects unless set
  void SetBus(AudioBus bus);                 // takes effect at the next start
  bool ducksMusic = false;                   // a loud effect: the music dips while it sounds
  bool loop() const { return looping; }
  void SetLoop(bool loop);
  // Position in the clip, in the clip's own seconds: it moves by pitch × unscaled frame time.
  double time() const { return position; }
  // Moves the position, clamped into the clip; a playing source goes on from there.
  void SetTime(double seconds);

  // Called by AudioSystem once a frame with the unscaled frame time in seconds.
  void Advance(double seconds);
  // Called by AudioSystem when its output goes away: forget the voice.
  void DropVoice() { voice = AudioOutput::NO_VOICE; }
  // Called by AudioSystem on a new output: a playing source goes on there from its position.
  void RestartVoice();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~AudioSource() override;

 private:
  enum class State { STOPPED, PLAYING, PAUSED };
  void StartVoice(float fadeInSeconds = 0.0f);
  void StopVoice(float fadeOutSeconds = 0.0f);
  void SetState(State next);

  std::shared_ptr<const AudioClip> currentClip;
  State state = State::STOPPED;
  float currentVolume = 1.0f;
  float currentPitch = 1.0f;
  bool looping = false;
  AudioBus mixBus = AudioBus::EFFECTS;
  double position = 0.0;
  AudioOutput::VoiceId voice = AudioOutput::NO_VOICE;
  bool warnedNoClip = false;
  bool warnedInactive = false;
};
