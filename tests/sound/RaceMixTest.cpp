#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../race/RaceTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/RecipeFile.h"
#include "vehicle/Autopilot.h"
#include "sound/GameSoundSet.h"
#include "sound/IndividualSound.h"
#include "sound/Sound.h"
#include "sound/SoundManager.h"
#include "vehicle/Car.h"

namespace {
// What a player hears of a busy race, mixed headless by the same mixer as the device.
class RaceMixTest : public race_test::RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    auto capturing = NullAudioOutput::Capturing();
    capture = capturing.get();
    AudioSystem::Current()->SetOutput(std::move(capturing));
    GameSoundSet::Ensure();
    SoundManager::InitSound();
  }
  // A source on the effects bus as a pickup or the car would have it.
  AudioSource* Effect(const char* clip) {
    GameObject* o = GameObject::Create(clip);
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(ClipLibrary::Get(clip));
    source->SetVolume(ClipLibrary::Recipe(clip)->volume);
    source->ducksMusic = ClipLibrary::Recipe(clip)->ducksMusic;
    return source;
  }
  NullAudioOutput* capture = nullptr;
};

double DbFs(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(to - from)) / 32768.0);
}

TEST_F(RaceMixTest, ABusyRaceNeverClipsAndSitsAtGameLoudness) {
  Autopilot::enabled = true;
  GameController* race = StartCup();
  ASSERT_NE(race, nullptr) << Errors();
  // The race music is being synthesised on a worker; have it now (waiting for that build) so the
  // race does not run on without it.
  Sound* music = SoundManager::GetGameMusic()->Find(SoundManager::GetCurrentMusic());
  ASSERT_NE(music, nullptr);
  ASSERT_NE(ClipLibrary::Get(music->clipName), nullptr);
  Frames(1);
  ASSERT_TRUE(SoundManager::IsPlaySound(SoundManager::GetCurrentMusic()));
  ASSERT_TRUE(RunUntil([&] { return race->state == GameState::PLAYING; }, 8.0f));
  ASSERT_NE(Car::INSTANCE, nullptr);
  capture->TakeCapture();

  AudioSource* coin = Effect(ClipRecipes::COIN);
  AudioSource* coin2 = Effect(ClipRecipes::COIN);
  AudioSource* star = Effect(ClipRecipes::STAR);
  // Twelve seconds of driving: runs of coins, boosters (the car's own, with no push), a star, two crashes.
  for (int second = 0; second < 12; ++second) {
    for (int i = 0; i < 60; ++i) {
      if (second % 3 != 2 && i % 15 == 0) (i % 30 == 0 ? coin : coin2)->Play();
      if (second % 4 == 1 && i == 5) {
        Car::INSTANCE->UseBoosterSpeed(0.0f, 0.1f);
        ASSERT_NE(Car::INSTANCE->audioBooster, nullptr);
        EXPECT_TRUE(Car::INSTANCE->audioBooster->IsPlaying()) << "a booster is heard";
      }
      if (second % 5 == 3 && i == 30) star->Play();
      if ((second == 6 || second == 10) && i == 0 && Car::INSTANCE->audioCrash) {
        Car::INSTANCE->audioCrash->Stop();
        Car::INSTANCE->audioCrash->Play();
      }
      Frames(1);
    }
  }
  const std::vector<int16_t> heard = capture->TakeCapture();
  ASSERT_GT(heard.size(), static_cast<size_t>(11 * 44100 * 2));
  int top = 0;
  for (int16_t v : heard) top = std::max(top, std::abs(static_cast<int>(v)));
  EXPECT_LT(top, 32767) << "a sample at full scale";
  const double rms = DbFs(heard, 0, heard.size());
  EXPECT_GE(rms, -20.0);
  EXPECT_LE(rms, -16.0);
  std::printf("race mix: %.1f dBFS RMS, peak %d\n", rms, top);

  // The effects switch: the engine and everything else on the effects bus go quiet, the music not.
  SoundManager::SetOnSound(false);
  Seconds(0.5f);
  capture->TakeCapture();
  Seconds(2.0f);
  const std::vector<int16_t> musicOnly = capture->TakeCapture();
  EXPECT_TRUE(Car::INSTANCE->audioGas->IsPlaying()) << "silenced by the bus, not stopped";
  EXPECT_GT(DbFs(musicOnly, 0, musicOnly.size()), -35.0) << "the music goes on";
  SoundManager::SetOnMusic(false);
  Seconds(0.5f);
  capture->TakeCapture();
  Seconds(1.0f);
  const std::vector<int16_t> silent = capture->TakeCapture();
  EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0);
}
}  // namespace

namespace {
// Home to race: the two tunes overlap while one fades out and the other in, then the first is gone.
TEST_F(RaceMixTest, HomeMusicCrossfadesIntoTheRaceMusic) {
  SoundManager::SetRaceMusicStyle(0);
  // Both tunes built beforehand and held, so neither waits to be synthesised (the library keeps
  // one track only, but a clip still held somewhere comes back at once).
  const auto homeTune = ClipLibrary::Get(ClipRecipes::MUSIC_HOME);
  const auto raceTune = ClipLibrary::Get(RecipeFile::MapMusicName(0));
  ASSERT_NE(homeTune, nullptr);
  ASSERT_NE(raceTune, nullptr);
  SoundManager::PlayMusic(ESound::MUSIC_HOME);
  Seconds(1.0f);
  ASSERT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_HOME));
  EXPECT_EQ(capture->ActiveVoices(), 1);

  SoundManager::PlayMusic(ESound::MUSIC_GAME_1);
  EXPECT_FALSE(SoundManager::IsPlaySound(ESound::MUSIC_HOME));
  EXPECT_TRUE(SoundManager::IsPlaySound(ESound::MUSIC_GAME_1));
  EXPECT_EQ(SoundManager::GetGameMusic()->Find(ESound::MUSIC_GAME_1)->audio->clip()->Name(),
            RecipeFile::MapMusicName(0));
  capture->TakeCapture();
  Seconds(SoundManager::CROSSFADE_SECONDS / 2);
  EXPECT_EQ(capture->ActiveVoices(), 2) << "both tunes sound during the hand-over";
  Seconds(SoundManager::CROSSFADE_SECONDS / 2 + 0.3f);
  EXPECT_EQ(capture->ActiveVoices(), 1) << "the home tune has faded out";
  // No gap: the level never drops to silence during the hand-over.
  const std::vector<int16_t> heard = capture->TakeCapture();
  const size_t window = 44100 / 10 * 2;
  for (size_t from = 0; from + window <= heard.size(); from += window)
    EXPECT_GT(DbFs(heard, from, from + window), -45.0) << "at " << static_cast<double>(from / 2) / 44100.0 << " s";
}
}  // namespace
