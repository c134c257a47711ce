// The services the player waits on: a content package from the server to usable assets, and an
// advert from the request to its first drawn frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../tests/services/LoopbackServer.h"
#include "content/AESConfig.h"
#include "content/AssetBundle.h"
#include "content/AssetBundleManager.h"
#include "content/PackageBuilder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/services/AdOverlayProvider.h"
#include "platform/services/HttpTransfer.h"
#include "services/AdOverlayCard.h"

namespace {

// The whole "level" package (every cup level and adventure piece), protected, from a loopback
// server: the download, the wrapper's unzip, the Rijndael-256 decryption and the inner unzip.
void BM_LevelPackageDownloadAndDecrypt(benchmark::State& state) {
  Log::SetSink([](LogLevel, const std::string&) {});
  ::setenv(AESConfig::ENV_PASSWORD, "bench password", 1);
  ::setenv(AESConfig::ENV_SALT, "bench salt", 1);
  const AESConfig config = AESConfig::Load();
  std::string error;
  auto assets = PackageBuilder::Assets(Resources::Root(), "level", &error);
  auto bytes = assets ? PackageBuilder::Pack("level", *assets, true, config, &error) : std::nullopt;
  if (!bytes) {
    state.SkipWithError(error.c_str());
    return;
  }
  services_test::LoopbackServer server;
  server.Put("/bundles/level", *bytes);
  size_t count = 0;
  for (auto _ : state) {
    HttpTransferResult got = HttpTransfer::Get(server.Url("/bundles/level"), 30000);
    auto wrapper = AssetBundle::FromBytes("level", got.body, &error);
    auto bundle = wrapper ? AssetBundleManager::DecryptingAssetBundle(wrapper) : nullptr;
    if (!bundle) {
      state.SkipWithError("the package did not load");
      break;
    }
    count = bundle->AllAssetNames().size();
    benchmark::DoNotOptimize(bundle);
  }
  state.counters["bytes"] = static_cast<double>(bytes->size());
  state.counters["maps"] = static_cast<double>(count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes->size()));
  ::unsetenv(AESConfig::ENV_PASSWORD);
  ::unsetenv(AESConfig::ENV_SALT);
}
BENCHMARK(BM_LevelPackageDownloadAndDecrypt)->Unit(benchmark::kMillisecond);

// A loaded advert shown: the overlay card built and the first 1280x720 frame with it drawn by
// the software renderer.
void BM_AdvertOverlayOpenToFirstFrame(benchmark::State& state) {
  Log::SetSink([](LogLevel, const std::string&) {});
  Engine engine(EngineOptions{});
  OffscreenTarget target(1280, 720);
  AdOverlaySettings settings;
  settings.loadSeconds = 0.0f;
  settings.cooldownSeconds = 0.0f;
  settings.interstitialCloseSeconds = 0.0f;
  auto overlay = std::make_shared<AdOverlayProvider>(settings, AdOverlayCard::Factory());
  overlay->Initialize(nullptr);
  auto ad = overlay->CreateAd(AdFormat::INTERSTITIAL, "bench");
  target.DrawFrame();  // warm the sprite and font caches
  for (auto _ : state) {
    state.PauseTiming();
    ad->Load({});
    overlay->Tick(0.0f);
    state.ResumeTiming();
    ad->Show();
    target.DrawFrame();
    state.PauseTiming();
    overlay->RequestClose();
    engine.Frame();  // the closed card's objects go
    overlay->Tick(0.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AdvertOverlayOpenToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
