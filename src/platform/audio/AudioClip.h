#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound in memory: interleaved signed 16-bit PCM, mono or stereo. Immutable once made, so one
// clip is shared by every source that plays it (and read by the audio thread while it plays).
class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 44100;  // frames per second of every synthesised clip
  static constexpr int MAX_CHANNELS = 2;

  // samples: interleaved, channels values per frame; a partial last frame is dropped.
  // channels outside 1..2 and sampleRate below 1 are corrected (logged).
  AudioClip(std::string name, int channels, std::vector<int16_t> samples, int sampleRate = SAMPLE_RATE);

  // From float samples in -1..1 (values outside are clipped to full scale).
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, const std::vector<float>& samples,
                                                    int sampleRate = SAMPLE_RATE);

  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  int SampleRate() const { return sampleRate; }  // frames per second
  int64_t FrameCount() const { return static_cast<int64_t>(samples.size()) / channels; }
  double LengthSeconds() const { return static_cast<double>(FrameCount()) / sampleRate; }
  const std::vector<int16_t>& Samples() const { return samples; }
  // One sample as -1..1; frame and channel must be in range.
  float Sample(int64_t frame, int channel) const { return samples[frame * channels + channel] / 32768.0f; }

 private:
  std::string name;
  int channels;
  int sampleRate;
  std::vector<int16_t> samples;
};
