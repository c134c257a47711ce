#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

// One clip sounding on one mixer channel, resampled on the fly so its pitch (playback rate) can
// change at any moment. The main thread owns the voice while it is idle (Begin, Release) and steers
// it with the setters while it plays; the audio thread calls Render. Volume glides, pitch glides,
// and stops and pauses fade out over a few milliseconds, so nothing clicks and an engine sound
// whose pitch follows the car's speed moves smoothly between the 60 updates a second.
class AudioVoice {
 public:
  static constexpr double GAIN_RAMP_SECONDS = 0.006;   // a full-scale volume change, and every fade
  static constexpr double PITCH_GLIDE_SECONDS = 0.02;  // time constant of pitch changes

  // Main thread, while no audio thread renders this voice. startSeconds into the clip (a start
  // past 0 fades in); volume 0..1; pitch > 0 (1 = as recorded).
  void Begin(std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float volume, float pitch);
  // Main thread, once the audio thread no longer renders this voice: lets the clip go.
  void Release();

  void SetVolume(float volume);  // 0..1
  void SetPitch(float pitch);    // playback rate
  void SetLoop(bool loop);
  void Pause();  // fades out and holds the position
  void Resume();
  void Stop();  // fades out, then Finished
  // Silent for good: stopped, or a one-shot ran to its end. Any thread.
  bool Finished() const { return finished.load(std::memory_order_acquire); }
  // Where rendering has got to in the clip, in seconds. Any thread.
  double PositionSeconds() const { return positionSeconds.load(std::memory_order_relaxed); }

  // Audio thread: replaces out with frames frames of outChannels interleaved 16-bit samples at
  // outRate frames per second. A mono clip goes to both front channels; a stereo clip's sides go
  // left and right (both mixed on a mono device).
  void Render(int16_t* out, int frames, int outChannels, int outRate);

 private:
  enum State : int { PLAYING, PAUSED, STOPPED };

  std::shared_ptr<const AudioClip> clip;
  std::atomic<float> targetVolume{1.0f};
  std::atomic<float> targetPitch{1.0f};
  std::atomic<bool> looping{false};
  std::atomic<int> state{STOPPED};
  std::atomic<bool> finished{true};
  std::atomic<double> positionSeconds{0.0};
  // Audio thread only while the voice plays.
  double frame = 0.0;
  float gain = 0.0f;
  double rate = 1.0;
};
