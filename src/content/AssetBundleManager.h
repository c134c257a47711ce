#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AssetBundle.h"
#include "platform/Handle.h"

class AssetBundleDownloader;

// The content packages of this run: downloads them one after another from baseURL through the
// engine's versioned package cache (the manifest's CRC decides whether a cached copy serves),
// decrypts protected ones, and hands out their assets by package and asset name.
class AssetBundleManager {
 public:
  static constexpr const char* CRYPTO_SIGN = "____cryptosign____";
  static constexpr const char* VERSION_CACHE_KEY = "km_assetbundleversioncache_";
  static constexpr int64_t MANIFEST_TIMEOUT_MS = 10000;

  using OnDownloadProgressUpdate =
      std::function<void(float progress, int fileIndex, bool isComplete, const std::string& error)>;
  using OnAsyncLoadAssetComplete = std::function<void(const std::optional<std::string>& asset, bool ok)>;

  static inline bool initialized = false;
  static inline std::string baseURL;
  static std::unique_ptr<std::map<std::string, std::shared_ptr<AssetBundle>>> bundleDic;
  static Handle<AssetBundleDownloader> instance;
  static inline int fileIndex = 0;
  static inline uint32_t ver = 1;

  static void Initialize(const std::string& assetBundleDirectoryURL, uint32_t version);
  static void DownloadAssetBundle(const std::vector<std::string>& assetBundleNames, OnDownloadProgressUpdate update);
  static void DownloadAssetBundle(const std::string& assetBundleName, OnDownloadProgressUpdate update);
  static std::optional<std::string> GetAsset(const std::string& bundleName, const std::string& assetName);
  static std::vector<std::string> GetAllAssetBundleName();
  static void GetAssetAsync(const std::string& bundleName, const std::string& assetName, OnAsyncLoadAssetComplete cb);
  static bool Contains(const std::string& bundleName, const std::string& assetName);
  static void Unload();
  static void Unload(const std::string& bundleName);
  // The real package inside a protected one; the wrapper as it is when it has no inner asset,
  // nothing when the inner asset does not decrypt to a package.
  static std::shared_ptr<AssetBundle> DecryptingAssetBundle(const std::shared_ptr<AssetBundle>& bundle);

  // "url?t=yyyyMMddHHmmss", or "&t=" when the URL has a query already (local time).
  static std::string WithTimeQuery(const std::string& url);
  // The CRC after the manifest's first "CRC: ", or nothing.
  static std::optional<uint32_t> ReadManifestCrc(const std::string& manifest);

  // What the download is doing, for the progress bars: the package being fetched and how far.
  struct Progress {
    bool running = false;
    std::string name;
    int index = 0;
    int count = 0;
    float fraction = 0.0f;  // of this package
  };
  static const Progress& CurrentProgress();

  // Connects the packages to their readers: the configuration (package "gameconfig"), the
  // map loader's maps (package "level") and the remote settings' download start.
  static void InstallHooks();
  // Back to the start of a run (tests).
  static void Reset();

 private:
  friend class AssetBundleDownloader;
  static Progress progress;
};
