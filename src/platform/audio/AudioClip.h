#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Interleaved float samples in a block of their own, zeroed, that a clip takes over and turns into
// its 16-bit samples in place. A music loop is mixed in one: a separate 16-bit copy would be half
// as much again while both are held, at the moment the game needs the most memory.
class FloatBlock {
 public:
  explicit FloatBlock(size_t count);
  float* data() { return values.get(); }
  const float* data() const { return values.get(); }
  size_t size() const { return count; }
  float& operator[](size_t i) { return values.get()[i]; }
  float operator[](size_t i) const { return values.get()[i]; }
  float* begin() { return data(); }
  float* end() { return data() + count; }
  const float* begin() const { return data(); }
  const float* end() const { return data() + count; }

 private:
  friend class AudioClip;
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  std::unique_ptr<float, Free> values;
  size_t count = 0;
};

// A sound in memory: interleaved signed 16-bit PCM, mono or stereo. Immutable once made, so one
// clip is shared by every source that plays it (and read by the audio thread while it plays).
class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 44100;  // frames per second of every synthesised clip
  static constexpr int MAX_CHANNELS = 2;

  // samples: interleaved, channels values per frame; a partial last frame is dropped.
  // channels outside 1..2 and sampleRate below 1 are corrected (logged).
  AudioClip(std::string name, int channels, const std::vector<int16_t>& samples, int sampleRate = SAMPLE_RATE);
  // From float samples in -1..1 (values outside are clipped to full scale), converted in the
  // block's own memory, which is then shrunk to the 16-bit size.
  AudioClip(std::string name, int channels, FloatBlock samples, int sampleRate = SAMPLE_RATE);

  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  int SampleRate() const { return sampleRate; }  // frames per second
  int64_t FrameCount() const { return static_cast<int64_t>(count) / channels; }
  double LengthSeconds() const { return static_cast<double>(FrameCount()) / sampleRate; }
  std::span<const int16_t> Samples() const { return {pcm.get(), count}; }
  // One sample as -1..1; frame and channel must be in range.
  float Sample(int64_t frame, int channel) const {
    return pcm.get()[frame * channels + channel] / 32768.0f;
  }

 private:
  void Check();

  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  std::string name;
  int channels;
  int sampleRate;
  std::unique_ptr<int16_t, Free> pcm;
  size_t count = 0;
};
