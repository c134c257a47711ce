#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "platform/audio/ClipSynth.h"

using audio_test::LogCapture;

namespace {
constexpr int RATE = AudioClip::SAMPLE_RATE;

SoundRecipe OneLayer(SynthLayer layer, float seconds) {
  SoundRecipe r;
  r.lengthSeconds = seconds;
  r.peak = 0.0f;  // keep the layer's own level
  r.layers = {layer};
  return r;
}

SynthLayer Layer(Waveform w, float hz, float hold, Envelope env = {0.0f, 0.0f, 1.0f, 0.0f}) {
  SynthLayer l;
  l.waveform = w;
  l.frequencyHz = hz;
  l.holdSeconds = hold;
  l.envelope = env;
  return l;
}

// Upward zero crossings per second between two times: the pitch of a plain tone.
double PitchHz(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(from * RATE), b = static_cast<size_t>(to * RATE);
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
  return crossings / (to - from);
}

double WindowRms(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(from * RATE), b = static_cast<size_t>(to * RATE);
  double sum = 0.0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

TEST(ClipSynth, NoteNames) {
  struct Case {
    const char* note;
    float hz;
  };
  const Case cases[] = {{"A4", 440.0f},    {"A5", 880.0f},    {"C4", 261.626f},  {"c4", 261.626f},
                        {"F#3", 184.997f}, {"Gb3", 184.997f}, {"Bb2", 116.541f}, {"B2", 123.471f},
                        {"A0", 27.5f},     {"C-1", 8.176f},   {"", 0.0f},        {"H4", 0.0f},
                        {"C", 0.0f},       {"C4x", 0.0f},     {"C#", 0.0f},      {"C444", 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(ClipSynth::NoteFrequency(c.note), c.hz, 0.01f) << c.note;
}

TEST(ClipSynth, PatternsReadNotesHoldsRestsChordsAndHits) {
  int steps = 0;
  auto notes = ClipSynth::ParsePattern("C4 - - . | E4+G4 x o - . -", &steps);
  EXPECT_EQ(steps, 10);  // the bar line is no step
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].step, 0);
  EXPECT_EQ(notes[0].lengthSteps, 3);
  EXPECT_EQ(notes[0].frequenciesHz.size(), 1u);
  EXPECT_EQ(notes[1].step, 4);
  EXPECT_EQ(notes[1].frequenciesHz.size(), 2u);
  EXPECT_TRUE(notes[2].frequenciesHz.empty());  // a hit at the instrument's pitch
  EXPECT_EQ(notes[2].gain, 1.0f);
  EXPECT_EQ(notes[3].lengthSteps, 2);
  EXPECT_LT(notes[3].gain, notes[2].gain);  // "o" is soft
  // A hold after a rest stays a rest: nothing is longer than it was written.
  EXPECT_EQ(notes[3].step + notes[3].lengthSteps, 8);
}

TEST(ClipSynth, AWrongTokenIsARestAndIsLogged) {
  LogCapture log;
  int steps = 0;
  auto notes = ClipSynth::ParsePattern("C4 Q9 E4+Z1 G4", &steps);
  EXPECT_EQ(steps, 4);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].step, 3);
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST(ClipSynth, WaveformsSoundAtTheirPitch) {
  for (Waveform w : {Waveform::SINE, Waveform::SQUARE, Waveform::SAW, Waveform::TRIANGLE}) {
    auto s = ClipSynth::RenderSamples(OneLayer(Layer(w, 441.0f, 1.0f), 1.0f));
    EXPECT_NEAR(PitchHz(s, 0.1, 0.9), 441.0, 3.0) << static_cast<int>(w);
    double sum = 0.0;
    for (float v : s) sum += v;
    EXPECT_NEAR(sum / static_cast<double>(s.size()), 0.0, 0.01) << "no offset, wave " << static_cast<int>(w);
  }
}

TEST(ClipSynth, SweepsEndAtTheirTargetPitch) {
  SynthLayer l = Layer(Waveform::SINE, 200.0f, 1.0f);
  l.endFrequencyHz = 800.0f;
  l.sweepSeconds = 0.5f;
  auto s = ClipSynth::RenderSamples(OneLayer(l, 1.0f));
  EXPECT_NEAR(PitchHz(s, 0.0, 0.05), 210.0, 25.0);
  EXPECT_NEAR(PitchHz(s, 0.6, 1.0), 800.0, 8.0);  // held at the target after the sweep
}

TEST(ClipSynth, EnvelopeShapesTheLevel) {
  const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  auto s = ClipSynth::RenderSamples(OneLayer(Layer(Waveform::SQUARE, 100.0f, 0.5f, env), 1.0f));
  const double full = WindowRms(s, 0.29, 0.49);
  EXPECT_NEAR(full, 0.5, 0.03);                    // sustain level of a full-scale square
  EXPECT_LT(WindowRms(s, 0.0, 0.02), full * 0.4);  // still rising
  EXPECT_LT(WindowRms(s, 0.62, 0.7), full * 0.5);  // releasing
  EXPECT_EQ(WindowRms(s, 0.71, 1.0), 0.0);         // gone after hold + release
}

TEST(ClipSynth, AStruckSoundRingsThroughItsDecayHoweverShortItsHold) {
  const Envelope struck{0.001f, 0.3f, 0.0f, 0.02f};
  auto s = ClipSynth::RenderSamples(OneLayer(Layer(Waveform::SINE, 500.0f, 0.01f, struck), 0.5f));
  EXPECT_GT(WindowRms(s, 0.14, 0.16), 0.1);
  EXPECT_EQ(WindowRms(s, 0.33, 0.5), 0.0);
  // With a sustain the hold ends it as written.
  const Envelope held{0.001f, 0.3f, 0.5f, 0.02f};
  auto h = ClipSynth::RenderSamples(OneLayer(Layer(Waveform::SINE, 500.0f, 0.01f, held), 0.5f));
  EXPECT_EQ(WindowRms(h, 0.04, 0.5), 0.0);
}

TEST(ClipSynth, FiltersTakeTheHighsOrTheLowsAway) {
  SynthLayer low = Layer(Waveform::WHITE_NOISE, 0.0f, 1.0f);
  SynthLayer high = low;
  low.lowPassHz = 300.0f;
  high.highPassHz = 6000.0f;
  auto raw = ClipSynth::RenderSamples(OneLayer(Layer(Waveform::WHITE_NOISE, 0.0f, 1.0f), 1.0f));
  auto lows = ClipSynth::RenderSamples(OneLayer(low, 1.0f));
  auto highs = ClipSynth::RenderSamples(OneLayer(high, 1.0f));
  auto roughness = [](const std::vector<float>& s) {  // mean step between neighbours over the level
    double steps = 0.0, level = 0.0;
    for (size_t i = 1; i < s.size(); ++i) {
      steps += std::fabs(s[i] - s[i - 1]);
      level += std::fabs(s[i]);
    }
    return steps / level;
  };
  EXPECT_LT(roughness(lows), roughness(raw) * 0.2);
  EXPECT_GT(roughness(highs), roughness(raw) * 1.15);
}

TEST(ClipSynth, SameRecipeSameSamplesAndTheSeedPicksTheNoise) {
  SoundRecipe r = OneLayer(Layer(Waveform::BROWN_NOISE, 0.0f, 0.5f), 0.5f);
  r.layers.push_back(Layer(Waveform::SAW, 330.0f, 0.3f));
  EXPECT_EQ(ClipSynth::RenderSamples(r), ClipSynth::RenderSamples(r));
  SoundRecipe other = r;
  other.layers[0].seed = 2;
  EXPECT_NE(ClipSynth::RenderSamples(r), ClipSynth::RenderSamples(other));
}

TEST(ClipSynth, NormalisesToThePeak) {
  SoundRecipe r = OneLayer(Layer(Waveform::SINE, 440.0f, 0.5f), 0.5f);
  r.layers[0].gain = 3.0f;  // far over full scale before normalising
  r.peak = 0.7f;
  float loudest = 0.0f;
  for (float v : ClipSynth::RenderSamples(r)) loudest = std::max(loudest, std::fabs(v));
  EXPECT_NEAR(loudest, 0.7f, 1e-4f);

  r.peak = 0.0f;  // as mixed, and the clip's conversion clips at full scale
  auto clip = ClipSynth::Render("hot", r);
  int16_t top = 0;
  for (int16_t v : clip->Samples()) top = std::max<int16_t>(top, v);
  EXPECT_EQ(top, 32767);
}

TEST(ClipSynth, OneShotsEndOnSilence) {
  // A layer still sounding when the clip ends is faded, not cut.
  auto s = ClipSynth::RenderSamples(OneLayer(Layer(Waveform::SQUARE, 220.0f, 2.0f), 0.3f));
  ASSERT_EQ(s.size(), static_cast<size_t>(0.3 * RATE));
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_LT(std::fabs(s[s.size() - 10]), 0.1f);
  float before = 0.0f;
  for (size_t i = s.size() - 400; i < s.size() - 200; ++i) before = std::max(before, std::fabs(s[i]));
  EXPECT_GT(before, 0.9f);  // full level until just before the end
}

TEST(ClipSynth, TracksPlaceNotesOnTheBeatAndRepeatThePattern) {
  SoundRecipe r;
  r.bpm = 120.0f;  // half a second a beat
  r.beats = 8.0f;
  r.peak = 0.0f;
  SynthTrack t;
  t.instrument = Layer(Waveform::SINE, 0.0f, 0.0f, {0.001f, 0.05f, 0.0f, 0.01f});
  t.instrument.frequencyHz = 1000.0f;
  t.stepBeats = 1.0f;
  t.pattern = "x . A5 .";  // a hit at 1 kHz, then A5 two beats later; repeats after four beats
  r.tracks = {t};
  auto s = ClipSynth::RenderSamples(r);
  ASSERT_EQ(s.size(), static_cast<size_t>(4.0 * RATE));
  for (double beat : {0.0, 2.0, 4.0, 6.0}) EXPECT_GT(WindowRms(s, beat * 0.5, beat * 0.5 + 0.02), 0.1) << beat;
  for (double beat : {1.0, 3.0, 5.0, 7.0}) EXPECT_EQ(WindowRms(s, beat * 0.5, beat * 0.5 + 0.1), 0.0) << beat;
  EXPECT_NEAR(PitchHz(s, 0.002, 0.04), 1000.0, 80.0);
  EXPECT_NEAR(PitchHz(s, 1.002, 1.04), 880.0, 80.0);
}

TEST(ClipSynth, LoopsWrapTailsToTheStartAndHaveNoSeam) {
  SoundRecipe r;
  r.loop = true;
  r.lengthSeconds = 1.0f;
  r.peak = 0.0f;
  SynthLayer hum = Layer(Waveform::BROWN_NOISE, 0.0f, 1.0f);  // runs through the loop
  hum.lowPassHz = 500.0f;
  SynthLayer late = Layer(Waveform::SINE, 300.0f, 0.2f, {0.01f, 0.0f, 1.0f, 0.0f});
  late.startSeconds = 0.9f;  // 0.1 s past the end of the loop
  r.layers = {hum, late};
  auto s = ClipSynth::RenderSamples(r);
  ASSERT_EQ(s.size(), static_cast<size_t>(RATE));

  SoundRecipe humOnly = r;
  humOnly.layers = {hum};
  auto h = ClipSynth::RenderSamples(humOnly);
  std::vector<float> tone(s.size());
  for (size_t i = 0; i < s.size(); ++i) tone[i] = s[i] - h[i];
  EXPECT_GT(WindowRms(tone, 0.0, 0.09), 0.5);  // the late note's second half sounds at the start
  EXPECT_LT(WindowRms(tone, 0.2, 0.85), 1e-6);

  // Across the seam the noise moves no more than it does anywhere near it.
  float nearby = 0.0f;
  for (size_t i = 1; i < 2000; ++i) {
    nearby = std::max(nearby, std::fabs(h[i] - h[i - 1]));
    nearby = std::max(nearby, std::fabs(h[h.size() - i] - h[h.size() - i - 1]));
  }
  EXPECT_LE(std::fabs(h.front() - h.back()), nearby * 1.5f);
}

TEST(ClipSynth, EchoRepeatsTheSoundAfterTheDelay) {
  SoundRecipe r = OneLayer(Layer(Waveform::SINE, 800.0f, 0.03f, {0.001f, 0.0f, 1.0f, 0.005f}), 1.0f);
  r.echoSeconds = 0.25f;
  r.echoFeedback = 0.5f;
  r.echoMix = 0.5f;
  auto s = ClipSynth::RenderSamples(r);
  const double dry = WindowRms(s, 0.0, 0.03);
  const double first = WindowRms(s, 0.25, 0.28);
  const double second = WindowRms(s, 0.5, 0.53);
  EXPECT_GT(first, dry * 0.2);
  EXPECT_LT(first, dry);
  EXPECT_GT(second, first * 0.2);
  EXPECT_LT(second, first);
  EXPECT_LT(WindowRms(s, 0.1, 0.2), dry * 0.01);  // quiet between the repeats
}

// A stereo loop's echo runs on around the circle: a hit on the left just before the end echoes
// on the left just after the start, and the repeat of that crosses to the right.
TEST(ClipSynth, ALoopsEchoWrapsToItsStartAndCrossesSides) {
  constexpr double LENGTH = 2.0, HIT = 1.9, DELAY = 0.3;
  SynthLayer hit = Layer(Waveform::SINE, 800.0f, 0.03f, {0.001f, 0.0f, 1.0f, 0.005f});
  hit.startSeconds = static_cast<float>(HIT);
  hit.pan = -1.0f;
  SoundRecipe r = OneLayer(hit, static_cast<float>(LENGTH));
  r.channels = 2;
  r.loop = true;
  r.echoSeconds = static_cast<float>(DELAY);
  r.echoFeedback = 0.6f;
  r.echoMix = 0.5f;
  const std::vector<float> s = ClipSynth::RenderSamples(r);
  ASSERT_EQ(s.size(), static_cast<size_t>(2 * LENGTH * RATE));
  auto sideRms = [&s](int side, double from, double to) {
    double sum = 0.0;
    const size_t a = static_cast<size_t>(from * RATE), b = static_cast<size_t>(to * RATE);
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[2 * i + static_cast<size_t>(side)]) * s[2 * i + static_cast<size_t>(side)];
    return std::sqrt(sum / static_cast<double>(b - a));
  };
  const double dry = sideRms(0, HIT, HIT + 0.03);
  ASSERT_GT(dry, 0.1);
  EXPECT_LT(sideRms(1, HIT, HIT + 0.03), dry * 0.01) << "panned hard left";
  const double wrapped = HIT + DELAY - LENGTH;  // 0.2 s
  EXPECT_GT(sideRms(0, wrapped, wrapped + 0.03), dry * 0.1) << "the first echo falls after the seam";
  EXPECT_LT(sideRms(1, wrapped, wrapped + 0.03), dry * 0.01);
  EXPECT_GT(sideRms(1, wrapped + DELAY, wrapped + DELAY + 0.03), dry * 0.02) << "the next one crosses over";
  EXPECT_LT(sideRms(0, 0.6, 0.7), dry * 0.01) << "quiet between the repeats";
}
}  // namespace
