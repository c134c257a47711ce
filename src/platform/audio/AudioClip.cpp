#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/Log.h"

namespace {
int16_t ToPcm(float value) {
  const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  return static_cast<int16_t>(std::lround(v * 32767.0f));
}

void* Allocate(size_t count, size_t size) {
  // calloc: a large block comes straight from the system already zeroed, so pages are only
  // touched as they are written.
  void* p = std::calloc(std::max<size_t>(count, 1), size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

FloatBlock::FloatBlock(size_t n) : values(static_cast<float*>(Allocate(n, sizeof(float)))), count(n) {}

AudioClip::AudioClip(std::string clipName, int clipChannels, const std::vector<int16_t>& samples, int rate)
    : name(std::move(clipName)),
      channels(clipChannels),
      sampleRate(rate),
      pcm(static_cast<int16_t*>(Allocate(samples.size(), sizeof(int16_t)))),
      count(samples.size()) {
  if (count) std::memcpy(pcm.get(), samples.data(), count * sizeof(int16_t));
  Check();
}

AudioClip::AudioClip(std::string clipName, int clipChannels, FloatBlock samples, int rate)
    : name(std::move(clipName)), channels(clipChannels), sampleRate(rate), count(samples.count) {
  // Sample i goes to bytes 2i..2i+1, which held a float already read (float i/2), so the block is
  // converted front to back in place.
  auto* bytes = reinterpret_cast<unsigned char*>(samples.values.release());
  for (size_t i = 0; i < count; ++i) {
    float v;
    std::memcpy(&v, bytes + i * sizeof(float), sizeof v);
    const int16_t s = ToPcm(v);
    std::memcpy(bytes + i * sizeof(int16_t), &s, sizeof s);
  }
  void* shrunk = std::realloc(bytes, std::max<size_t>(count, 1) * sizeof(int16_t));
  pcm.reset(static_cast<int16_t*>(shrunk ? shrunk : bytes));  // a failed shrink keeps the block
  Check();
}

void AudioClip::Check() {
  if (channels < 1 || channels > MAX_CHANNELS) {
    Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels, played as mono");
    channels = 1;
  }
  if (sampleRate < 1) {
    Log::Error("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) + ", using 44100");
    sampleRate = SAMPLE_RATE;
  }
  count -= count % static_cast<size_t>(channels);
}
