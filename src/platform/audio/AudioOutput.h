#pragma once
#include <cstdint>
#include <memory>

class AudioClip;

// Where playing sources are heard: the sound device (SdlAudioOutput) or nowhere (NullAudioOutput).
// AudioSource keeps all playback state itself and only tells the output what to do, so both
// behave the same to game code. Main thread only. New outputs copy NullAudioOutput.
class AudioOutput {
 public:
  using VoiceId = uint64_t;
  static constexpr VoiceId NO_VOICE = 0;

  virtual ~AudioOutput() = default;

  // Starts clip at startSeconds into it. volume 0..1, pitch as a playback rate (1 = as recorded).
  // NO_VOICE when nothing will be heard (no device, no free channel).
  virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float volume,
                        float pitch) = 0;
  // Changes to a voice; unknown or finished voices are ignored.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Once a frame: reclaims voices that have finished.
  virtual void Update() {}
  // Voices holding a channel (playing, paused or fading out).
  virtual int ActiveVoices() const = 0;
  // True when this output reaches a sound device.
  virtual bool IsAudible() const = 0;
};
