/*
 * Checks the 16-bit samples an AudioClip makes from a block of floats: their values, order, frame
 * count and channel count. BlockOf copies a plain vector into the FloatBlock that the clip's
 * constructor takes, and the tests read the result back through Pcm, Samples or Sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"

using audio_test::Pcm;

namespace {

FloatBlock BlockOf(const std::vector<float>& values) {
  FloatBlock block(values.size());
  for (size_t i = 0; i < values.size(); ++i) block[i] = values[i];
  return block;
}

TEST(AudioClip, FloatSamplesBecomeSixteenBitInTheirOwnBlock) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  struct Case {
    float in;
    int16_t out;
  };
  // The scale is 32767 with rounding to nearest: 0.5 gives 16383.5, so 16384. Values beyond full
  // scale clamp to plus or minus 32767, and infinities and NaN become 0.
  const std::vector<Case> cases = {
      {0.0f, 0},       {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384},      {-0.25f, -8192},
      {1.7f, 32767},   {-3.0f, -32767}, {INF, 0},        {-INF, 0},          {std::nanf(""), 0},
      {1e-6f, 0},      {-1e-4f, -3},    {0.99999f, 32767}, {0.123f, 4030},
  };
  std::vector<float> values;
  std::vector<int16_t> want;
  for (const Case& c : cases) {
    values.push_back(c.in);
    want.push_back(c.out);
  }
  const AudioClip clip("table", 1, BlockOf(values));
  EXPECT_EQ(Pcm(clip), want);
}

TEST(AudioClip, ALongStereoBlockKeepsEveryFrameInOrderAndDropsAPartialOne) {
  // Long enough to be a block of its own pages (as a music loop is), with a ramp so a sample
  // overwritten before it was read, or moved, shows.
  const size_t frames = 300000;
  // The odd value at the end is half a stereo frame: 600001 floats must give 300000 frames.
  std::vector<float> values(frames * 2 + 1);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<float>(static_cast<int>(i % 65000) - 32500) / 32767.0f;
  const AudioClip clip("ramp", 2, BlockOf(values));
  ASSERT_EQ(clip.FrameCount(), static_cast<int64_t>(frames));
  ASSERT_EQ(clip.Samples().size(), frames * 2);
  for (size_t i = 0; i < frames * 2; ++i)
    ASSERT_EQ(clip.Samples()[i], static_cast<int>(i % 65000) - 32500) << "sample " << i;
  // Frame 1, channel 1 is interleaved index 3, so -32500 + 3. Reading back divides by 32768, not
  // 32767.
  EXPECT_NEAR(clip.Sample(1, 1), -32497 / 32768.0f, 1e-6f);
}

TEST(AudioClip, AnEmptyBlockAndBadChannelsGiveAUsableClip) {
  const AudioClip empty("empty", 2, FloatBlock(0));
  EXPECT_EQ(empty.FrameCount(), 0);
  EXPECT_TRUE(empty.Samples().empty());

  audio_test::LogCapture log;
  log.ExpectError("played as mono");
  const AudioClip odd("odd", 5, BlockOf({0.5f, -0.5f, 1.0f}));
  EXPECT_EQ(odd.Channels(), 1);
  EXPECT_EQ(Pcm(odd), (std::vector<int16_t>{16384, -16384, 32767}));
}

}  // namespace
