/*
 * Turns playing voices into 16-bit frames. Render cuts a request into blocks; RenderBlock sums the
 * busy channels into two stereo buffers, applies the gliding bus and duck gains, then passes each
 * frame through Limit, SoftClip and ToPcm. Start returns an id made of a channel and its
 * generation, which Find checks on later calls. The setters skip the mutex because they only store
 * atomics, while Start and Update take it because they replace a voice's clip and plain fields. A
 * finished voice keeps its channel until Update runs.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace {
// Share of the remaining gap to close per frame, so about 63% of it is gone after the given
// seconds. 0.03 s at 48000 Hz gives 1 - exp(-1/1440), about 0.0007.
float OnePole(double seconds, int rate) { return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * rate))); }

// Bends everything above CLIP_KNEE towards CLIP_CEILING: the last guard behind the limiter.
float SoftClip(float v) {
  const float a = std::fabs(v);
  if (a <= AudioMixer::CLIP_KNEE) return v;
  constexpr float room = AudioMixer::CLIP_CEILING - AudioMixer::CLIP_KNEE;
  // tanh has slope 1 at zero, so the curve leaves the knee without a corner. A level of 1.0
  // becomes 0.88 + 0.09 * tanh(1.33), about 0.958.
  const float bent = AudioMixer::CLIP_KNEE + room * std::tanh((a - AudioMixer::CLIP_KNEE) / room);
  return v < 0.0f ? -bent : bent;
}

int16_t ToPcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }
}  // namespace

AudioMixer::AudioMixer(int rate, int channelCount)
    : outRate(std::max(rate, 1)), outChannels(std::max(channelCount, 1)) {
  for (int i = 0; i < VOICES; ++i) channels.push_back(std::make_unique<Channel>());
  for (auto& t : busTarget) t.store(1.0f);
  busGain = {1.0f, 1.0f};
  music.assign(BLOCK * 2, 0.0f);
  effects.assign(BLOCK * 2, 0.0f);
  // 144 frames at 48000 Hz, which is also the delay the limiter adds. At least 1, because Limit
  // divides by it.
  lookahead = std::max(1, static_cast<int>(std::lround(LOOKAHEAD_SECONDS * outRate)));
  delayLeft.assign(static_cast<size_t>(lookahead), 0.0f);
  delayRight.assign(static_cast<size_t>(lookahead), 0.0f);
  needed.assign(static_cast<size_t>(lookahead + 1), 1.0f);
  window.assign(static_cast<size_t>(lookahead), 1.0f);
  // Has to equal the sum of window, since Limit only adjusts it by differences; all ones start the
  // gain at 1.
  windowSum = lookahead;
  minQueue.assign(static_cast<size_t>(lookahead + 2), 0);
  releaseCoef = OnePole(LIMITER_RELEASE_SECONDS, outRate);
}

AudioOutput::VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceStart& start) {
  if (!clip || clip->FrameCount() == 0) return AudioOutput::NO_VOICE;
  std::lock_guard<std::mutex> lock(mutex);
  Channel* free = nullptr;
  size_t index = 0;
  for (; index < channels.size(); ++index)
    if (!channels[index]->busy) {
      free = channels[index].get();
      break;
    }
  if (!free) {
    if (!reportedFull)
      Log::Error("Audio: all " + std::to_string(VOICES) + " channels busy; '" + clip->Name() + "' is not heard");
    // One log line per full spell: the next successful Start clears the flag.
    reportedFull = true;
    return AudioOutput::NO_VOICE;
  }
  free->voice.Begin(std::move(clip), start.startSeconds, start.loop, start.volume, start.pitch, start.fadeInSeconds);
  free->bus = start.bus;
  free->ducks = start.ducksMusic;
  free->busy = true;
  ++free->generation;
  reportedFull = false;
  // The low 8 bits hold the channel index plus 1, so no id equals NO_VOICE; the generation sits
  // above them. Channel 0 on its first use gives 256 + 1 = 257.
  return (static_cast<AudioOutput::VoiceId>(free->generation) << 8) | static_cast<AudioOutput::VoiceId>(index + 1);
}

// Null for NO_VOICE (index -1), for a channel given back, and for an old id whose channel has been
// reused, because Start raised the generation.
AudioMixer::Channel* AudioMixer::Find(AudioOutput::VoiceId voice) {
  const int index = static_cast<int>(voice & 0xFF) - 1;
  if (index < 0 || index >= static_cast<int>(channels.size())) return nullptr;
  Channel* c = channels[static_cast<size_t>(index)].get();
  return c->busy && c->generation == static_cast<uint32_t>(voice >> 8) ? c : nullptr;
}

void AudioMixer::SetVolume(AudioOutput::VoiceId voice, float volume) {
  if (Channel* c = Find(voice)) c->voice.SetVolume(volume);
}
void AudioMixer::SetPitch(AudioOutput::VoiceId voice, float pitch) {
  if (Channel* c = Find(voice)) c->voice.SetPitch(pitch);
}
void AudioMixer::SetLoop(AudioOutput::VoiceId voice, bool loop) {
  if (Channel* c = Find(voice)) c->voice.SetLoop(loop);
}
void AudioMixer::Pause(AudioOutput::VoiceId voice) {
  if (Channel* c = Find(voice)) c->voice.Pause();
}
void AudioMixer::Resume(AudioOutput::VoiceId voice) {
  if (Channel* c = Find(voice)) c->voice.Resume();
}
void AudioMixer::Stop(AudioOutput::VoiceId voice, float fadeSeconds) {
  if (Channel* c = Find(voice)) c->voice.Stop(fadeSeconds);
}

void AudioMixer::SetBusGain(AudioBus bus, float gain) {
  // std::clamp lets NaN through, and a NaN target would stick in busGain for good.
  if (std::isnan(gain)) return;
  busTarget[static_cast<size_t>(bus)].store(std::clamp(gain, 0.0f, 1.0f));
}

float AudioMixer::BusGain(AudioBus bus) const { return busTarget[static_cast<size_t>(bus)].load(); }

void AudioMixer::Update() {
  std::lock_guard<std::mutex> lock(mutex);
  for (auto& c : channels) {
    if (!c->busy || !c->voice.Finished()) continue;
    // Drops the clip reference here, under the lock, so Render neither reads a vanishing clip nor
    // has to free one.
    c->voice.Release();
    c->busy = false;
  }
}

int AudioMixer::ActiveVoices() const {
  std::lock_guard<std::mutex> lock(mutex);
  int n = 0;
  for (const auto& c : channels) n += c->busy ? 1 : 0;
  return n;
}

void AudioMixer::Render(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex);
  while (frames > 0) {
    const int n = std::min(frames, BLOCK);
    RenderBlock(out, n);
    out += static_cast<size_t>(n) * outChannels;
    frames -= n;
  }
}

// Takes in one frame and gives out the one from lookahead frames earlier, scaled by a gain that
// has already come down for it. Both sides share the gain, so the stereo balance holds.
float AudioMixer::Limit(float left, float right, float* outLeft, float* outRight) {
  const int L = lookahead;
  const float peak = std::max(std::fabs(left), std::fabs(right));
  const float need = peak > LIMIT ? LIMIT / peak : 1.0f;
  // Running minimum of need over the last L + 1 frames.
  const int queueSize = static_cast<int>(minQueue.size());
  const int ring = L + 1;
  while (minHead != minTail && minQueue[static_cast<size_t>(minHead % queueSize)] <= position - ring) ++minHead;
  // Entries needing no less reduction room than the new frame leave the window before it does, so
  // they can't be the minimum again. The smallest need therefore stays at the head.
  while (minHead != minTail &&
         needed[static_cast<size_t>(minQueue[static_cast<size_t>((minTail - 1) % queueSize)] % ring)] >= need)
    --minTail;
  // Overwrites the slot of the frame L + 1 back, so that frame must have left the queue above
  // first.
  needed[static_cast<size_t>(position % ring)] = need;
  minQueue[static_cast<size_t>(minTail % queueSize)] = position;
  ++minTail;
  // Taking queueSize off both counters leaves their remainders, and so their slots, unchanged.
  if (minHead >= queueSize) {  // keep the counters small
    minHead -= queueSize;
    minTail -= queueSize;
  }
  const float held = needed[static_cast<size_t>(minQueue[static_cast<size_t>(minHead % queueSize)] % ring)];
  // Falls at once, recovers slowly.
  released = held < released ? held : released + (held - released) * releaseCoef;
  const size_t slot = static_cast<size_t>(position % L);
  windowSum += released - window[slot];
  window[slot] = released;
  // Each of the L values averaged covers the frame now leaving the delay, so the mean is no higher
  // than that frame's need. A peak of 1.68 needs 0.5 and comes out at about 0.84.
  const float gain = static_cast<float>(windowSum / L);
  *outLeft = delayLeft[slot] * gain;
  *outRight = delayRight[slot] * gain;
  delayLeft[slot] = left;
  delayRight[slot] = right;
  ++position;
  return gain;
}

void AudioMixer::RenderBlock(int16_t* out, int frames) {
  std::fill(music.begin(), music.begin() + frames * 2, 0.0f);
  std::fill(effects.begin(), effects.begin() + frames * 2, 0.0f);
  bool ducking = false;
  for (auto& c : channels) {
    if (!c->busy) continue;
    c->voice.Mix(c->bus == AudioBus::MUSIC ? music.data() : effects.data(), frames, outRate);
    // Audible reports on the Mix call just made, so this has to follow it.
    ducking = ducking || (c->ducks && c->voice.Audible());
  }
  const float glide = OnePole(BUS_GLIDE_SECONDS, outRate);
  const float duckCoef = OnePole(ducking ? DUCK_ATTACK_SECONDS : DUCK_RELEASE_SECONDS, outRate);
  const float duckTarget = ducking ? DUCK_GAIN : 1.0f;
  const float musicTarget = busTarget[0].load(std::memory_order_relaxed);
  const float effectsTarget = busTarget[1].load(std::memory_order_relaxed);
  for (int i = 0; i < frames; ++i) {
    busGain[0] += (musicTarget - busGain[0]) * glide;
    busGain[1] += (effectsTarget - busGain[1]) * glide;
    duck += (duckTarget - duck) * duckCoef;
    // At full gains music is scaled by 0.5, or 0.3 when fully ducked, and effects by 0.425. Both
    // buses at 1.0 sum to 0.925, which the limiter then pulls down.
    const float m = busGain[0] * MUSIC_LEVEL * duck * MASTER_HEADROOM;
    const float e = busGain[1] * EFFECTS_LEVEL * MASTER_HEADROOM;
    const size_t k = static_cast<size_t>(i) * 2;
    float left = 0.0f, right = 0.0f;
    Limit(music[k] * m + effects[k] * e, music[k + 1] * m + effects[k + 1] * e, &left, &right);
    left = SoftClip(left);
    right = SoftClip(right);
    int16_t* o = out + static_cast<size_t>(i) * outChannels;
    if (outChannels == 1) {
      o[0] = ToPcm(0.5f * (left + right));
      continue;
    }
    o[0] = ToPcm(left);
    o[1] = ToPcm(right);
    for (int c = 2; c < outChannels; ++c) o[c] = 0;
  }
}
