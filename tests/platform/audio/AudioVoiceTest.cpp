/*
 * Renders an AudioVoice straight into buffers, with no mixer or device, and checks the samples. A
 * test calls Begin, then Render one or more times, and changes the voice in between; the next
 * Render carries out the fade or glide. Ramp clips hold their own frame number in each sample, so
 * the output shows which clip frame was read, while constant clips show the gain alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "AudioTestSupport.h"
#include "platform/audio/AudioVoice.h"

using audio_test::RampClip;
using audio_test::ToneClip;

namespace {
constexpr int RATE = AudioClip::SAMPLE_RATE;
// The cast cuts off any fraction and the one added frame makes up for it, so from this index on a
// fade has ended.
const int FADE_FRAMES = static_cast<int>(AudioVoice::GAIN_RAMP_SECONDS * RATE) + 1;
// Every start ramps in over this many frames; the checks of exact samples begin after it.
const int START_FRAMES = static_cast<int>(AudioVoice::START_RAMP_SECONDS * RATE) + 2;

// A voice keeps its place between calls, so tests split a rendering at the moment they change
// something.
std::vector<int16_t> Render(AudioVoice& v, int frames, int channels = 1, int rate = RATE) {
  std::vector<int16_t> out(static_cast<size_t>(frames * channels), 12345);  // junk: Render must overwrite it
  v.Render(out.data(), frames, channels, rate);
  return out;
}

// The given frame holds one sample per channel and is repeated for the whole clip.
std::shared_ptr<const AudioClip> ConstantClip(int channels, std::vector<int16_t> frame, int64_t frames) {
  std::vector<int16_t> s;
  for (int64_t i = 0; i < frames; ++i) s.insert(s.end(), frame.begin(), frame.end());
  return std::make_shared<const AudioClip>("constant", channels, std::move(s));
}

TEST(AudioVoice, PlaysTheClipAsRecordedThenFallsSilent) {
  AudioVoice v;
  // After the clip come the start in seconds, the loop flag, the volume and the pitch.
  v.Begin(RampClip(1000), 0.0, false, 1.0f, 1.0f);
  std::vector<int16_t> out = Render(v, 1100);
  for (int i = START_FRAMES; i < 1000; ++i) ASSERT_EQ(out[i], i) << "frame " << i;
  for (int i = 1000; i < 1100; ++i) ASSERT_EQ(out[i], 0) << "frame " << i;
  EXPECT_TRUE(v.Finished());
  // A finished voice must go on writing zeros, or the junk put in by the helper would be heard.
  EXPECT_EQ(Render(v, 10), std::vector<int16_t>(10, 0));
}

TEST(AudioVoice, VolumeScalesTheSamples) {
  AudioVoice v;
  v.Begin(RampClip(1000), 0.0, false, 0.5f, 1.0f);
  std::vector<int16_t> out = Render(v, 1000);
  for (int i = START_FRAMES; i < 1000; i += 37) EXPECT_NEAR(out[i], i * 0.5, 1.0) << "frame " << i;
}

TEST(AudioVoice, PitchIsThePlaybackRate) {
  struct Case {
    float pitch;
    int framesToEnd;  // frames of a 1000-frame clip at this rate
  };
  // 1000 clip frames last 1000 / pitch output frames: 500, 2000 and 800. Rendering 2100 leaves
  // silence to check even after the slowest.
  for (const Case c : {Case{2.0f, 500}, Case{0.5f, 2000}, Case{1.25f, 800}}) {
    AudioVoice v;
    v.Begin(RampClip(1000), 0.0, false, 1.0f, c.pitch);
    std::vector<int16_t> out = Render(v, 2100);
    for (int i = START_FRAMES; i < c.framesToEnd; i += 13)
      ASSERT_NEAR(out[i], static_cast<float>(i) * c.pitch, 1.0) << "pitch " << c.pitch << " frame " << i;
    for (int i = c.framesToEnd; i < 2100; ++i) ASSERT_EQ(out[i], 0) << "pitch " << c.pitch << " frame " << i;
    EXPECT_TRUE(v.Finished());
  }
}

TEST(AudioVoice, ResamplesToTheDeviceRate) {
  AudioVoice v;
  v.Begin(RampClip(1000), 0.0, false, 1.0f, 1.0f);
  std::vector<int16_t> out = Render(v, 1200, 1, 48000);
  // The search for the last non-zero sample begins after the start ramp, where small samples could
  // round to zero and end it early.
  int sounding = START_FRAMES;
  while (sounding + 1 < 1200 && out[sounding + 1] != 0) ++sounding;
  EXPECT_NEAR(sounding + 1, 1000 * 48000 / RATE, 2);
  // Output frame 480 lies 10 ms in at 48000, so it must show the clip frame found 10 ms into the
  // clip.
  EXPECT_NEAR(out[480], 480.0 * RATE / 48000, 1.0);
}

TEST(AudioVoice, LoopsForEverWithoutASeam) {
  AudioVoice v;
  v.Begin(RampClip(1000), 0.0, true, 1.0f, 1.0f);
  std::vector<int16_t> out = Render(v, 3500);
  // Three and a half passes: frame 2345 must read clip frame 345, and 999 is followed directly by
  // 0.
  for (int i = START_FRAMES; i < 3500; ++i) ASSERT_EQ(out[i], i % 1000) << "frame " << i;
  EXPECT_FALSE(v.Finished());
}

TEST(AudioVoice, StopFadesOutWithinMillisecondsAndSmoothly) {
  AudioVoice v;
  v.Begin(ToneClip(1.0), 0.0, true, 1.0f, 1.0f);
  std::vector<int16_t> before = Render(v, 1000);
  v.Stop();
  std::vector<int16_t> after = Render(v, 1000);
  EXPECT_TRUE(v.Finished());
  for (int i = FADE_FRAMES; i < 1000; ++i) ASSERT_EQ(after[i], 0) << "frame " << i;
  // A 1 kHz tone at half scale moves at most ~2300 per frame; a cut would jump by up to 16000.
  int jump = std::abs(after[0] - before.back());
  // The jump begins as the step from the last sample before Stop to the first one after it, so a
  // cut right at the boundary between the buffers counts too.
  for (int i = 1; i < FADE_FRAMES; ++i) jump = std::max(jump, std::abs(after[i] - after[i - 1]));
  EXPECT_LT(jump, 2400);
}

TEST(AudioVoice, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
  AudioVoice v;
  v.Begin(RampClip(20000), 0.0, false, 1.0f, 1.0f);
  Render(v, 400);
  v.Pause();
  std::vector<int16_t> paused = Render(v, 1000);
  for (int i = FADE_FRAMES; i < 1000; ++i) ASSERT_EQ(paused[i], 0) << "frame " << i;
  const double heldAt = v.PositionSeconds();
  EXPECT_NEAR(heldAt * RATE, 400 + FADE_FRAMES, 3);  // the fade itself still moves on
  EXPECT_FALSE(v.Finished());
  Render(v, 1000);
  // Once the fade is over a paused voice does not move at all, hence the exact comparison.
  EXPECT_DOUBLE_EQ(v.PositionSeconds(), heldAt);

  v.Resume();
  // Coming back from a pause takes the volume glide, not the ramp used for fading out, so the wait
  // is worked out from another constant.
  const int glide = static_cast<int>(AudioVoice::VOLUME_GLIDE_SECONDS * RATE) + 2;
  std::vector<int16_t> resumed = Render(v, glide + 100);
  EXPECT_LT(resumed[0], 100);  // fades back in
  // The clip runs on during the fade-in: the value must be the held frame plus all the frames
  // rendered since.
  EXPECT_NEAR(resumed[glide + 99], heldAt * RATE + glide + 99, 1.0);
}

TEST(AudioVoice, PitchChangesGlideInsteadOfJumping) {
  AudioVoice v;
  // 30000 frames stay below 32768, where the ramp would wrap and spoil the slopes measured below.
  v.Begin(RampClip(30000), 0.0, false, 1.0f, 1.0f);
  Render(v, 400);
  v.SetPitch(2.0f);
  std::vector<int16_t> out = Render(v, RATE / 10);
  // On a ramp clip the average rise per output sample is the playback rate itself: 1.0 at normal
  // pitch, 2.0 at double.
  auto meanStep = [&out](size_t from, size_t to) {
    return static_cast<double>(out[to] - out[from]) / static_cast<double>(to - from);
  };
  EXPECT_LT(meanStep(0, 20), 1.2);                                     // no sudden step to the new rate
  EXPECT_GT(meanStep(400, 500), meanStep(0, 100));                     // on its way
  EXPECT_NEAR(meanStep(out.size() - 101, out.size() - 1), 2.0, 0.05);  // there within 0.1 s
}

TEST(AudioVoice, EveryStartRampsInAndALongFadeTakesItsTime) {
  AudioVoice v;
  v.Begin(ConstantClip(1, {20000}, RATE), 0.0, true, 1.0f, 1.0f);
  std::vector<int16_t> out = Render(v, START_FRAMES + 10);
  EXPECT_LT(out[0], 20000 / 50) << "a loop or a restart need not begin on silence";
  // The rise is linear, so one step is at most 20000 divided by the ramp's frames. The 2 taken off
  // is the margin built into START_FRAMES, and the 1 added covers rounding.
  for (int i = 1; i < START_FRAMES; ++i) ASSERT_LE(out[i] - out[i - 1], 20000 / (START_FRAMES - 2) + 1);
  EXPECT_EQ(out[START_FRAMES + 5], 20000);

  v.Stop(0.5f);
  std::vector<int16_t> fading = Render(v, RATE);
  EXPECT_NEAR(fading[RATE / 4], 10000, 300) << "halfway down a quarter second in";
  EXPECT_EQ(fading[RATE / 2 + 10], 0);
  EXPECT_TRUE(v.Finished());

  AudioVoice slow;
  // The optional last argument is the length of the fade-in in seconds and takes the place of the
  // short start ramp.
  slow.Begin(ConstantClip(1, {20000}, RATE), 0.0, true, 1.0f, 1.0f, 1.0f);
  std::vector<int16_t> rising = Render(slow, RATE);
  EXPECT_NEAR(rising[RATE / 2], 10000, 300) << "a one-second fade-in is half way at half a second";
  EXPECT_NEAR(rising[RATE - 1], 20000, 40);
}

TEST(AudioVoice, StartingInTheMiddleFadesIn) {
  AudioVoice v;
  v.Begin(ConstantClip(1, {10000}, RATE), 0.5, false, 1.0f, 1.0f);
  std::vector<int16_t> out = Render(v, 600);
  EXPECT_LT(out[0], 1000);
  EXPECT_EQ(out[FADE_FRAMES + 5], 10000);
}

TEST(AudioVoice, ChannelsMapOntoTheDevice) {
  struct Case {
    int clipChannels;
    std::vector<int16_t> clipFrame;
    int outChannels;
    std::vector<int16_t> outFrame;
  };
  // Mono goes to the first two channels, stereo onto one channel is averaged, (1000 - 600) / 2 =
  // 200, and channels past the second stay silent.
  const Case cases[] = {
      {1, {1000}, 2, {1000, 1000}},
      {2, {1000, -600}, 2, {1000, -600}},
      {2, {1000, -600}, 1, {200}},
      {1, {1000}, 4, {1000, 1000, 0, 0}},
      {2, {1000, -600}, 6, {1000, -600, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    AudioVoice v;
    v.Begin(ConstantClip(c.clipChannels, c.clipFrame, 400), 0.0, false, 1.0f, 1.0f);
    std::vector<int16_t> out = Render(v, 300, c.outChannels);
    // Cuts out output frame 250: with six channels these are values 1500 to 1505.
    std::vector<int16_t> frame(out.begin() + 250 * c.outChannels, out.begin() + 251 * c.outChannels);
    EXPECT_EQ(frame, c.outFrame) << c.clipChannels << " to " << c.outChannels;
  }
}

TEST(AudioVoice, AnIdleVoiceRendersSilence) {
  AudioVoice v;
  EXPECT_TRUE(v.Finished());
  EXPECT_EQ(Render(v, 8, 2), std::vector<int16_t>(16, 0));
  v.Begin(RampClip(100), 0.0, true, 1.0f, 1.0f);
  // Release takes effect at once: even a looping voice is finished before anything is rendered.
  v.Release();
  EXPECT_TRUE(v.Finished());
  EXPECT_EQ(Render(v, 8), std::vector<int16_t>(8, 0));
}
}  // namespace
