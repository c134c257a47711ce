/*
 * Turns a recipe into interleaved float samples by rendering each layer alone in mono and summing
 * it into one shared mix. A track is first parsed into notes, and each note tone becomes a copy of
 * the instrument layer with its own onset, hold, level and seed, so layers and tracks share the
 * path through Mixer::AddLayer. Echo, closing fade and peak scaling then work in place on the
 * finished mix, in that order: the fade also silences the echo, and the scaling sees the final
 * level. On a loop the mix is a circle, so tails and echoes that pass the end land on the start.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/Log.h"

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr int RATE = AudioClip::SAMPLE_RATE;
constexpr double MAX_SECONDS = 120.0;  // music loops run a minute and more
// A layer that sounds through the whole loop is rendered this much longer and crossfaded over
// its own start, so noise and odd-length cycles meet without a step.
constexpr double LOOP_CROSSFADE_SECONDS = 0.05;
constexpr double END_FADE_SECONDS = 0.003;  // a one-shot always ends on silence

// xorshift32: tiny, fast and the same everywhere.
class Noise {
 public:
  // Zero is a fixed point of xorshift: the state would stay 0 and the output a constant -1, so a
  // zero seed is replaced.
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float NextSigned() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly; divided by 2^23 they run from 0 to just under 2,
    // shifted here to -1 up to just under 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1 << 23) - 1.0f;
  }

 private:
  uint32_t state;
};

// RBJ cookbook biquad, transposed direct form II.
class Biquad {
 public:
  void SetLowPass(double cutoffHz, double q) { Set(cutoffHz, q, false); }
  void SetHighPass(double cutoffHz, double q) { Set(cutoffHz, q, true); }
  double Process(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }

 private:
  // Changes the coefficients and leaves z1 and z2 alone, so the cutoff can move during a glide
  // without restarting the filter. The clamp keeps the cutoff below half the sample rate, and the
  // floor on q avoids a division by zero.
  void Set(double cutoffHz, double q, bool high) {
    double fc = std::clamp(cutoffHz, 10.0, RATE * 0.45);
    double w0 = 2.0 * PI * fc / RATE;
    double alpha = std::sin(w0) / (2.0 * std::max(q, 0.1));
    double c = std::cos(w0);
    double a0 = 1.0 + alpha;
    if (high) {
      b0 = (1.0 + c) / 2.0 / a0;
      b1 = -(1.0 + c) / a0;
    } else {
      b0 = (1.0 - c) / 2.0 / a0;
      b1 = (1.0 - c) / a0;
    }
    b2 = b0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
  }
  // The starting coefficients pass the input through unchanged.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
};

// Smooths the steps of saw and square waves so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
  // t is the phase in 0..1 and dt the phase step per sample. Only samples within one step of the
  // wrap are corrected: the value climbs from 0 to 1 just before it, and from -1 back to 0 just
  // after.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Using floor brings negative input into range too: -0.25 becomes 0.75.
double Wrap01(double x) { return x - std::floor(x); }

double Oscillate(Waveform wave, double phase, double dt, double pulseWidth) {
  switch (wave) {
    case Waveform::SINE:
      return std::sin(2.0 * PI * phase);
    case Waveform::TRIANGLE:
      return 1.0 - 4.0 * std::fabs(Wrap01(phase + 0.25) - 0.5);  // starts at 0, rising
    case Waveform::SAW: {
      double t = Wrap01(phase + 0.5);  // starts at 0, away from the step
      return 2.0 * t - 1.0 - PolyBlep(t, dt);
    }
    case Waveform::SQUARE: {
      // The two corrections sit on the rising edge at phase 0 and the falling edge at pulseWidth;
      // the second phase is shifted so that it reads 0 at that edge.
      double v =
          (phase < pulseWidth ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(Wrap01(phase + 1.0 - pulseWidth), dt);
      // With pulseWidth 0.25 the raw wave averages -0.5; subtracting that gives levels of 1.5 and
      // -0.5, which average 0 but peak above 1.
      return v - (2.0 * pulseWidth - 1.0);  // no offset for narrow pulses
    }
    default:
      return 0.0;
  }
}

// Level of the envelope t seconds after the onset of a layer held for hold seconds.
double EnvelopeAt(const Envelope& e, double t, double hold) {
  // Linear attack, then a squared decay towards sustain: with sustain 0.5, halfway through the
  // decay gives 0.5 + 0.5 * 0.25 = 0.625. A zero attack or decay fails its comparison, so neither
  // division sees a zero.
  auto beforeRelease = [&e](double x) {
    double attack = std::max(0.0, static_cast<double>(e.attackSeconds));
    double decay = std::max(0.0, static_cast<double>(e.decaySeconds));
    double sustain = std::clamp(static_cast<double>(e.sustainLevel), 0.0, 1.0);
    if (x < attack) return x / attack;
    x -= attack;
    if (x < decay) {
      double u = 1.0 - x / decay;
      return sustain + (1.0 - sustain) * u * u;
    }
    return sustain;
  };
  if (t < hold) return beforeRelease(t);
  double release = std::max(0.0, static_cast<double>(e.releaseSeconds));
  if (release <= 0.0) return 0.0;
  double u = (t - hold) / release;
  if (u >= 1.0) return 0.0;
  // The release falls from the level reached at the end of the hold, not from sustain, so a hold
  // that ends in mid-attack does not jump. A hold of 0.05 with an attack of 0.1 releases from 0.5.
  return beforeRelease(hold) * (1.0 - u) * (1.0 - u);
}

// A struck sound (no sustain) rings through its whole decay however short its hold.
double HoldSeconds(const SynthLayer& layer) {
  const Envelope& e = layer.envelope;
  double hold = std::max(0.0, static_cast<double>(layer.holdSeconds));
  // Attack 0.01 and decay 0.3 with a hold of 0.05 give 0.31. AddLayer sizes the render with this
  // same value, so the buffer and the envelope agree on when the release begins.
  if (e.sustainLevel <= 0.0f)
    hold = std::max(hold, static_cast<double>(std::max(0.0f, e.attackSeconds) + std::max(0.0f, e.decaySeconds)));
  return hold;
}

int64_t ToFrames(double seconds) {
  return static_cast<int64_t>(std::llround(std::clamp(seconds, 0.0, MAX_SECONDS) * RATE));
}

// Renders one layer alone, mono, from its onset: frames samples (the caller decides how many).
std::vector<float> RenderLayer(const SynthLayer& layer, int64_t frames) {
  std::vector<float> out(static_cast<size_t>(std::max<int64_t>(frames, 0)));
  const double hold = HoldSeconds(layer);
  const double total = hold + std::max(0.0, static_cast<double>(layer.envelope.releaseSeconds));
  const double f0 = std::max(1.0, static_cast<double>(layer.frequencyHz));
  const bool sweeps = layer.endFrequencyHz > 0.0f && layer.endFrequencyHz != layer.frequencyHz;
  // Without its own time the sweep spans the whole sound; the tiny floor keeps a zero-length layer
  // from dividing by zero.
  const double sweepTime = layer.sweepSeconds > 0.0f ? layer.sweepSeconds : std::max(total, 1e-6);
  const double sweepRatio = sweeps ? std::max(1.0, static_cast<double>(layer.endFrequencyHz)) / f0 : 1.0;
  const double pulseWidth = std::clamp(static_cast<double>(layer.pulseWidth), 0.05, 0.95);
  // Zero doubles as the sign that there is no second oscillator; 1200 cents, an octave, would give
  // a ratio of 2.
  const double detune = layer.detuneCents > 0.0f ? std::exp2(layer.detuneCents / 1200.0) : 0.0;
  const bool lowPass = layer.lowPassHz > 0.0f;
  const bool lowGlide = lowPass && layer.lowPassEndHz > 0.0f && layer.lowPassEndHz != layer.lowPassHz;
  const bool highPass = layer.highPassHz > 0.0f;
  const double drive = std::max(0.0, static_cast<double>(layer.drive));
  // A full-scale sample leaves tanh at tanh(drive), so this factor brings it back to 1 and drive
  // changes the shape rather than the peak.
  const double driveNorm = drive > 0.0 ? 1.0 / std::tanh(drive) : 1.0;
  const double q = layer.resonance;
  const double filterSpan = std::max(total, 1e-6);

  Noise noise(layer.seed);
  Biquad lp, hp;
  if (lowPass) lp.SetLowPass(layer.lowPassHz, q);
  if (highPass) hp.SetHighPass(layer.highPassHz, q);
  // The second oscillator starts at another point of the cycle, so a detuned pair does not begin
  // in unison.
  double phase = 0.0, phase2 = 0.37, brown = 0.0;

  for (int64_t n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / RATE;
    double v = 0.0;
    switch (layer.waveform) {
      case Waveform::WHITE_NOISE:
        v = noise.NextSigned();
        break;
      case Waveform::BROWN_NOISE:
        // A leaky running sum: the division pulls it back towards zero, so it cannot wander
        // outside -1..1. The factor below lifts the quiet result.
        brown = (brown + 0.02 * noise.NextSigned()) / 1.02;
        v = brown * 3.5;
        break;
      default: {
        double f = f0;
        // The sweep moves by equal pitch ratios, not equal steps in Hz: from 400 to 100 Hz it
        // passes 200 at half time. Past the sweep time the end pitch is held.
        if (sweeps) f *= std::pow(sweepRatio, std::min(t / sweepTime, 1.0));
        if (layer.vibratoSemitones != 0.0f && layer.vibratoHz > 0.0f)
          f *= std::exp2(layer.vibratoSemitones * std::sin(2.0 * PI * layer.vibratoHz * t) / 12.0);
        const double dt = std::min(f / RATE, 0.5);
        v = Oscillate(layer.waveform, phase, dt, pulseWidth);
        // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
        // without a jump.
        phase = Wrap01(phase + dt);
        if (detune > 0.0) {
          const double dt2 = std::min(dt * detune, 0.5);
          v = 0.5 * (v + Oscillate(layer.waveform, phase2, dt2, pulseWidth));
          phase2 = Wrap01(phase2 + dt2);
        }
      }
    }
    // Drive comes before the filters, which can then soften the harmonics it adds, and before the
    // envelope, so the tone does not change as the sound fades.
    if (drive > 0.0) v = std::tanh(drive * v) * driveNorm;
    // The gliding cutoff is refreshed every 16 samples to spare a pow and the trigonometry on the
    // others. From 8000 to 500 Hz it passes 2000 at half time.
    if (lowGlide && n % 16 == 0)
      lp.SetLowPass(layer.lowPassHz * std::pow(layer.lowPassEndHz / layer.lowPassHz, std::min(t / filterSpan, 1.0)), q);
    if (lowPass) v = lp.Process(v);
    if (highPass) v = hp.Process(v);
    double amp = EnvelopeAt(layer.envelope, t, hold) * layer.gain;
    // Tremolo only lowers the level: it starts at full, and a depth of 0.5 swings between 1 and
    // 0.5.
    if (layer.tremoloDepth > 0.0f && layer.tremoloHz > 0.0f)
      amp *= 1.0 - std::clamp(static_cast<double>(layer.tremoloDepth), 0.0, 1.0) *
                       (0.5 - 0.5 * std::cos(2.0 * PI * layer.tremoloHz * t));
    out[static_cast<size_t>(n)] = static_cast<float>(v * amp);
  }
  return out;
}

// Adds a mono layer into the mix at its onset, panned on stereo clips.
class Mixer {
 public:
  Mixer(int64_t clipFrames, int clipChannels, bool circular)
      : frames(clipFrames),
        channels(clipChannels),
        loop(circular),
        mix(static_cast<size_t>(clipFrames * clipChannels)) {}

  void AddLayer(const SynthLayer& layer) {
    // Add takes positions modulo frames on a loop, so an empty clip must stop here.
    if (frames <= 0) return;
    const double hold = HoldSeconds(layer);
    const double release = std::max(0.0, static_cast<double>(layer.envelope.releaseSeconds));
    const int64_t onset = ToFrames(layer.startSeconds);
    // Only a layer that starts at frame 0 and is held for the full circle has a seam to hide; the
    // others wrap their tails through Add.
    const bool coversLoop = loop && onset == 0 && ToFrames(hold) >= frames;
    if (coversLoop) {
      const int64_t fade = std::min<int64_t>(ToFrames(LOOP_CROSSFADE_SECONDS), frames);
      SynthLayer held = layer;
      // The hold reaches a second past the rendered span, so the release cannot begin inside it
      // and dip at the seam.
      held.holdSeconds = static_cast<float>(static_cast<double>(frames + fade) / RATE + 1.0);
      std::vector<float> s = RenderLayer(held, frames + fade);
      for (int64_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the sample comes wholly from s[frames], the natural successor of the loop's
        // last sample; the layer's own start then takes over across the fade.
        s[static_cast<size_t>(i)] = s[static_cast<size_t>(i)] * w + s[static_cast<size_t>(frames + i)] * (1.0f - w);
      }
      s.resize(static_cast<size_t>(frames));
      Add(s, 0, layer.pan);
      return;
    }
    Add(RenderLayer(layer, ToFrames(hold + release)), onset, layer.pan);
  }

  FloatBlock& Samples() { return mix; }

 private:
  void Add(const std::vector<float>& s, int64_t onset, float pan) {
    float gains[2] = {1.0f, 1.0f};
    if (channels == 2) {
      // Equal-power panning: the angle runs from 0 to a quarter turn. The factor sqrt(2) makes
      // both gains 1 at the centre, as on a mono clip, and about 1.41 and 0 at a hard side.
      const double angle = (std::clamp(static_cast<double>(pan), -1.0, 1.0) + 1.0) * PI / 4.0;
      gains[0] = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
      gains[1] = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    }
    for (size_t i = 0; i < s.size(); ++i) {
      // A tail longer than the loop wraps as often as it needs to, while a one-shot drops what
      // lies past its end.
      int64_t frame = onset + static_cast<int64_t>(i);
      if (loop)
        frame %= frames;
      else if (frame >= frames)
        break;
      for (int c = 0; c < channels; ++c) mix[static_cast<size_t>(frame * channels + c)] += s[i] * gains[c];
    }
  }

  int64_t frames;
  int channels;
  bool loop;
  FloatBlock mix;
};

void AddTrack(Mixer& mixer, const SynthTrack& track, const SoundRecipe& recipe, int64_t frames) {
  if (recipe.bpm <= 0.0f || track.stepBeats <= 0.0f) return;
  int patternSteps = 0;
  const std::vector<ClipSynth::PatternNote> notes = ClipSynth::ParsePattern(track.pattern, &patternSteps);
  // A pattern of zero steps would also keep the repeat loop below from ever ending.
  if (patternSteps == 0 || notes.empty()) return;
  // At 120 bpm a step of half a beat lasts 0.25 s.
  const double stepSeconds = track.stepBeats * 60.0 / recipe.bpm;
  const double clipSeconds = static_cast<double>(frames) / RATE;
  // The small subtraction keeps rounding noise from adding a step: 32.0000001 still gives 32. A
  // part-filled last step counts as a step.
  const int totalSteps = static_cast<int>(std::ceil(clipSeconds / stepSeconds - 1e-6));
  const double gate = std::clamp(static_cast<double>(track.gate), 0.05, 1.0);
  const SynthLayer& base = track.instrument;
  uint32_t hitIndex = 0;
  for (int repeat = 0; repeat * patternSteps < totalSteps; ++repeat) {
    for (const ClipSynth::PatternNote& note : notes) {
      const int step = repeat * patternSteps + note.step;
      // Breaking out is enough because ParsePattern returns the notes in rising step order.
      if (step >= totalSteps) break;
      std::vector<float> pitches = note.frequenciesHz;
      // The 0 stands for the instrument's own pitch, so a hit without a note still renders one
      // layer.
      if (pitches.empty()) pitches.push_back(0.0f);
      // Keeps a chord about as strong as a single note: four tones play at half gain each.
      const float chordGain = 1.0f / std::sqrt(static_cast<float>(pitches.size()));
      for (float hz : pitches) {
        SynthLayer layer = base;
        layer.startSeconds = static_cast<float>(step * stepSeconds);
        layer.holdSeconds = static_cast<float>(note.lengthSteps * stepSeconds * gate);
        layer.gain = base.gain * note.gain * chordGain;
        // Each tone gets another seed, so repeated noise hits differ from one another yet come out
        // the same on every run.
        layer.seed = base.seed + 7919u * ++hitIndex;
        if (hz > 0.0f) {
          // The sweep keeps its interval at any note: an instrument going from 200 to 100 Hz,
          // played at 400, ends at 200.
          const float ratio = hz / std::max(base.frequencyHz, 1.0f);
          layer.frequencyHz = hz;
          if (base.endFrequencyHz > 0.0f) layer.endFrequencyHz = base.endFrequencyHz * ratio;
        }
        mixer.AddLayer(layer);
      }
    }
  }
}

// Feedback echo with a softened repeat, the two sides feeding each other. On a loop it runs
// over the circle twice so the echoes of the end fall on the start. Worked in place: only the
// last delay's worth of dry and echoed samples is kept aside (a music loop is a minute of
// stereo, and two more copies of it would be most of the game's memory).
void ApplyEcho(FloatBlock& mix, int64_t frames, int channels, const SoundRecipe& recipe) {
  const int64_t delay = ToFrames(recipe.echoSeconds);
  // These limits also keep the ring from being empty and let one added frames wrap a negative
  // source position.
  if (delay < 1 || recipe.echoMix <= 0.0f || delay >= frames) return;
  // Held below 1 so the repeats die away.
  const float feedback = std::clamp(recipe.echoFeedback, 0.0f, 0.9f);
  const float wetLevel = std::clamp(recipe.echoMix, 0.0f, 1.0f);
  const size_t ring = static_cast<size_t>(delay * channels);
  std::vector<float> wet(ring, 0.0f);      // echo at step k, read back at step k + delay
  std::vector<float> dryKept(ring, 0.0f);  // dry samples the last pass has overwritten
  float damp[2] = {0.0f, 0.0f};
  const int passes = recipe.loop ? 2 : 1;
  int64_t step = 0;  // counts frames over both passes, so the ring lines up across the wrap
  for (int pass = 0; pass < passes; ++pass) {
    // On a loop the first pass leaves the mix untouched and only fills the ring with echoes; the
    // last pass writes them.
    const bool last = pass == passes - 1;
    for (int64_t n = 0; n < frames; ++n, ++step) {
      const size_t slot = static_cast<size_t>(step % delay) * static_cast<size_t>(channels);
      const size_t at = static_cast<size_t>(n * channels);
      const int64_t from = n - delay;
      if (from < 0 && !recipe.loop) {
        for (int c = 0; c < channels; ++c) {
          // Nothing can echo yet, but the dry sample is still kept: frame n + delay will read it
          // from here.
          dryKept[slot + static_cast<size_t>(c)] = mix[at + static_cast<size_t>(c)];
          wet[slot + static_cast<size_t>(c)] = 0.0f;
        }
        continue;
      }
      // The source frame is already written over when the last pass has passed it.
      const bool written = last && from >= 0;
      // On a loop a negative position reads the end of the clip, which the last pass has not
      // reached because delay is shorter than frames.
      const size_t src = static_cast<size_t>(((from + frames) % frames) * channels);
      float echoed[2] = {0.0f, 0.0f};
      for (int c = 0; c < channels; ++c) {
        const int other = channels == 2 ? 1 - c : c;
        const float dry = written ? dryKept[slot + static_cast<size_t>(c)] : mix[src + static_cast<size_t>(c)];
        const float in = dry + feedback * wet[slot + static_cast<size_t>(other)];
        // A one-pole low-pass inside the feedback path, so each repeat loses more treble than the
        // one before.
        damp[c] += 0.45f * (in - damp[c]);
        echoed[c] = damp[c];
      }
      // Stored only after both sides are computed, because side 1 reads side 0's old echo from
      // this same slot.
      for (int c = 0; c < channels; ++c) {
        const size_t i = at + static_cast<size_t>(c);
        wet[slot + static_cast<size_t>(c)] = echoed[c];
        if (!last) continue;
        // The dry sample must be saved before the echo is added, or the echo would be fed back
        // twice.
        dryKept[slot + static_cast<size_t>(c)] = mix[i];
        mix[i] += wetLevel * echoed[c];
      }
    }
  }
}
}  // namespace

double ClipSynth::LengthSeconds(const SoundRecipe& recipe) {
  double seconds = recipe.lengthSeconds;
  // Tracks with a tempo and a beat count set the length themselves: 32 beats at 120 bpm make 16 s,
  // whatever lengthSeconds says.
  if (!recipe.tracks.empty() && recipe.bpm > 0.0f && recipe.beats > 0.0f) seconds = recipe.beats * 60.0 / recipe.bpm;
  return std::clamp(seconds, 1.0 / RATE, MAX_SECONDS);
}

FloatBlock ClipSynth::RenderBlock(const SoundRecipe& recipe) {
  const int channels = recipe.channels == 2 ? 2 : 1;
  const int64_t frames = std::max<int64_t>(1, ToFrames(LengthSeconds(recipe)));
  Mixer mixer(frames, channels, recipe.loop);
  for (const SynthLayer& layer : recipe.layers) mixer.AddLayer(layer);
  for (const SynthTrack& track : recipe.tracks) AddTrack(mixer, track, recipe, frames);
  FloatBlock& mix = mixer.Samples();
  ApplyEcho(mix, frames, channels, recipe);

  if (!recipe.loop) {
    // The last frame is multiplied by exactly 0. Loops skip this, since the fade would leave a gap
    // at the seam.
    const int64_t fade = std::min<int64_t>(ToFrames(END_FADE_SECONDS), frames);
    for (int64_t i = 0; i < fade; ++i) {
      const float w = static_cast<float>(i) / static_cast<float>(fade);
      for (int c = 0; c < channels; ++c) mix[static_cast<size_t>((frames - 1 - i) * channels + c)] *= w;
    }
  }
  float loudest = 0.0f;
  for (float v : mix) loudest = std::max(loudest, std::fabs(v));
  // A peak of 0 or less leaves the level alone, and a silent mix is not divided by zero. Otherwise
  // quiet mixes are raised as well as loud ones lowered: peak 0.8 over a loudest sample of 1.6
  // scales by 0.5.
  if (recipe.peak > 0.0f && loudest > 1e-9f) {
    const float scale = std::min(recipe.peak, 1.0f) / loudest;
    for (float& v : mix) v *= scale;
  }
  // mix is a reference into mixer, so a plain return would copy the whole block.
  return std::move(mix);
}

std::vector<float> ClipSynth::RenderSamples(const SoundRecipe& recipe) {
  const FloatBlock mix = RenderBlock(recipe);
  return {mix.begin(), mix.end()};
}

std::shared_ptr<const AudioClip> ClipSynth::Render(const std::string& name, const SoundRecipe& recipe) {
  // The channel count must follow the same rule as RenderBlock, or the interleaved samples would
  // be read wrongly.
  return std::make_shared<const AudioClip>(name, recipe.channels == 2 ? 2 : 1, RenderBlock(recipe));
}

float ClipSynth::NoteFrequency(const std::string& note) {
  static constexpr int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.empty()) return 0.0f;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = SEMITONES[letter - 'A'];
  size_t i = 1;
  // The letter may be in either case but a flat is a small b, so "bb3" is B flat.
  if (i < note.size() && (note[i] == '#' || note[i] == 'b')) semitone += note[i++] == '#' ? 1 : -1;
  bool negative = false;
  if (i < note.size() && note[i] == '-') {
    negative = true;
    ++i;
  }
  // The octave needs one or two digits, with nothing after them.
  if (i >= note.size() || i + 2 < note.size()) return 0.0f;
  int octave = 0;
  for (; i < note.size(); ++i) {
    if (note[i] < '0' || note[i] > '9') return 0.0f;
    octave = octave * 10 + (note[i] - '0');
  }
  if (negative) octave = -octave;
  // A4 gives (4 + 1) * 12 + 9 = 69, which is 440 Hz; C4 gives 60, about 261.6 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

std::vector<ClipSynth::PatternNote> ClipSynth::ParsePattern(const std::string& pattern, int* stepCount) {
  std::vector<PatternNote> notes;
  std::istringstream in(pattern);
  std::string token;
  int step = 0;
  while (in >> token) {
    if (token == "|") continue;
    if (token == "-") {
      // Only a note that reaches right up to this step is lengthened. In "C4 - . -" the first dash
      // makes C4 two steps long and the last is a plain rest.
      if (!notes.empty() && notes.back().step + notes.back().lengthSteps == step) ++notes.back().lengthSteps;
      ++step;
      continue;
    }
    if (token == ".") {
      ++step;
      continue;
    }
    PatternNote note;
    note.step = step;
    if (token == "x" || token == "o") {
      note.gain = token == "x" ? 1.0f : 0.45f;
    } else {
      std::istringstream chord(token);
      std::string part;
      while (std::getline(chord, part, '+')) {
        const float hz = NoteFrequency(part);
        // One bad tone discards the whole chord, so "C4+H4" is a rest and not a lone C4.
        if (hz <= 0.0f) {
          note.frequenciesHz.clear();
          break;
        }
        note.frequenciesHz.push_back(hz);
      }
      if (note.frequenciesHz.empty()) {
        Log::Error("ClipSynth: '" + token + "' is not a note; played as a rest");
        // The bad token still takes its step, so the notes after it stay in time.
        ++step;
        continue;
      }
    }
    notes.push_back(std::move(note));
    ++step;
  }
  // Rests count too, so trailing ones lengthen the pattern before it repeats.
  if (stepCount) *stepCount = step;
  return notes;
}
