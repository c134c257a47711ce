#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/BaseBehaviour.h"

// Base of the scene controllers (splash, home, race). The first one that wakes in a run starts
// the application (StartSequence), once per process, before its own wake-up code.
//
// A controller puts its wake-up code in OnSceneAwake, or overrides OnAwake and calls
// BaseScene::OnAwake() first. Create the controller before the scene objects that read the
// profile or the configuration: they are loaded once it has woken. To set its fields before it
// wakes, add it to an inactive object and activate the object afterwards.
class BaseScene : public BaseBehaviour {
 public:
  static constexpr const char* TAG = "BaseScene";

  // The start sequence has run in this process.
  static inline bool initGame = false;

  // Runs the start sequence unless it has run already.
  static void InitGame();

  // The content-package download, once per process after the remote settings (the game passes
  // no callbacks). Logs, and with Constant::USE_ASSET_BUNDLE downloads RemoteConfig's packages.
  static void CheckAndDownloadAssetBundle(std::function<void()> downloadFinish, std::function<void()> downloadError,
                                          std::function<void(float, int)> downloadProgress);
  // The download's progress: on completion the configuration reloads and
  // LoadAssetBundleCompleteEvent goes out; an error is logged.
  static void OnDownloading(float progress, int fileIndex, bool isComplete, const std::string& error);
  static inline int64_t timeStartDownloadBundle = 0;  // seconds
  static inline std::function<void()> downloadBundleFinish;
  static inline std::function<void()> downloadBundleError;
  static inline std::function<void(float, int)> downloadBundleProgress;

 protected:
  // The start on the first wake of the run, then OnSceneAwake.
  void OnAwake() override;
  // The controller's own wake-up code.
  virtual void OnSceneAwake() {}
};
