// The mixer's cost per second of audio: 16 voices (music, a looping engine whose pitch moves,
// overlapping one-shots) through both buses, ducking and the limiter, rendered in device-sized
// blocks. Items are seconds of audio, so "items_per_second" reads as realtime factor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/RecipeFile.h"

namespace {
void BM_MixerSecondOf16Voices(benchmark::State& state) {
  constexpr int RATE = 44100;
  constexpr int BLOCK = 1024;  // what the device asks for at a time
  AudioMixer mixer(RATE, 2);
  const char* effects[] = {ClipRecipes::COIN, ClipRecipes::CRASH, ClipRecipes::BOOSTER, ClipRecipes::STAR,
                           ClipRecipes::FUEL, ClipRecipes::LAND, ClipRecipes::HEAD_HIT, ClipRecipes::SPLASH};
  auto music = ClipLibrary::Get(RecipeFile::MapMusicName(0));
  auto engine = ClipLibrary::Get(RecipeFile::EngineName(0));
  VoiceStart loop{0.0, true, 0.8f, 1.0f};
  loop.bus = AudioBus::MUSIC;
  mixer.Start(music, loop);
  loop.bus = AudioBus::EFFECTS;
  std::vector<AudioOutput::VoiceId> engines;
  for (int i = 0; i < 7; ++i) engines.push_back(mixer.Start(engine, loop));  // a pack of bots
  for (int i = 0; i < 8; ++i) {
    VoiceStart oneShot{0.0, true, 0.7f, 1.0f + 0.05f * static_cast<float>(i)};
    oneShot.ducksMusic = i == 1;
    mixer.Start(ClipLibrary::Get(effects[i]), oneShot);
  }
  std::vector<int16_t> out(BLOCK * 2);
  int block = 0;
  for (auto _ : state) {
    for (int done = 0; done < RATE; done += BLOCK) {
      for (AudioOutput::VoiceId v : engines)
        mixer.SetPitch(v, 1.7f + 0.7f * std::sin(0.01f * static_cast<float>(++block)));
      mixer.Render(out.data(), BLOCK);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixerSecondOf16Voices)->Unit(benchmark::kMillisecond);
}  // namespace
