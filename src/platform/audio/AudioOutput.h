#pragma once
#include <cstdint>
#include <memory>

class AudioClip;

// The two groups every voice is mixed into before the master bus: each has its own level and the
// player's switch (AudioMixer).
enum class AudioBus : int { MUSIC = 0, EFFECTS = 1 };

// How a voice starts: where in its clip, how loud, how fast, on which bus.
struct VoiceStart {
  double startSeconds = 0.0;   // into the clip
  bool loop = false;
  float volume = 1.0f;         // 0..1
  float pitch = 1.0f;          // playback rate, 1 = as recorded
  AudioBus bus = AudioBus::EFFECTS;
  bool ducksMusic = false;     // a loud effect: the music bus dips while it sounds
  float fadeInSeconds = 0.0f;  // 0: the mixer's short click-free start
};

// Where playing sources are heard: the sound device (SdlAudioOutput) or nowhere unless captured
// (NullAudioOutput). AudioSource keeps all playback state itself and only tells the output what
// to do, so both behave the same to game code. Main thread only. New outputs copy NullAudioOutput.
class AudioOutput {
 public:
  using VoiceId = uint64_t;
  static constexpr VoiceId NO_VOICE = 0;

  virtual ~AudioOutput() = default;

  // NO_VOICE when nothing will be heard (no device, no free channel).
  virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceStart& start) = 0;
  // Changes to a voice; unknown or finished voices are ignored.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  // Fades out over fadeSeconds (0: the mixer's few milliseconds), then the voice ends.
  virtual void Stop(VoiceId voice, float fadeSeconds = 0.0f) = 0;
  // The switch and volume of a bus: 0 silences it, 1 leaves it at its mixing level. Glides.
  virtual void SetBusGain(AudioBus /*bus*/, float /*gain*/) {}
  // Once a frame with the unscaled frame time: reclaims voices that have finished.
  virtual void Update(double /*elapsedSeconds*/) {}
  // Voices holding a channel (playing, paused or fading out).
  virtual int ActiveVoices() const = 0;
  // True when something hears this output: a sound device or a capture.
  virtual bool IsAudible() const = 0;
  // True once the device behind the output has gone (unplugged, its server stopped).
  virtual bool IsLost() const { return false; }
};
