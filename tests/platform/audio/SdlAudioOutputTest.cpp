#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/SdlAudioOutput.h"

using audio_test::ToneClip;

namespace {
// The real mixer path on SDL's "dummy" device: it pulls audio on its own thread like a sound
// card, but nothing is heard. Skipped where even that cannot open.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string error;
    output = SdlAudioOutput::Open(&error);
    if (!output) GTEST_SKIP() << error;
  }
  void TearDown() override {
    output.reset();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
  }
  // Runs the output's frame update until pred holds or two seconds pass.
  template <typename Pred>
  bool UpdateUntil(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
      output->Update(0.0);
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::unique_ptr<SdlAudioOutput> output;
};

TEST_F(SdlAudioOutputTest, OneShotsGiveTheirChannelBackWhenDone) {
  const AudioOutput::VoiceId voice = output->Start(ToneClip(0.05), VoiceStart{});
  ASSERT_NE(voice, AudioOutput::NO_VOICE);
  EXPECT_EQ(output->ActiveVoices(), 1);
  EXPECT_TRUE(UpdateUntil([&] { return output->ActiveVoices() == 0; }));
  output->SetPitch(voice, 2.0f);  // a finished voice is ignored, not reused
  output->Stop(voice);
}

TEST_F(SdlAudioOutputTest, LoopsRunUntilStoppedAndStaleIdsDoNotReachTheNextVoice) {
  const AudioOutput::VoiceId first = output->Start(ToneClip(0.05), VoiceStart{0.0, true, 1.0f, 1.5f});
  ASSERT_NE(first, AudioOutput::NO_VOICE);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  output->Update(0.0);
  EXPECT_EQ(output->ActiveVoices(), 1);  // three times its length and still going
  output->Stop(first);
  ASSERT_TRUE(UpdateUntil([&] { return output->ActiveVoices() == 0; }));

  const AudioOutput::VoiceId second = output->Start(ToneClip(0.05), VoiceStart{0.0, true});
  ASSERT_NE(second, AudioOutput::NO_VOICE);
  EXPECT_NE(second, first);
  output->Stop(first);  // the old id on the same channel
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  output->Update(0.0);
  EXPECT_EQ(output->ActiveVoices(), 1);
}

TEST_F(SdlAudioOutputTest, RunsOutOfChannelsSoftly) {
  audio_test::LogCapture log;
  auto clip = ToneClip(1.0);
  for (int i = 0; i < SdlAudioOutput::CHANNELS; ++i)
    ASSERT_NE(output->Start(clip, VoiceStart{0.0, true, 0.1f}), AudioOutput::NO_VOICE);
  EXPECT_EQ(output->Start(clip, VoiceStart{}), AudioOutput::NO_VOICE);
  EXPECT_EQ(output->Start(clip, VoiceStart{}), AudioOutput::NO_VOICE);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(output->ActiveVoices(), SdlAudioOutput::CHANNELS);
}
}  // namespace
