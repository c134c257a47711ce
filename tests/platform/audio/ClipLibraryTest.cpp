#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/RecipeFile.h"
#include "platform/audio/WavFile.h"

using audio_test::LogCapture;
using audio_test::Pcm;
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
                                          "ENGINE_0",
                                          "ENGINE_1",
                                          "ENGINE_2",
                                          "ENGINE_3",
                                          "ENGINE_4",
                                          "ENGINE_5",
                                          "ENGINE_6",
                                          "ENGINE_7",
                                          "ENGINE_8",
                                          "ENGINE_9",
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
const std::vector<std::string> MUSIC = {"MUSIC_HOME",  "MUSIC_MAP_0", "MUSIC_MAP_1", "MUSIC_MAP_2",
                                        "MUSIC_MAP_3", "MUSIC_MAP_4", "MUSIC_MAP_5", "MUSIC_MAP_6",
                                        "MUSIC_MAP_7", "MUSIC_MAP_8", "MUSIC_MAP_9"};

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
  EXPECT_EQ(Pcm(*ClipSynth::Render(GetParam(), *recipe)), Pcm(*clip));
}

// Music is a minute or more of stereo each: rendered once per track, below.
INSTANTIATE_TEST_SUITE_P(Sounds, EveryRecipe, ::testing::ValuesIn(EFFECTS),
                         [](const auto& testInfo) { return testInfo.param; });

TEST(ClipLibrary, EveryCarHasItsOwnEngineLoop) {
  std::vector<std::vector<int16_t>> seen;
  for (int car = 0; car < 10; ++car) {
    const std::string name = RecipeFile::EngineName(car);
    const SoundRecipe* r = ClipLibrary::Recipe(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_TRUE(r->loop) << name;
    EXPECT_FALSE(r->music) << name;
    const std::vector<int16_t> samples = Pcm(*ClipLibrary::Get(name));
    for (const auto& other : seen) EXPECT_NE(samples, other) << name << " sounds like another car";
    seen.push_back(samples);
  }
  for (const std::string& name : EFFECTS) EXPECT_FALSE(ClipLibrary::Recipe(name)->music) << name;
}

// An engine is heard from idle (pitch 1) to flat out (2.4): resampled that fast its energy must
// stay low in the spectrum (a round sound, not a shrill one). The share of the signal's power in
// its sample-to-sample differences grows with brightness; at 2.4 it stays under a third.
TEST(ClipLibrary, EnginesStayRoundAcrossTheirPitchRange) {
  for (int car = 0; car < 10; ++car) {
    auto clip = ClipLibrary::Get(RecipeFile::EngineName(car));
    for (double pitch : {1.0, 2.4}) {
      double power = 0.0, diffPower = 0.0;
      const int64_t n = clip->FrameCount();
      double previous = clip->Sample(0, 0);
      for (int64_t i = 1; i < 20000; ++i) {
        const double v = clip->Sample(static_cast<int64_t>(static_cast<double>(i) * pitch) % n, 0);
        power += v * v;
        diffPower += (v - previous) * (v - previous);
        previous = v;
      }
      EXPECT_LT(diffPower / power, 1.0 / 3.0) << "car " << car << " at pitch " << pitch;
    }
  }
}

class EveryMusic : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryMusic, IsAStereoLoopOfAMinuteWithoutSeamClippingOrNoiseBursts) {
  const SoundRecipe* r = ClipLibrary::Recipe(GetParam());
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->loop && r->music);
  auto clip = ClipLibrary::Get(GetParam());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_GE(clip->LengthSeconds(), 60.0) << "repeats too soon";
  EXPECT_LE(clip->LengthSeconds(), 90.0) << "too big to keep in memory";
  int top = 0;
  for (int16_t s : clip->Samples()) top = std::max(top, std::abs(static_cast<int>(s)));
  EXPECT_LT(top, 32767);
  EXPECT_GT(Rms(*clip), 0.05);
  const int64_t n = clip->FrameCount();
  for (int c = 0; c < 2; ++c) EXPECT_LT(std::fabs(clip->Sample(n - 1, c) - clip->Sample(0, c)), 0.05f);

  // High-frequency power (first differences) in quarter-second windows: no window may stand far
  // above the typical one, as a cymbal wash or a noise burst would.
  const int64_t window = AudioClip::SAMPLE_RATE / 4;
  std::vector<double> bright;
  for (int64_t from = 1; from + window <= n; from += window) {
    double sum = 0.0;
    for (int64_t i = from; i < from + window; ++i) {
      const double d = clip->Sample(i, 0) - clip->Sample(i - 1, 0);
      sum += d * d;
    }
    bright.push_back(sum / window);
  }
  std::vector<double> sorted = bright;
  std::sort(sorted.begin(), sorted.end());
  const double typical = sorted[sorted.size() * 3 / 4];  // quiet passages do not count against it
  EXPECT_LT(sorted.back(), 6.0 * typical) << "a burst of noise stands out of the music";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryMusic, ::testing::ValuesIn(MUSIC),
                         [](const auto& testInfo) { return testInfo.param; });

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
  const int written = ClipLibrary::ExportWav(dir.string(), keep && *keep);
  EXPECT_EQ(written, static_cast<int>(keep && *keep ? ClipLibrary::Names().size() : EFFECTS.size()));
  auto back = WavFile::Read((dir / "COIN.wav").string());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Pcm(*back), Pcm(*ClipLibrary::Get("COIN")));
  if (!(keep && *keep)) std::filesystem::remove_all(dir);
}

// Recipes put under existing effect names for a test, and the originals put back afterwards.
class ReplacedEffects {
 public:
  explicit ReplacedEffects(std::vector<std::string> replaced) : names(std::move(replaced)) {
    for (const std::string& name : names) originals.push_back(*ClipLibrary::Recipe(name));
  }
  ~ReplacedEffects() {
    for (size_t i = 0; i < names.size(); ++i) ClipLibrary::Add(names[i], originals[i]);
  }
  const std::vector<std::string> names;

 private:
  std::vector<SoundRecipe> originals;
};

// A stereo effect with an echo that takes a while to synthesise; each tone its own.
SoundRecipe SlowEffect(float seconds, float hz) {
  SoundRecipe r;
  r.lengthSeconds = seconds;
  r.channels = 2;
  r.echoSeconds = 0.2f;
  r.echoFeedback = 0.4f;
  r.echoMix = 0.3f;
  for (int i = 0; i < 4; ++i) {
    SynthLayer layer;
    layer.waveform = Waveform::SAW;
    layer.frequencyHz = hz * static_cast<float>(i + 1);
    layer.startSeconds = 0.1f * static_cast<float>(i);
    layer.holdSeconds = seconds * 0.6f;
    layer.lowPassHz = 3000.0f;
    layer.pan = i % 2 ? 0.5f : -0.5f;
    r.layers.push_back(layer);
  }
  return r;
}

// Polls until the effects the last BuildEffects set going are built; false after a minute.
bool WaitForEffects() {
  for (int i = 0; i < 6000 && ClipLibrary::EffectsBuilt() < 1.0f; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return ClipLibrary::EffectsBuilt() >= 1.0f;
}

// The effects are synthesised on a worker while the game starts. One asked for before the worker
// has got to it (or while it is at it) is whole at once, and is the one the library keeps.
TEST(ClipLibrary, EffectsBuildInTheBackgroundAndOneAskedForEarlyIsWholeAndBuiltOnce) {
  ReplacedEffects effects({"BOX_CLICK", "BOX_OPEN", "CHANGE_MEDAL", "CLICK", "COIN"});
  std::vector<SoundRecipe> recipes;
  for (size_t i = 0; i < effects.names.size(); ++i) {
    recipes.push_back(SlowEffect(2.0f + 0.25f * static_cast<float>(i), 110.0f * static_cast<float>(i + 1)));
    ClipLibrary::Add(effects.names[i], recipes.back());
    EXPECT_FALSE(ClipLibrary::IsReady(effects.names[i]));
  }
  ClipLibrary::BuildEffects();
  // The worker goes in name order: the last is still far off, the first is under way or done.
  const size_t last = effects.names.size() - 1;
  auto early = ClipLibrary::Get(effects.names[last]);
  auto first = ClipLibrary::Get(effects.names[0]);
  for (auto [clip, i] : {std::pair{early, last}, std::pair{first, size_t{0}}}) {
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Pcm(*clip), Pcm(*ClipSynth::Render(effects.names[i], recipes[i]))) << effects.names[i];
  }

  ASSERT_TRUE(WaitForEffects());
  for (size_t i = 0; i < effects.names.size(); ++i) {
    EXPECT_TRUE(ClipLibrary::IsReady(effects.names[i])) << "built without being asked for";
    auto clip = ClipLibrary::Get(effects.names[i]);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), std::llround(ClipSynth::LengthSeconds(recipes[i]) * AudioClip::SAMPLE_RATE));
  }
  EXPECT_EQ(ClipLibrary::Get(effects.names[last]), early) << "the worker's build replaced the one in use";
  EXPECT_EQ(ClipLibrary::Get(effects.names[0]), first);
  EXPECT_EQ(Pcm(*ClipLibrary::Get(effects.names[1])), Pcm(*ClipSynth::Render(effects.names[1], recipes[1])));
}

TEST(ClipLibrary, ARecipeReplacedWhileItsClipIsBuildingGivesTheNewClip) {
  ReplacedEffects effects({"BOX_CLICK"});
  const std::string& name = effects.names[0];
  ClipLibrary::Add(name, SlowEffect(3.0f, 220.0f));
  ClipLibrary::BuildEffects();
  SoundRecipe beep;
  beep.lengthSeconds = 0.25f;
  beep.layers.resize(1);
  ClipLibrary::Add(name, beep);
  auto clip = ClipLibrary::Get(name);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->LengthSeconds(), 0.25, 1e-6);
  ASSERT_TRUE(WaitForEffects());
  EXPECT_EQ(ClipLibrary::Get(name), clip) << "the old recipe's build came back";
}

// A loop is big: the library keeps the last track only, and lets it go as soon as another one
// starts building. A track some source still plays stays alive and comes back as it is.
TEST(ClipLibrary, StartingAnotherTrackLetsTheKeptOneGoUnlessSomeonePlaysIt) {
  ReplacedEffects music({"MUSIC_MAP_0", "MUSIC_MAP_1"});
  for (size_t i = 0; i < music.names.size(); ++i) {
    SoundRecipe r = SlowEffect(1.0f, 200.0f + 100.0f * static_cast<float>(i));
    r.music = r.loop = true;
    ClipLibrary::Add(music.names[i], r);
  }
  auto waitFor = [](const std::string& name) {
    std::shared_ptr<const AudioClip> clip;
    for (int i = 0; i < 6000 && !(clip = ClipLibrary::GetWhenReady(name)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return clip;
  };
  const std::string& a = music.names[0];
  const std::string& b = music.names[1];
  std::weak_ptr<const AudioClip> firstA;
  {
    auto clip = waitFor(a);
    ASSERT_NE(clip, nullptr);
    firstA = clip;
  }
  EXPECT_FALSE(firstA.expired()) << "kept while no other track builds";
  EXPECT_EQ(ClipLibrary::GetWhenReady(b), nullptr);
  EXPECT_TRUE(firstA.expired()) << "held on to while the next track builds";
  auto playingB = waitFor(b);
  ASSERT_NE(playingB, nullptr);
  ASSERT_NE(waitFor(a), nullptr);
  EXPECT_EQ(ClipLibrary::GetWhenReady(b), playingB) << "a track still playing comes back at once";
}
}  // namespace
