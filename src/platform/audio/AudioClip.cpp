#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

AudioClip::AudioClip(std::string clipName, int clipChannels, std::vector<int16_t> pcm, int rate)
    : name(std::move(clipName)), channels(clipChannels), sampleRate(rate), samples(std::move(pcm)) {
  if (channels < 1 || channels > MAX_CHANNELS) {
    Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels, played as mono");
    channels = 1;
  }
  if (sampleRate < 1) {
    Log::Error("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) + ", using 44100");
    sampleRate = SAMPLE_RATE;
  }
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string clipName, int clipChannels,
                                                      const std::vector<float>& values, int rate) {
  std::vector<int16_t> pcm(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    float v = std::isfinite(values[i]) ? std::clamp(values[i], -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return std::make_shared<const AudioClip>(std::move(clipName), clipChannels, std::move(pcm), rate);
}
