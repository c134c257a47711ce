/*
 * Plays one clip as a resampled stereo stream with click-free gain changes. Setters store atomics
 * that Mix reads once per call, so a change is heard from the next block on. Mix alone moves the
 * gain, rate and read position, and adds its result to the caller's buffer. Begin and Release
 * touch plain fields and the clip, so they must not overlap with Mix; AudioMixer holds its mutex
 * around all three.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

void AudioVoice::Begin(std::shared_ptr<const AudioClip> newClip, double startSeconds, bool loop, float volume,
                       float pitch, float fadeInSeconds) {
  clip = std::move(newClip);
  const double length = clip ? clip->LengthSeconds() : 0.0;
  startSeconds = std::isfinite(startSeconds) ? std::clamp(startSeconds, 0.0, length) : 0.0;
  frame = clip ? startSeconds * clip->SampleRate() : 0.0;
  // The floor keeps the read position moving forwards. The rate starts at the wanted pitch, so
  // only later changes glide.
  rate = std::max(pitch, 0.01f);
  targetVolume.store(std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
  targetPitch.store(static_cast<float>(rate));
  stopSeconds.store(0.0f);
  // Even a clip that starts on its own silence ramps in: a loop or a restart may not.
  gain = 0.0f;
  starting = true;
  seenMode = PLAYING;
  const float wantVolume = targetVolume.load();
  // The ramp's step is set for a climb from 0 to 1, so a quieter target would be reached early.
  // Dividing by the volume corrects that: 2 s at volume 0.5 gives a 4 s ramp, which passes 0.5
  // after 2 s.
  startRampSeconds = std::isfinite(fadeInSeconds) && fadeInSeconds > 0.0f && wantVolume > 0.0f
                         ? std::max(START_RAMP_SECONDS, static_cast<double>(fadeInSeconds) / wantVolume)
                         : START_RAMP_SECONDS;
  looping.store(loop);
  positionSeconds.store(startSeconds);
  state.store(clip ? PLAYING : STOPPED);
  audible.store(false);
  finished.store(clip == nullptr, std::memory_order_release);
}

void AudioVoice::Release() {
  state.store(STOPPED);
  audible.store(false);
  finished.store(true, std::memory_order_release);
  clip.reset();
}

void AudioVoice::SetVolume(float volume) {
  if (!std::isnan(volume)) targetVolume.store(std::clamp(volume, 0.0f, 1.0f));
}
void AudioVoice::SetPitch(float pitch) {
  if (!std::isnan(pitch)) targetPitch.store(std::max(pitch, 0.01f));
}
void AudioVoice::SetLoop(bool loop) { looping.store(loop); }

// Swaps only from PLAYING. A plain store could turn a stopping voice into a paused one, which
// would then not finish.
void AudioVoice::Pause() {
  int expected = PLAYING;
  state.compare_exchange_strong(expected, PAUSED);
}

void AudioVoice::Resume() {
  int expected = PAUSED;
  state.compare_exchange_strong(expected, PLAYING);
}

void AudioVoice::Stop(float fadeSeconds) {
  // Stored before the state, so a Mix that sees STOPPED also sees the fade belonging to it.
  stopSeconds.store(std::isfinite(fadeSeconds) ? std::max(0.0f, fadeSeconds) : 0.0f);
  state.store(STOPPED);
}

void AudioVoice::Mix(float* stereo, int frames, int outRate) {
  if (!clip || finished.load(std::memory_order_relaxed) || frames <= 0 || outRate <= 0) return;
  const int16_t* pcm = clip->Samples().data();
  const int64_t count = clip->FrameCount();
  const int channels = clip->Channels();
  // Clip frames per output frame at pitch 1: a 22050 Hz clip on a 44100 Hz output gives 0.5.
  const double toClip = static_cast<double>(clip->SampleRate()) / outRate;
  const double glide = 1.0 - std::exp(-1.0 / (PITCH_GLIDE_SECONDS * outRate));
  const int mode = state.load();
  const float wantGain = mode == PLAYING ? targetVolume.load() : 0.0f;
  const double wantRate = targetPitch.load();
  const bool loop = looping.load();
  // Per-sample gain steps: a start ramps in, a stop or pause ramps out (slower when asked to), and
  // a volume change while playing glides.
  if (mode != seenMode) {
    // A stop or pause fades from wherever the gain is now; a long fade takes its whole time.
    const float fade = stopSeconds.load();
    // Dividing the present gain by the fade's frames makes it end on time from any level: 0.5 over
    // 2 s at 48000 Hz is 0.5 / 96000 per frame. The step is set once per mode change, so another
    // Stop during the fade doesn't alter it.
    fadeStep = mode != PLAYING && fade > 0.0f
                   ? static_cast<float>(std::max(gain, 1e-4f) / (std::max<double>(fade, GAIN_RAMP_SECONDS) * outRate))
                   : static_cast<float>(1.0 / (GAIN_RAMP_SECONDS * outRate));
    seenMode = mode;
  }
  float step;
  if (mode != PLAYING)
    step = fadeStep;
  else if (starting)
    step = static_cast<float>(1.0 / (startRampSeconds * outRate));
  else
    step = static_cast<float>(1.0 / (VOLUME_GLIDE_SECONDS * outRate));
  constexpr float SCALE = 1.0f / 32768.0f;

  int i = 0;
  for (; i < frames; ++i) {
    if (gain < wantGain) {
      // min and max land exactly on the target, which the tests for the end of a ramp below rely
      // on.
      gain = std::min(wantGain, gain + step);
    } else if (gain > wantGain) {
      gain = std::max(wantGain, gain - step);
    }
    if (starting && gain >= wantGain) starting = false;
    // A paused voice leaves before the read position moves, so it resumes where it fell silent; a
    // stopped one is finished.
    if (mode != PLAYING && gain <= 0.0f) {
      if (mode == STOPPED) finished.store(true, std::memory_order_release);
      break;
    }
    if (frame >= static_cast<double>(count)) {
      if (!loop || count == 0) {
        finished.store(true, std::memory_order_release);
        break;
      }
      // Keeps the fraction, so a loop stays in time: frame 1000.25 of 1000 becomes 0.25.
      frame = std::fmod(frame, static_cast<double>(count));
    }
    rate += (wantRate - rate) * glide;

    const int64_t i0 = static_cast<int64_t>(frame);
    const float t = static_cast<float>(frame - static_cast<double>(i0));
    // The last frame blends into the first when looping, otherwise into silence (-1), without
    // reading past the end.
    const int64_t i1 = i0 + 1 < count ? i0 + 1 : (loop ? 0 : -1);
    const float g = gain * SCALE;
    float* o = stereo + static_cast<size_t>(i) * 2;
    if (channels == 1) {
      const float a = pcm[i0];
      const float b = i1 >= 0 ? static_cast<float>(pcm[i1]) : 0.0f;
      // Linear blend of two neighbours: 100 and 200 at t = 0.25 give 125.
      const float v = (a + (b - a) * t) * g;
      o[0] += v;
      o[1] += v;
    } else {
      for (int c = 0; c < 2; ++c) {
        const float a = pcm[i0 * 2 + c];
        const float b = i1 >= 0 ? static_cast<float>(pcm[i1 * 2 + c]) : 0.0f;
        o[c] += (a + (b - a) * t) * g;
      }
    }
    frame += rate * toClip;
  }
  // A voice that ended in this block counts as silent, so the mixer stops ducking for it.
  audible.store(i > 0 && gain > 0.0f && !finished.load(std::memory_order_relaxed), std::memory_order_relaxed);
  positionSeconds.store(frame / clip->SampleRate(), std::memory_order_relaxed);
}

// Renders this voice alone, overwriting out, with no bus gains or limiter. It allocates a buffer
// on each call.
void AudioVoice::Render(int16_t* out, int frames, int outChannels, int outRate) {
  if (frames <= 0 || outChannels <= 0) return;
  std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
  Mix(stereo.data(), frames, outRate);
  // Undoes the 1/32768 scale in Mix, so a clip sample at full gain comes back unchanged; the clamp
  // catches +1.0, which would be 32768.
  auto toPcm = [](float v) { return static_cast<int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L)); };
  for (int i = 0; i < frames; ++i) {
    const float l = stereo[static_cast<size_t>(i) * 2], r = stereo[static_cast<size_t>(i) * 2 + 1];
    int16_t* o = out + static_cast<size_t>(i) * outChannels;
    if (outChannels == 1) {
      o[0] = toPcm(0.5f * (l + r));
      continue;
    }
    o[0] = toPcm(l);
    o[1] = toPcm(r);
    for (int c = 2; c < outChannels; ++c) o[c] = 0;
  }
}
