#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavFile.h"

using audio_test::LogCapture;
using audio_test::Rms;

namespace {
// The sound manager's names, then the race's own sounds, then the music.
const std::vector<std::string> EFFECTS = {"CLICK",
                                          "GET_REWARD",
                                          "UPGRADE_CAR",
                                          "SHOW_DIALOG",
                                          "COUNT_THREE",
                                          "COUNT_TWO",
                                          "COUNT_ONE",
                                          "COUNT_GO",
                                          "BOX_CLICK",
                                          "BOX_OPEN",
                                          "WIN_SECOND_PLACE",
                                          "WIN_THIRD_PLACE",
                                          "WIN_VICTORY",
                                          "ENGINE_START",
                                          "UNLOCK_LEVEL",
                                          "CHANGE_MEDAL",
                                          "ENGINE",
                                          "CRASH",
                                          "HEAD_HIT",
                                          "LAND",
                                          "COIN",
                                          "FUEL",
                                          "STAR",
                                          "FLIP_BONUS",
                                          "BOOSTER",
                                          "SPLASH",
                                          "FINISH",
                                          "FAIL"};
const std::vector<std::string> MUSIC = {"MUSIC_HOME", "MUSIC_GAME_1", "MUSIC_GAME_2", "MUSIC_GAME_3"};

std::vector<std::string> AllNames() {
  std::vector<std::string> all = EFFECTS;
  all.insert(all.end(), MUSIC.begin(), MUSIC.end());
  return all;
}

TEST(ClipLibrary, HoldsExactlyTheGamesSounds) {
  std::vector<std::string> expected = AllNames();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ClipLibrary::Names(), expected);  // a new recipe belongs in the checks below too
}

class EveryRecipe : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    recipe = ClipLibrary::Recipe(GetParam());
    ASSERT_NE(recipe, nullptr);
    clip = ClipLibrary::Get(GetParam());
    ASSERT_NE(clip, nullptr);
  }
  const SoundRecipe* recipe = nullptr;
  std::shared_ptr<const AudioClip> clip;
};

TEST_P(EveryRecipe, IsAudibleUnclippedAndOfItsLength) {
  EXPECT_EQ(clip->Name(), GetParam());
  EXPECT_EQ(clip->SampleRate(), AudioClip::SAMPLE_RATE);
  EXPECT_EQ(clip->FrameCount(), std::llround(ClipSynth::LengthSeconds(*recipe) * AudioClip::SAMPLE_RATE));
  EXPECT_GT(Rms(*clip), 0.03);
  int top = 0;
  for (int16_t s : clip->Samples()) top = std::max(top, std::abs(static_cast<int>(s)));
  EXPECT_LT(top, 32767) << "touches full scale";
  EXPECT_GT(top, 16000) << "uses the headroom it has";
  EXPECT_GT(recipe->volume, 0.0f);
  EXPECT_LE(recipe->volume, 1.0f);
}

TEST_P(EveryRecipe, OneShotsDieAwayBeforeTheirEndAndLoopsHaveNoSeam) {
  const int64_t n = clip->FrameCount();
  const int64_t tail = AudioClip::SAMPLE_RATE / 40;  // 25 ms
  if (!recipe->loop) {
    EXPECT_LT(Rms(*clip, n - tail, n), 0.005) << "cut off while still sounding";
    return;
  }
  for (int c = 0; c < clip->Channels(); ++c) {
    const float seam = std::fabs(clip->Sample(n - 1, c) - clip->Sample(0, c));
    float nearby = 0.0f;  // the largest step within 200 frames of the seam, on either side
    for (int64_t i = 1; i < 200; ++i) {
      nearby = std::max(nearby, std::fabs(clip->Sample(i, c) - clip->Sample(i - 1, c)));
      nearby = std::max(nearby, std::fabs(clip->Sample(n - i, c) - clip->Sample(n - i - 1, c)));
    }
    EXPECT_LT(seam, 0.05f) << "channel " << c;
    EXPECT_LE(seam, std::max(0.01f, 1.5f * nearby)) << "channel " << c;
  }
}

TEST_P(EveryRecipe, BuildsTheSameSamplesEveryTime) {
  EXPECT_EQ(ClipLibrary::Get(GetParam()), clip);  // built once
  EXPECT_EQ(ClipSynth::Render(GetParam(), *recipe)->Samples(), clip->Samples());
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryRecipe, ::testing::ValuesIn(AllNames()),
                         [](const auto& info) { return info.param; });

TEST(ClipLibrary, MusicLoopsAreStereoLoopsOfEightToSixteenSeconds) {
  for (const std::string& name : MUSIC) {
    const SoundRecipe* r = ClipLibrary::Recipe(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_TRUE(r->loop && r->music) << name;
    auto clip = ClipLibrary::Get(name);
    EXPECT_EQ(clip->Channels(), 2) << name;
    EXPECT_GE(clip->LengthSeconds(), 8.0) << name;
    EXPECT_LE(clip->LengthSeconds(), 16.0) << name;
  }
  for (const std::string& name : EFFECTS) EXPECT_FALSE(ClipLibrary::Recipe(name)->music) << name;
  EXPECT_TRUE(ClipLibrary::Recipe(ClipRecipes::ENGINE)->loop);
}

TEST(ClipLibrary, AnUnknownNameIsNullAndLoggedOnce) {
  LogCapture log;
  EXPECT_EQ(ClipLibrary::Get("NO_SUCH_SOUND"), nullptr);
  EXPECT_EQ(ClipLibrary::Get("NO_SUCH_SOUND"), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(ClipLibrary::Recipe("NO_SUCH_SOUND"), nullptr);
}

TEST(ClipLibrary, AddingARecipeReplacesItsClip) {
  struct Restore {
    SoundRecipe original = *ClipLibrary::Recipe("CLICK");
    ~Restore() { ClipLibrary::Add("CLICK", original); }
  } restore;
  auto before = ClipLibrary::Get("CLICK");
  SoundRecipe beep;
  beep.lengthSeconds = 0.25f;
  beep.layers.resize(1);
  ClipLibrary::Add("CLICK", beep);
  auto after = ClipLibrary::Get("CLICK");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_NEAR(after->LengthSeconds(), 0.25, 1e-6);
}

// Set DUNEHOP_WAV_DIR to keep the files and listen to them:
//   DUNEHOP_WAV_DIR=/tmp/dunehop-sounds ./dunehop_tests --gtest_filter=ClipLibrary.WritesEveryClipAsWav
TEST(ClipLibrary, WritesEveryClipAsWav) {
  const char* keep = std::getenv("DUNEHOP_WAV_DIR");
  const std::filesystem::path dir =
      keep && *keep ? std::filesystem::path(keep)
                    : std::filesystem::temp_directory_path() / ("dunehop-wav-" + std::to_string(::getpid()));
  const int written = ClipLibrary::ExportWav(dir.string());
  EXPECT_EQ(written, static_cast<int>(ClipLibrary::Names().size()));
  auto back = WavFile::Read((dir / "COIN.wav").string());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Samples(), ClipLibrary::Get("COIN")->Samples());
  if (!(keep && *keep)) std::filesystem::remove_all(dir);
}
}  // namespace
