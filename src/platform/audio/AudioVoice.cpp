#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void AudioVoice::Begin(std::shared_ptr<const AudioClip> newClip, double startSeconds, bool loop, float volume,
                       float pitch) {
  clip = std::move(newClip);
  const double length = clip ? clip->LengthSeconds() : 0.0;
  startSeconds = std::isfinite(startSeconds) ? std::clamp(startSeconds, 0.0, length) : 0.0;
  frame = clip ? startSeconds * clip->SampleRate() : 0.0;
  rate = std::max(pitch, 0.01f);
  targetVolume.store(std::clamp(volume, 0.0f, 1.0f));
  targetPitch.store(static_cast<float>(rate));
  // A clip starts on its own silence; a cut into its middle fades in instead of clicking.
  gain = startSeconds > 0.0 ? 0.0f : targetVolume.load();
  looping.store(loop);
  positionSeconds.store(startSeconds);
  state.store(clip ? PLAYING : STOPPED);
  finished.store(clip == nullptr, std::memory_order_release);
}

void AudioVoice::Release() {
  state.store(STOPPED);
  finished.store(true, std::memory_order_release);
  clip.reset();
}

void AudioVoice::SetVolume(float volume) { targetVolume.store(std::clamp(volume, 0.0f, 1.0f)); }
void AudioVoice::SetPitch(float pitch) { targetPitch.store(std::max(pitch, 0.01f)); }
void AudioVoice::SetLoop(bool loop) { looping.store(loop); }

void AudioVoice::Pause() {
  int expected = PLAYING;
  state.compare_exchange_strong(expected, PAUSED);
}

void AudioVoice::Resume() {
  int expected = PAUSED;
  state.compare_exchange_strong(expected, PLAYING);
}

void AudioVoice::Stop() { state.store(STOPPED); }

void AudioVoice::Render(int16_t* out, int frames, int outChannels, int outRate) {
  const size_t outValues = static_cast<size_t>(frames) * static_cast<size_t>(outChannels);
  if (!clip || finished.load(std::memory_order_relaxed) || frames <= 0 || outChannels <= 0 || outRate <= 0) {
    std::memset(out, 0, outValues * sizeof(int16_t));
    return;
  }
  const int16_t* pcm = clip->Samples().data();
  const int64_t count = clip->FrameCount();
  const int channels = clip->Channels();
  const double toClip = static_cast<double>(clip->SampleRate()) / outRate;
  const float gainStep = static_cast<float>(1.0 / (GAIN_RAMP_SECONDS * outRate));
  const double glide = 1.0 - std::exp(-1.0 / (PITCH_GLIDE_SECONDS * outRate));
  const int mode = state.load();
  const float wantGain = mode == PLAYING ? targetVolume.load() : 0.0f;
  const double wantRate = targetPitch.load();
  const bool loop = looping.load();

  int i = 0;
  for (; i < frames; ++i) {
    if (gain < wantGain)
      gain = std::min(wantGain, gain + gainStep);
    else if (gain > wantGain)
      gain = std::max(wantGain, gain - gainStep);
    if (mode != PLAYING && gain <= 0.0f) {
      if (mode == STOPPED) finished.store(true, std::memory_order_release);
      break;
    }
    if (frame >= static_cast<double>(count)) {
      if (!loop || count == 0) {
        finished.store(true, std::memory_order_release);
        break;
      }
      frame = std::fmod(frame, static_cast<double>(count));
    }
    rate += (wantRate - rate) * glide;

    const int64_t i0 = static_cast<int64_t>(frame);
    const float t = static_cast<float>(frame - static_cast<double>(i0));
    const int64_t i1 = i0 + 1 < count ? i0 + 1 : (loop ? 0 : -1);
    float side[2] = {0.0f, 0.0f};
    for (int c = 0; c < channels; ++c) {
      const float a = pcm[i0 * channels + c];
      const float b = i1 >= 0 ? static_cast<float>(pcm[i1 * channels + c]) : 0.0f;
      side[c] = (a + (b - a) * t) * gain;
    }
    if (channels == 1) side[1] = side[0];
    int16_t* o = out + static_cast<size_t>(i) * outChannels;
    if (outChannels == 1) {
      o[0] = static_cast<int16_t>(
          std::clamp(std::lround(channels == 1 ? side[0] : 0.5f * (side[0] + side[1])), -32768L, 32767L));
    } else {
      o[0] = static_cast<int16_t>(std::clamp(std::lround(side[0]), -32768L, 32767L));
      o[1] = static_cast<int16_t>(std::clamp(std::lround(side[1]), -32768L, 32767L));
      for (int c = 2; c < outChannels; ++c) o[c] = 0;
    }

    frame += rate * toClip;
  }
  if (i < frames)
    std::memset(out + static_cast<size_t>(i) * outChannels, 0, (frames - i) * outChannels * sizeof(int16_t));
  positionSeconds.store(frame / clip->SampleRate(), std::memory_order_relaxed);
}
