#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

// One clip sounding on one mixer channel, resampled on the fly so its pitch (playback rate) can
// change at any moment. The main thread owns the voice while it is idle (Begin, Release) and steers
// it with the setters while it plays; the audio thread calls Mix. Every start fades in, every stop
// and pause fades out, volume changes glide and pitch changes glide, so nothing clicks and an
// engine sound whose pitch follows the car's speed moves smoothly between the 60 updates a second.
class AudioVoice {
 public:
  static constexpr double START_RAMP_SECONDS = 0.003;    // silence to full scale at every start
  static constexpr double GAIN_RAMP_SECONDS = 0.006;     // full scale to silence at a stop or pause
  static constexpr double VOLUME_GLIDE_SECONDS = 0.03;   // a full-scale volume change while playing
  static constexpr double PITCH_GLIDE_SECONDS = 0.02;    // time constant of pitch changes

  // Main thread, while no audio thread mixes this voice. startSeconds into the clip; volume 0..1;
  // pitch > 0 (1 = as recorded); fadeInSeconds above START_RAMP_SECONDS fades in more slowly.
  void Begin(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float volume, float pitch,
             float fadeInSeconds = 0.0f);
  // Main thread, once the audio thread no longer mixes this voice: lets the clip go.
  void Release();

  void SetVolume(float volume);  // 0..1
  void SetPitch(float pitch);    // playback rate
  void SetLoop(bool loop);
  void Pause();  // fades out and holds the position
  void Resume();
  // Fades out over fadeSeconds (at least GAIN_RAMP_SECONDS for a full-scale voice), then Finished.
  void Stop(float fadeSeconds = 0.0f);
  // Silent for good: stopped, or a one-shot ran to its end. Any thread.
  bool Finished() const { return finished.load(std::memory_order_acquire); }
  // Sounding now (not faded out, not finished). Any thread.
  bool Audible() const { return audible.load(std::memory_order_relaxed); }
  // Where rendering has got to in the clip, in seconds. Any thread.
  double PositionSeconds() const { return positionSeconds.load(std::memory_order_relaxed); }

  // Audio thread: adds frames stereo frames (left, right interleaved, full scale 1.0) at outRate
  // frames per second into stereo. A mono clip goes to both sides.
  void Mix(float* stereo, int frames, int outRate);
  // The same, alone, as outChannels interleaved 16-bit samples (front pair; a mono device gets the
  // mean of both sides). For tools and tests that look at one voice.
  void Render(int16_t* out, int frames, int outChannels, int outRate);

 private:
  enum State : int { PLAYING, PAUSED, STOPPED };

  std::shared_ptr<const AudioClip> clip;
  std::atomic<float> targetVolume{1.0f};
  std::atomic<float> targetPitch{1.0f};
  std::atomic<float> stopSeconds{0.0f};
  std::atomic<bool> looping{false};
  std::atomic<int> state{STOPPED};
  std::atomic<bool> finished{true};
  std::atomic<bool> audible{false};
  std::atomic<double> positionSeconds{0.0};
  // Audio thread only while the voice plays.
  double frame = 0.0;
  float gain = 0.0f;
  double rate = 1.0;
  double startRampSeconds = START_RAMP_SECONDS;
  bool starting = true;
  int seenMode = PLAYING;
  float fadeStep = 0.0f;
};
