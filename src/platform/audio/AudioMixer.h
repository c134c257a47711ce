#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioVoice.h"

// The game's mixer, the same for the sound device and for a headless capture. Voices add into a
// music bus or an effects bus; each bus has its mixing level and a gain (the player's switch and
// volume) that glides; the music dips under loud effects; the master bus takes headroom off the
// sum, runs it through a look-ahead limiter and a soft clip, so no sample ever reaches full scale
// whatever overlaps. Start, Update and the setters are for the main thread, Render for the audio
// thread; a mutex keeps the voice list steady while a block renders.
class AudioMixer {
 public:
  static constexpr int VOICES = 32;                 // voices that can sound at once
  static constexpr float MUSIC_LEVEL = 1.0f;         // music bus against the effects
  static constexpr float EFFECTS_LEVEL = 0.85f;
  static constexpr float MASTER_HEADROOM = 0.5f;     // -6 dB off the sum of both buses
  static constexpr float LIMIT = 0.84f;              // the limiter's ceiling (about -1.5 dBFS)
  static constexpr float CLIP_KNEE = 0.88f;          // the soft clip bends above this...
  static constexpr float CLIP_CEILING = 0.97f;       // ...towards this, never past it
  static constexpr float DUCK_GAIN = 0.6f;           // the music under a loud effect (about -4.4 dB)
  static constexpr double LOOKAHEAD_SECONDS = 0.003;
  static constexpr double LIMITER_RELEASE_SECONDS = 0.15;
  static constexpr double BUS_GLIDE_SECONDS = 0.03;  // time constant of bus gain changes
  static constexpr double DUCK_ATTACK_SECONDS = 0.05;
  static constexpr double DUCK_RELEASE_SECONDS = 0.5;

  // outRate frames per second, outChannels interleaved (1 mono, 2 stereo, more: the front pair).
  AudioMixer(int outRate, int outChannels);

  AudioOutput::VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceStart& start);
  void SetVolume(AudioOutput::VoiceId voice, float volume);
  void SetPitch(AudioOutput::VoiceId voice, float pitch);
  void SetLoop(AudioOutput::VoiceId voice, bool loop);
  void Pause(AudioOutput::VoiceId voice);
  void Resume(AudioOutput::VoiceId voice);
  void Stop(AudioOutput::VoiceId voice, float fadeSeconds);
  void SetBusGain(AudioBus bus, float gain);  // 0..1 on top of the bus's mixing level
  float BusGain(AudioBus bus) const;
  // Gives the channels of finished voices back.
  void Update();
  int ActiveVoices() const;

  // Audio thread: the next frames frames of the mix as 16-bit samples.
  void Render(int16_t* out, int frames);

  int OutRate() const { return outRate; }
  int OutChannels() const { return outChannels; }

 private:
  static constexpr int BLOCK = 256;  // frames mixed at a time
  struct Channel {
    AudioVoice voice;
    AudioBus bus = AudioBus::EFFECTS;
    bool ducks = false;
    uint32_t generation = 0;
    bool busy = false;  // main thread; the audio thread sees it under the mutex
  };
  Channel* Find(AudioOutput::VoiceId voice);
  void RenderBlock(int16_t* out, int frames);
  float Limit(float left, float right, float* outLeft, float* outRight);

  int outRate;
  int outChannels;
  std::vector<std::unique_ptr<Channel>> channels;
  mutable std::mutex mutex;
  std::array<std::atomic<float>, 2> busTarget{};
  bool reportedFull = false;
  // Audio thread only.
  std::array<float, 2> busGain{};
  float duck = 1.0f;
  std::vector<float> music, effects;
  // Look-ahead limiter: the delayed signal, the gain each frame needs, a running minimum of it
  // over the look-ahead, and a moving average of that minimum so the gain is down in time.
  int lookahead = 1;
  std::vector<float> delayLeft, delayRight, needed, window;
  std::vector<int64_t> minQueue;  // indices into needed, increasing needed values (monotonic queue)
  int minHead = 0, minTail = 0;
  int64_t position = 0;
  double windowSum = 0.0;
  float released = 1.0f;
  float releaseCoef = 0.0f;
};
