// The scene base's content-package download.
#include <exception>
#include <utility>

#include "content/AssetBundleManager.h"
#include "core/AppUtils.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/GameConfig.h"
#include "data/RemoteConfig.h"
#include "screens/BaseScene.h"

// OnDownloading is handed over without an object, so the callbacks and the start time sit in
// static members shared by all scenes: a second call replaces those of the first.
void BaseScene::CheckAndDownloadAssetBundle(std::function<void()> downloadFinish, std::function<void()> downloadError,
                                            std::function<void(float, int)> downloadProgress) {
  try {
    const RemoteConfig& config = *RemoteConfig::CONFIG;
    AppUtils::Log("Download AssetBundle: " + config.assetbundleUrl);
    // With packages switched off, nothing is stored and none of the three callbacks run.
    if (!Constant::USE_ASSET_BUNDLE) return;
    timeStartDownloadBundle = AppUtils::CurrentTimeSeconds();
    // Stored before the download starts, because OnDownloading reads them on its first report.
    downloadBundleFinish = std::move(downloadFinish);
    downloadBundleError = std::move(downloadError);
    downloadBundleProgress = std::move(downloadProgress);
    AssetBundleManager::Initialize(config.assetbundleUrl, 1);
    AssetBundleManager::DownloadAssetBundle(config.assetbundleArr, OnDownloading);
  } catch (const std::exception& e) {
    AppUtils::LogError(std::string("Download AssetBundle failed: ") + e.what());
  }
}

void BaseScene::OnDownloading(float progress, int fileIndex, bool isComplete, const std::string& error) {
  if (downloadBundleProgress) downloadBundleProgress(progress, fileIndex);
  if (isComplete) {
    AppUtils::Log("Time Download AssetBundle: " + std::to_string(AppUtils::CurrentTimeSeconds() - timeStartDownloadBundle));
    AppUtils::Log("Download Complete");
    // The configuration is initialised before the event and the finish callback, so whatever they
    // set off runs after GameConfig::Init.
    GameConfig::Init();
    EventManager::PushEvent(LoadAssetBundleCompleteEvent());
    if (downloadBundleFinish) downloadBundleFinish();
  }
  // Tested apart from isComplete; a report with an error has already gone through the progress
  // callback.
  if (!error.empty()) {
    AppUtils::Log("Download Error: " + error);
    if (downloadBundleError) downloadBundleError();
  }
}
