#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioMixer.h"

using audio_test::ToneClip;

namespace {
constexpr int RATE = 44100;

std::vector<int16_t> Mix(AudioMixer& m, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
  m.Render(out.data(), frames);
  m.Update();
  return out;
}

double Rms(const std::vector<int16_t>& s, size_t from = 0) {
  double sum = 0.0;
  for (size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(s.size() - from)) / 32768.0;
}

int Peak(const std::vector<int16_t>& s) {
  int top = 0;
  for (int16_t v : s) top = std::max(top, std::abs(static_cast<int>(v)));
  return top;
}

// A full-scale square wave: the worst a clip can do to the sum.
std::shared_ptr<const AudioClip> LoudClip(double seconds, int periodFrames) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * RATE));
  for (size_t i = 0; i < s.size(); ++i) s[i] = (i / static_cast<size_t>(periodFrames)) % 2 ? 32767 : -32768;
  return std::make_shared<const AudioClip>("loud", 1, std::move(s));
}

TEST(AudioMixer, NothingOverlappingEverReachesFullScale) {
  AudioMixer m(RATE, 2);
  // Sixteen full-scale voices at once, starting together, on both buses.
  for (int i = 0; i < 16; ++i) {
    VoiceStart start;
    start.loop = true;
    start.bus = i % 2 ? AudioBus::MUSIC : AudioBus::EFFECTS;
    ASSERT_NE(m.Start(LoudClip(0.5, 40 + i * 7), start), AudioOutput::NO_VOICE);
  }
  const std::vector<int16_t> out = Mix(m, RATE);
  EXPECT_LT(Peak(out), 32767);
  EXPECT_LE(Peak(out), static_cast<int>(AudioMixer::CLIP_CEILING * 32767) + 1);
  EXPECT_GT(Peak(out), static_cast<int>(0.7f * 32767)) << "the limiter holds the level, it does not kill it";
}

TEST(AudioMixer, AQuietVoicePassesUnchangedApartFromTheMasterHeadroom) {
  AudioMixer m(RATE, 2);
  ASSERT_NE(m.Start(ToneClip(1.0), VoiceStart{0.0, true, 0.5f}), AudioOutput::NO_VOICE);
  const std::vector<int16_t> out = Mix(m, RATE / 2);
  // A half-scale tone at half volume, halved by the headroom: an eighth of full scale, no limiting.
  const double tone = 16000.0 / 32768.0 / std::sqrt(2.0);
  EXPECT_NEAR(Rms(out, 2000), tone * 0.5 * AudioMixer::MASTER_HEADROOM * AudioMixer::EFFECTS_LEVEL, 0.003);
}

TEST(AudioMixer, AVoiceStoppedMidClipEndsWithAFade) {
  AudioMixer m(RATE, 2);
  const AudioOutput::VoiceId v = m.Start(ToneClip(2.0), VoiceStart{0.0, false, 1.0f});
  Mix(m, RATE / 10);
  m.Stop(v, 0.0f);
  const std::vector<int16_t> out = Mix(m, RATE / 10);
  // The tone alone moves at most 2 pi f A / rate per sample after the headroom; the fade may add
  // its own slope (full level over GAIN_RAMP_SECONDS) on top, never a cut.
  const double amplitude = 16000.0 * AudioMixer::MASTER_HEADROOM;
  const double allowed = 2 * 3.14159265 * 1000.0 * amplitude / RATE + amplitude / (AudioVoice::GAIN_RAMP_SECONDS * RATE);
  int step = 0;
  for (size_t i = 2; i < out.size(); i += 2) step = std::max(step, std::abs(out[i] - out[i - 2]));
  EXPECT_LE(step, allowed + 2);
  const size_t fadeEnd = static_cast<size_t>((AudioVoice::GAIN_RAMP_SECONDS + AudioMixer::LOOKAHEAD_SECONDS) * RATE) + 4;
  for (size_t i = fadeEnd * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
  EXPECT_EQ(m.ActiveVoices(), 0);
}

// The effects switch mutes the effects bus, playing voices included; the music goes on untouched.
TEST(AudioMixer, TheEffectsSwitchSilencesEffectsAndNotTheMusic) {
  AudioMixer both(RATE, 2), musicOnly(RATE, 2);
  VoiceStart music{0.0, true, 0.6f};
  music.bus = AudioBus::MUSIC;
  both.Start(ToneClip(1.0), music);
  musicOnly.Start(ToneClip(1.0), music);
  both.Start(LoudClip(1.0, 50), VoiceStart{0.0, true, 0.8f});  // an engine, say
  Mix(both, RATE / 10);
  Mix(musicOnly, RATE / 10);
  both.SetBusGain(AudioBus::EFFECTS, 0.0f);
  Mix(both, RATE / 2);  // the bus glides down
  Mix(musicOnly, RATE / 2);
  const std::vector<int16_t> a = Mix(both, RATE / 4), b = Mix(musicOnly, RATE / 4);
  EXPECT_GT(Rms(b), 0.02);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 2) << "sample " << i;
  EXPECT_EQ(both.ActiveVoices(), 2) << "muted, not stopped";

  both.SetBusGain(AudioBus::MUSIC, 0.0f);
  Mix(both, RATE / 2);
  EXPECT_EQ(Peak(Mix(both, RATE / 10)), 0);
}

TEST(AudioMixer, TheMusicDipsUnderALoudEffectAndComesBack) {
  AudioMixer m(RATE, 2);
  VoiceStart music{0.0, true, 0.5f};
  music.bus = AudioBus::MUSIC;
  m.Start(ToneClip(1.0), music);
  Mix(m, RATE / 2);
  const double alone = Rms(Mix(m, RATE / 4));
  VoiceStart crash{0.0, false, 0.0f};  // silent, so only the music is measured
  crash.ducksMusic = true;
  // A ducking voice at volume 0 is not sounding: nothing dips.
  m.Start(ToneClip(2.0), crash);
  EXPECT_NEAR(Rms(Mix(m, RATE / 4)), alone, alone * 0.02);
  crash.volume = 0.001f;
  m.Start(ToneClip(1.0), crash);
  Mix(m, RATE / 4);
  const double under = Rms(Mix(m, RATE / 4));
  EXPECT_NEAR(under / alone, AudioMixer::DUCK_GAIN, 0.05);
  Mix(m, RATE * 2);  // the crash is over, the music comes back
  EXPECT_NEAR(Rms(Mix(m, RATE / 4)), alone, alone * 0.03);
}

TEST(AudioMixer, RendersMonoAndSurroundDevices) {
  for (int channels : {1, 6}) {
    AudioMixer m(48000, channels);
    m.Start(ToneClip(1.0), VoiceStart{0.0, true});
    std::vector<int16_t> out(static_cast<size_t>(4800 * channels), 777);
    m.Render(out.data(), 4800);
    EXPECT_GT(Peak(out), 1000) << channels;
    if (channels == 6) {
      for (size_t i = 0; i < out.size(); i += 6) ASSERT_EQ(out[i + 2], 0) << "only the front pair sounds";
    }
  }
}
}  // namespace
