/*
 * Downloads content packages one after another, unpacks or decrypts them, and keeps them in memory
 * under their names for the game to read. Initialize has to come first: it creates the object
 * whose routine does the downloading. For each name the routine compares the manifest's CRC with
 * the stored one, loads the package through PackageCache and puts it in bundleDic. The static
 * fields are the shared state: the routine writes bundleDic and progress, and the lookups and
 * hooks read the loaded packages from there.
 */
#include "content/AssetBundleManager.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "content/AESConfig.h"
#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/RemoteConfig.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/WallClock.h"
#include "platform/content/PackageCache.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PlayerPrefs.h"
#include "screens/BaseScene.h"

std::unique_ptr<std::map<std::string, std::shared_ptr<AssetBundle>>> AssetBundleManager::bundleDic;
Handle<AssetBundleDownloader> AssetBundleManager::instance;
AssetBundleManager::Progress AssetBundleManager::progress;

// Runs the download routine across scene changes.
class AssetBundleDownloader : public Behaviour {
 public:
  Routine Download(std::vector<std::string> names, AssetBundleManager::OnDownloadProgressUpdate update);
  // Its routine dies with it: no download runs any more, so no bar may go on saying one does.
  // A downloader already replaced by a newer one leaves that one's progress alone.
  void OnDestroy() override {
    AssetBundleDownloader* current = AssetBundleManager::instance.Get();
    if (!current || current == this) AssetBundleManager::progress.running = false;
  }
};

namespace {

void Report(const AssetBundleManager::OnDownloadProgressUpdate& update, float progress, int index, bool complete,
            const std::string& error) {
  if (update) update(progress, index, complete, error);
}

std::string CrcKey(const std::string& name) { return AssetBundleManager::VERSION_CACHE_KEY + name; }

// Nothing unless the whole text is a decimal number that fits 32 unsigned bits; "12x" or
// "4294967296" count as not stored, and Download then stores the manifest's value anew.
std::optional<uint32_t> StoredCrc(const std::string& name) {
  if (!PlayerPrefs::HasKey(CrcKey(name))) return std::nullopt;
  const std::string text = PlayerPrefs::GetString(CrcKey(name));
  uint32_t value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Answers may come after the routine died with its object: they write to shared state only.
// (Made outside the coroutine, so no lambda there captures its frame.)
struct ManifestWait {
  bool done = false;
  bool ok = false;
  std::string text;  // the manifest, or the error
};
std::shared_ptr<ManifestWait> RequestManifest(const std::string& url) {
  auto wait = std::make_shared<ManifestWait>();
  PackageCache::FetchText(url, AssetBundleManager::MANIFEST_TIMEOUT_MS, [wait](bool ok, const std::string& text) {
    wait->ok = ok;
    wait->text = text;
    wait->done = true;
  });
  return wait;
}
std::function<bool()> Arrived(std::shared_ptr<ManifestWait> wait) {
  return [wait] { return wait->done; };
}

struct PackageWait {
  bool done = false;
  PackageCache::Result result;
  std::shared_ptr<PackageCache::Request> request;
};
std::shared_ptr<PackageWait> RequestPackage(const std::string& url, uint32_t version, uint32_t crc) {
  auto wait = std::make_shared<PackageWait>();
  // The wait owns the request, so a strong pointer in the callback could close a ring that frees
  // neither. With a weak one, an answer that comes after the routine has gone finds nothing and is
  // dropped.
  std::weak_ptr<PackageWait> weak = wait;
  wait->request = PackageCache::Load(url, version, crc, [weak](const PackageCache::Result& r) {
    if (auto w = weak.lock()) {
      w->result = r;
      w->done = true;
    }
  });
  return wait;
}

}  // namespace

// A coroutine: names and update are taken by value so that its frame owns them, since the caller's
// list may be gone by the time it resumes.
Routine AssetBundleDownloader::Download(std::vector<std::string> names,
                                        AssetBundleManager::OnDownloadProgressUpdate update) {
  using M = AssetBundleManager;
  co_await WaitUntil([] { return !PackageCache::Folder().empty(); });
  // The loop head has no step: fileIndex moves on at the end of the body, once the package is in
  // bundleDic, so a failure leaves it at the failed name.
  for (M::fileIndex = 0; M::fileIndex < static_cast<int>(names.size());) {
    const std::string name = names[static_cast<size_t>(M::fileIndex)];
    // Joined with no separator, so the base URL has to bring its own trailing slash.
    const std::string url = M::baseURL + name;
    const std::string manifestUrl = M::WithTimeQuery(url + ".manifest");
    M::progress.name = name;
    M::progress.index = M::fileIndex;
    M::progress.fraction = 0.0f;

    std::shared_ptr<ManifestWait> manifestState = RequestManifest(manifestUrl);
    co_await WaitUntil(Arrived(manifestState));
    const ManifestWait manifest = *manifestState;

    // Stays 0 when the manifest gives no CRC, and also when this is the first CRC stored for the
    // package; only a package with a stored CRC passes the manifest's value to the load.
    uint32_t crc = 0;
    std::optional<uint32_t> latest = manifest.ok ? M::ReadManifestCrc(manifest.text) : std::nullopt;
    if (latest) {
      std::optional<uint32_t> stored = StoredCrc(name);
      if (stored) {
        // A changed CRC means the cached package is out of date: it is dropped, and the new CRC
        // stored, before the load below asks the cache.
        if (*stored != *latest) {
          PlayerPrefs::SetString(CrcKey(name), std::to_string(*latest));
          PackageCache::ClearCachedVersions(url);
        }
        AppUtils::Log("[" + name + ".manifest] \nLatest CRC : " + std::to_string(*latest) +
                      "  Current CRC: " + std::to_string(*stored));
        crc = *latest;
      } else {
        PlayerPrefs::SetString(CrcKey(name), std::to_string(*latest));
      }
    } else {
      // A missing or unreadable manifest does not stop the download; the package is still asked
      // for, with crc 0.
      const std::string error = manifest.ok ? "no \"CRC: \" line" : manifest.text;
      AppUtils::Log(name + ".manifest has not found. Error: " + error + ", Host: " + manifestUrl);
    }

    std::shared_ptr<PackageWait> packageState = RequestPackage(M::WithTimeQuery(url), M::ver, crc);
    while (!packageState->done) {
      const std::shared_ptr<PackageCache::Request>& request = packageState->request;
      const float p = request->progress.load();
      // The test turns negative values, and NaN, into 0.
      M::progress.fraction = p > 0.0f ? p : 0.0f;
      Report(update, M::progress.fraction, M::fileIndex, false, "");
      co_await NextFrame();
    }

    const PackageCache::Result result = std::move(packageState->result);
    std::shared_ptr<AssetBundle> bundle;
    std::string error = result.error;
    if (result.ok) {
      // Says whether the version cache saved a download, which is what an unchanged CRC is for.
      AppUtils::Log("[" + name + "] " + (result.fromCache ? "from the package cache" : "downloaded") + ", " +
                    std::to_string(result.bytes.size()) + " bytes");
      bundle = AssetBundle::FromBytes(name, result.bytes, &error);
      if (!bundle) error = "not a package (" + error + ")";
    }
    // The marker asset shows a protected package: for one named "level" it is CRYPTO_SIGN followed
    // by "level", and the encrypted archive is the asset "level" beside it.
    if (bundle && bundle->Contains(M::CRYPTO_SIGN + name)) {
      bundle = M::DecryptingAssetBundle(bundle);
      if (!bundle) error = "the protected package does not decrypt";
    }
    // One failure ends the whole list: later names are not tried, while packages already in
    // bundleDic stay usable.
    if (!bundle) {
      Report(update, 0.0f, M::fileIndex, false, error);
      AppUtils::LogError(error);
      if (result.ok) PackageCache::ClearCachedVersions(url);  // a cached copy that is no package
      M::progress.running = false;
      AppUtils::LogError("WWW download had an error:" + error + ", url=" + url);
      co_return;
    }
    if (!M::bundleDic) M::bundleDic = std::make_unique<std::map<std::string, std::shared_ptr<AssetBundle>>>();
    (*M::bundleDic)[name] = bundle;
    M::progress.fraction = 1.0f;
    ++M::fileIndex;
  }
  M::progress.running = false;
  // The index here is the number of names, one past the last: 2 after two packages. An empty list
  // reports nothing at all.
  if (!names.empty()) Report(update, 1.0f, M::fileIndex, true, "");
}

// A second call changes nothing, even with another URL or version, until Reset. A package folder
// set beforehand is kept.
void AssetBundleManager::Initialize(const std::string& url, uint32_t version) {
  if (initialized) {
    AppUtils::Log("Has initialized.");
    return;
  }
  if (PackageCache::Folder().empty())
    PackageCache::SetFolder((std::filesystem::path(DataDir::Get()) / "packages").string());
  GameObject* object = GameObject::Create("AssetBundleManager");
  GameObject::DontDestroyOnLoad(object);
  instance = object->AddComponent<AssetBundleDownloader>();
  initialized = true;
  baseURL = url;
  ver = version;
  AppUtils::Log("AssetBundleManager: base URL " + baseURL);
  if (!bundleDic) bundleDic = std::make_unique<std::map<std::string, std::shared_ptr<AssetBundle>>>();
}

// Without Initialize, or once the downloader object is gone, this returns without calling update.
// progress is reset before the routine starts, so a reader sees the new count at once; an empty
// list does not show as running.
void AssetBundleManager::DownloadAssetBundle(const std::vector<std::string>& names, OnDownloadProgressUpdate update) {
  if (!initialized) return;
  if (AssetBundleDownloader* downloader = instance.Get()) {
    progress = {};
    progress.running = !names.empty();
    progress.count = static_cast<int>(names.size());
    downloader->StartRoutine(downloader->Download(names, std::move(update)));
  }
}

void AssetBundleManager::DownloadAssetBundle(const std::string& name, OnDownloadProgressUpdate update) {
  DownloadAssetBundle(std::vector<std::string>{name}, std::move(update));
}

std::optional<std::string> AssetBundleManager::GetAsset(const std::string& bundleName, const std::string& assetName) {
  if (!initialized) return std::nullopt;
  const std::string notLoaded = "Could not load " + assetName + ". because " + bundleName + " has not loaded.";
  if (!bundleDic) {
    AppUtils::LogError(notLoaded);
    return std::nullopt;
  }
  auto found = bundleDic->find(bundleName);
  if (found == bundleDic->end()) {
    AppUtils::Log(notLoaded);
    return std::nullopt;
  }
  return found->second->LoadAsset(assetName);
}

std::vector<std::string> AssetBundleManager::GetAllAssetBundleName() {
  std::vector<std::string> names;
  if (!initialized || !bundleDic) return names;
  for (const auto& [name, bundle] : *bundleDic) names.push_back(name);
  return names;
}

// The two answers differ in time: without the bundle cb runs inside this call, otherwise from the
// main-thread queue. The flag tells only that the bundle was loaded; the asset may still be absent
// while it is true.
void AssetBundleManager::GetAssetAsync(const std::string& bundleName, const std::string& assetName,
                                       OnAsyncLoadAssetComplete cb) {
  const bool loaded = initialized && bundleDic && bundleDic->count(bundleName) > 0;
  if (!loaded) {
    if (cb) cb(std::nullopt, false);
    return;
  }
  // The assets are in memory already: the answer comes on the next main-thread turn.
  std::shared_ptr<AssetBundle> bundle = bundleDic->at(bundleName);
  // The captured pointer keeps the bundle alive if Unload runs before the queue does.
  MainThreadQueue::Post([bundle, assetName, cb = std::move(cb)] {
    if (cb) cb(bundle->LoadAsset(assetName), true);
  });
}

bool AssetBundleManager::Contains(const std::string& bundleName, const std::string& assetName) {
  if (!initialized || !bundleDic || bundleDic->count(bundleName) == 0) {
    AppUtils::Log("Could not load " + assetName + ". because " + bundleName + " has not loaded.");
    return false;
  }
  return bundleDic->at(bundleName)->Contains(assetName);
}

// Drops the table's pointers only; stored CRCs and cached packages are left alone.
void AssetBundleManager::Unload() {
  if (bundleDic) bundleDic->clear();
}

void AssetBundleManager::Unload(const std::string& bundleName) {
  if (bundleDic) bundleDic->erase(bundleName);
}

// Opens the inner archive of a protected package under the same name. Without an inner asset the
// wrapper itself comes back and the caller keeps it; null is for bytes that do not decrypt or are
// no archive, which Download treats as an error.
std::shared_ptr<AssetBundle> AssetBundleManager::DecryptingAssetBundle(const std::shared_ptr<AssetBundle>& bundle) {
  const std::string& name = bundle->Name();
  std::optional<std::string> inner = bundle->LoadAsset(name);
  if (!inner) {
    AppUtils::Log("[" + name + "] inner asset is Null.");
    return bundle;
  }
  std::optional<std::string> plain = AESCryption::Decryption(*inner);
  if (!plain) {
    AppUtils::LogError("[" + name + "] does not decrypt with the package settings");
    return nullptr;
  }
  std::string error;
  std::shared_ptr<AssetBundle> real = AssetBundle::FromBytes(name, *plain, &error);
  if (!real) {
    AppUtils::LogError("[" + name + "] decrypts to no package (" + error + ")");
    return nullptr;
  }
  AppUtils::Log("[" + name + "] is decryped.");
  return real;
}

// Adds the local time to the second, so that requests made seconds apart have different URLs and
// an HTTP cache on the way does not answer with an old copy. A URL that already has a query, such
// as "x?a=1", gets "&t=" instead of "?t=".
std::string AssetBundleManager::WithTimeQuery(const std::string& url) {
  const std::time_t seconds = static_cast<std::time_t>(WallClock::NowMs() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // 14 digits and the terminator take 15 bytes.
  char stamp[16] = {0};
  std::strftime(stamp, sizeof(stamp), "%Y%m%d%H%M%S", &local);
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "t=" + stamp;
}

// Takes the first "CRC: " and reads from 5 characters on to the end of the line or of the text.
// All of that must be digits: "CRC: 123" gives 123, "CRC: 12 a" gives nothing.
std::optional<uint32_t> AssetBundleManager::ReadManifestCrc(const std::string& manifest) {
  const size_t at = manifest.find("CRC: ");
  if (at == std::string::npos) return std::nullopt;
  const size_t start = at + 5;
  size_t end = manifest.find_first_of("\r\n", start);
  if (end == std::string::npos) end = manifest.size();
  uint32_t value = 0;
  auto r = std::from_chars(manifest.data() + start, manifest.data() + end, value);
  if (r.ec != std::errc() || r.ptr != manifest.data() + end) return std::nullopt;
  return value;
}

const AssetBundleManager::Progress& AssetBundleManager::CurrentProgress() { return progress; }

namespace {
// "Levels/Cups/Level12" -> "Level12", "Levels/Map3/MapPath3_7" -> "MapPath3_7"; else empty.
std::string LevelAssetFor(const std::string& path) {
  int level = 0, map = 0, map2 = 0, index = 0;
  // Catches leftovers after the last number: "Levels/Cups/Level12" gives one conversion, but
  // "Levels/Cups/Level12b" gives two and is refused. The two map numbers must also agree, so
  // "Levels/Map3/MapPath4_7" gives nothing.
  char tail = 0;
  if (std::sscanf(path.c_str(), "Levels/Cups/Level%d%c", &level, &tail) == 1) return "Level" + std::to_string(level);
  if (std::sscanf(path.c_str(), "Levels/Map%d/MapPath%d_%d%c", &map, &map2, &index, &tail) == 3 && map == map2)
    return "MapPath" + std::to_string(map) + "_" + std::to_string(index);
  return {};
}
}  // namespace

// The hooks hold no state and look at the static fields when called, so they can be installed
// before Initialize and simply find nothing until packages arrive.
void AssetBundleManager::InstallHooks() {
  GameConfig::SetPackageReader([](const std::string& package, const std::string& asset) {
    return GetAsset(package, asset);
  });
  Resources::SetPackageSource([](const std::string& path) -> std::optional<std::string> {
    if (!initialized || !bundleDic || bundleDic->count("level") == 0) return std::nullopt;
    const std::string asset = LevelAssetFor(path);
    if (asset.empty()) return std::nullopt;
    std::optional<std::string> text = bundleDic->at("level")->LoadAsset(asset);
    if (!text) return std::nullopt;
    Json json;
    std::string error;
    // A broken map in the package must not hide the built-in one, so the text is parsed here as a
    // check and then handed on unchanged.
    if (!ParseJson(*text, json, &error) || !json.is_object()) {
      AppUtils::LogError("level package: " + asset + " is not a map (" + error + "); using the built-in one");
      return std::nullopt;
    }
    return text;
  });
  RemoteConfig::SetPackageDownloadStarter([] { BaseScene::CheckAndDownloadAssetBundle(nullptr, nullptr, nullptr); });
}

// Clears what is in memory only: the hooks, the stored CRCs and the PackageCache folder stay, so a
// later Initialize keeps that folder.
void AssetBundleManager::Reset() {
  if (AssetBundleDownloader* d = instance.Get()) GameObject::Destroy(d->gameObject());
  instance.Reset();
  initialized = false;
  baseURL.clear();
  bundleDic.reset();
  fileIndex = 0;
  ver = 1;
  progress = {};
}
