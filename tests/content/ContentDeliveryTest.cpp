// Content packages end to end: built by the packer, served from a loopback server, downloaded
// through the version cache, decrypted, and used by the configuration and the map loader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "../services/LoopbackServer.h"
#include "content/AESConfig.h"
#include "content/AssetBundleManager.h"
#include "content/PackageBuilder.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/GameConfig.h"
#include "data/RemoteConfig.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/MainThreadQueue.h"
#include "platform/Resources.h"
#include "platform/content/PackageCache.h"
#include "platform/content/PackageCrypto.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "maps/MapPath.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BaseScene.h"
#include "screens/SceneCanvas.h"
#include "screens/widgets/ViewDownloadProgress.h"
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Package names are appended directly, as in AndroidV48/level, so the slash at the end is needed.
const std::string BASE_PATH = "/bundles/dunehop/AndroidV48/";

// Reads the bytes unchanged, as checksums are taken over them. A file that cannot be opened gives
// an empty string, so callers that need the file check for that.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Looks for the packer beside the running test binary, whatever the working directory is. readlink
// adds no closing zero and returns -1 on failure, so the length is taken from n; on failure the
// path becomes plain "packer".
std::string PackerPath() {
  char self[4096] = {0};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  return (fs::path(std::string(self, n > 0 ? static_cast<size_t>(n) : 0)).parent_path() / "packer").string();
}

// Runs the game's download against a server inside the test process. Build makes a package from
// the game's own resources, Serve puts it on the server, and Start plays one launch of the game.
// Tests then look at the completion count, the server's request counts, the log and the stored
// CRC. Much of what is exercised is static, so SetUp and TearDown both put it back.
class ContentDeliveryTest : public storage_test::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    Constant::Reset();
    RemoteConfig::Load();
    MainThreadQueue::Clear();
    AssetBundleManager::Reset();
    // The cache lies in the test's own folder, so no package fetched by another test can serve
    // here.
    PackageCache::SetFolder(dir.File("packages"));
    engine = std::make_unique<Engine>(EngineOptions{});
    AssetBundleManager::InstallHooks();
    GameConfig::Init();
    // Build encrypts with these and the game reads them from the environment, so both places must
    // hold the same pair. A packer started as a child process inherits them too.
    config.password = "test password";
    config.salt = "test salt";
    ::setenv(AESConfig::ENV_PASSWORD, config.password.c_str(), 1);
    ::setenv(AESConfig::ENV_SALT, config.salt.c_str(), 1);
    // The address of the counter identifies the listener; TearDown passes the same address to
    // remove it.
    EventManager::AddEvent(EventConst::LOAD_ASSET_BUNDLE_COMPLETE, &completions, [this](const BaseEvent&) { ++completions; });
    RemoteConfig::CONFIG->assetbundleUrl = server.Url(BASE_PATH);
  }
  void TearDown() override {
    // The background work has to finish before the main thread queue is cleared, or a late result
    // could be queued after the clearing and run in the next test.
    HttpClient::WaitIdle();
    PackageCache::WaitIdle();
    MainThreadQueue::Clear();
    EventManager::RemoveEvent(EventConst::LOAD_ASSET_BUNDLE_COMPLETE, &completions);
    engine.reset();
    AssetBundleManager::Reset();
    // These hooks are static and would otherwise still be in place for the next test.
    GameConfig::SetPackageReader(nullptr);
    Resources::SetPackageSource(nullptr);
    RemoteConfig::SetPackageDownloadStarter(nullptr);
    PackageCache::SetFolder("");
    ::unsetenv(AESConfig::ENV_PASSWORD);
    ::unsetenv(AESConfig::ENV_SALT);
    // A test may have replaced the configuration with one from a package, so the next test gets a
    // fresh object.
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    RemoteConfig::Load();
    StorageFixture::TearDown();
  }

  // A package and its manifest on the server.
  void Serve(const std::string& name, const std::string& bytes, bool manifest = true) {
    server.Put(BASE_PATH + name, bytes);
    // Without a manifest, one left by an earlier call is taken away, as it would still be served.
    if (manifest) server.Put(BASE_PATH + name + ".manifest", PackageBuilder::Manifest(name, bytes));
    else server.Remove(BASE_PATH + name + ".manifest");
  }
  // Starts from the built-in files of the named package, lays the edits over them by asset name,
  // adding names that are new, and packs with the fixture's password and salt. A packing error is
  // recorded as a test failure and gives an empty string.
  std::string Build(const std::string& name, bool isProtected, const std::map<std::string, std::string>& edits = {}) {
    std::string error;
    auto assets = PackageBuilder::Assets(Resources::Root(), name, &error);
    EXPECT_TRUE(assets.has_value()) << error;
    for (const auto& [asset, text] : edits) (*assets)[asset] = text;
    auto bytes = PackageBuilder::Pack(name, *assets, isProtected, config, &error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or("");
  }
  // One start of the game's download: a fresh process's package state, the same save file.
  void Start(std::vector<std::string> names = {"gameconfig", "level"}) {
    // Clears the package state but neither the preferences nor the cache folder, so a second call
    // behaves like a second launch on the same device.
    AssetBundleManager::Reset();
    RemoteConfig::CONFIG->assetbundleArr = std::move(names);
    BaseScene::CheckAndDownloadAssetBundle(nullptr, nullptr, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Runs at least one frame before asking whether the download is still going. The deadline
    // turns a download that hangs into failed expectations instead of a test that does not end.
    do {
      engine->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (AssetBundleManager::CurrentProgress().running &&
             std::chrono::steady_clock::now() < deadline);
    // A few more frames for whatever the end of the download still has to deliver before the test
    // looks.
    for (int i = 0; i < 3; ++i) engine->Frame();
  }
  // The CRC is stored as decimal text, since values up to 4294967295 do not fit a signed 32-bit
  // integer. A package without a stored CRC gives 0.
  uint32_t StoredCrc(const std::string& name) {
    return static_cast<uint32_t>(std::stoul(PlayerPrefs::GetString(AssetBundleManager::VERSION_CACHE_KEY + name, "0")));
  }
  // Searches info and error lines alike for a part of the text. Lines pile up over the whole test,
  // so a match may come from an earlier Start unless the log was cleared.
  bool Logged(const std::string& part) const {
    for (const auto* lines : {&log->infos, &log->errors})
      for (const auto& line : *lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
  }

  services_test::LoopbackServer server;
  std::unique_ptr<Engine> engine;
  AESConfig config;
  int completions = 0;
};

TEST_F(ContentDeliveryTest, ThePackerBuildsProtectedPackagesTheGameLoadsAndUses) {
  const fs::path out = dir.File("bundles");
  // Runs the real packer program, where the other tests pack in process through Build.
  const std::string command = PackerPath() + " --out " + out.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const std::string name : {"gameconfig", "level"}) {
    const std::string bytes = ReadFile(out / name);
    ASSERT_FALSE(bytes.empty()) << name;
    // The packer's manifest must carry the CRC of the finished package file, taken over the bytes
    // as they are downloaded.
    EXPECT_EQ(AssetBundleManager::ReadManifestCrc(ReadFile(out / (name + ".manifest"))), PackageCrypto::Crc32(bytes));
    // The server gets a manifest made by the test; the packer's own was only compared above.
    Serve(name, bytes);
  }
  Start();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Logged("[level] is decryped."));
  EXPECT_TRUE(Logged("Download Complete"));
  EXPECT_EQ(AssetBundleManager::GetAllAssetBundleName(), (std::vector<std::string>{"gameconfig", "level"}));
  EXPECT_EQ(AssetBundleManager::GetAsset("level", "Level1"), Resources::LoadText("Levels/Cups/Level1"));
  EXPECT_EQ(AssetBundleManager::GetAsset("gameconfig", "GameConfig").value_or(""),
            ReadFile(fs::path(Resources::Root()) / "GameConfig.json"));
  EXPECT_TRUE(AssetBundleManager::Contains("level", "MapPath0_0"));
  EXPECT_FALSE(AssetBundleManager::Contains("level", "Level0"));
}

TEST_F(ContentDeliveryTest, MapsOfTheLevelPackageReplaceTheBuiltInOnesOnceLoaded) {
  Json level1;
  ASSERT_TRUE(ParseJson(*Resources::LoadText("Levels/Cups/Level1"), level1));
  level1["mapVersion"] = 777;
  const std::string edited = DumpJson(level1);
  // One edited map and one broken map travel in the same package, which shows that a map is
  // accepted or refused by itself and not with its package.
  Serve("level", Build("level", true, {{"Level1", edited}, {"Level2", "{ this is not a map"}}));
  // Read before the download, because afterwards the same call may answer from the package.
  const std::string builtIn2 = *Resources::LoadText("Levels/Cups/Level2");
  EXPECT_NE(Resources::LoadText("Levels/Cups/Level1"), edited) << "before the download: built in";
  Start({"level"});
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(Resources::LoadText("Levels/Cups/Level1"), edited) << "the loader's maps come from the package";
  EXPECT_EQ(Resources::LoadText("Levels/Cups/Level2"), builtIn2) << "a map that does not parse stays built in";
  EXPECT_TRUE(Logged("Level2 is not a map"));
  // Goes one step further than the text: the object built for the map must carry the edited
  // version number too.
  GameObject* piece = Resources::Instantiate("Levels/Cups/Level1");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetComponent<MapPath>()->mapVersion, 777);
}

TEST_F(ContentDeliveryTest, TheVersionCacheFetchesAPackageOnlyWhenItsCrcChanges) {
  // Packed without encryption; the cache goes by the CRC of the bytes, whatever they hold.
  const std::string first = Build("level", false);
  Serve("level", first);
  const std::string path = BASE_PATH + "level";

  // First start: the CRC is stored and the package requested without a check.
  Start({"level"});
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(StoredCrc("level"), PackageCrypto::Crc32(first));
  EXPECT_EQ(server.Count(path), 1);
  EXPECT_EQ(server.Count(path + ".manifest"), 1);
  // Every request, for manifests as well, carries the time query, and Count still finds them under
  // the plain path.
  for (const auto& r : server.Requests()) EXPECT_NE(r.path.find("?t="), std::string::npos) << r.path;

  // Same CRC: the cached copy serves; only the manifest is fetched.
  Start({"level"});
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(server.Count(path), 1);
  EXPECT_EQ(server.Count(path + ".manifest"), 2);
  EXPECT_TRUE(Logged("Current CRC: " + std::to_string(PackageCrypto::Crc32(first))));

  // One map edited on the server: a new CRC, the old copy cleared, the new one fetched once.
  Json level3;
  // The edit starts from the map in the package that is still loaded from the last Start. The
  // number 3003 marks the new text and is searched for further down.
  ASSERT_TRUE(ParseJson(*AssetBundleManager::GetAsset("level", "Level3"), level3));
  level3["mapVersion"] = 3003;
  const std::string second = Build("level", false, {{"Level3", DumpJson(level3)}});
  Serve("level", second);
  Start({"level"});
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(StoredCrc("level"), PackageCrypto::Crc32(second));
  EXPECT_EQ(server.Count(path), 2);
  // The cache path depends on the CRC, so the old and the new package are different files and the
  // old one must be gone.
  EXPECT_FALSE(fs::exists(PackageCache::FileFor(RemoteConfig::CONFIG->assetbundleUrl + "level", 1, PackageCrypto::Crc32(first))));
  EXPECT_NE(Resources::LoadText("Levels/Cups/Level3")->find("3003"), std::string::npos);
  // The stored CRC is now the second package's, so this start finds it unchanged and takes the
  // cached copy.
  Start({"level"});
  EXPECT_EQ(server.Count(path), 2) << "not downloaded again at the start after that";

  // No manifest: the package comes without a CRC check (here from the cache).
  server.Remove(path + ".manifest");
  Start({"level"});
  // Five starts so far, each completed: the first, the unchanged one, the edited one, its repeat,
  // and this one without a manifest.
  EXPECT_EQ(completions, 5);
  EXPECT_TRUE(Logged("level.manifest has not found. Error: "));
}

TEST_F(ContentDeliveryTest, BadPackagesStopTheDownloadAndKeepTheBuiltInContent) {
  // Taken before any bad package is served, as the value that must still be there after each case.
  const std::string builtInCars = GameConfig::CONFIG->listCarConfig.empty() ? "" : GameConfig::CONFIG->listCarConfig[0].name;
  const std::string good = Build("gameconfig", true);
  AESConfig other = config;
  other.password = "not the password";
  std::string error;
  // The right content under a password the game does not have, so only the decryption can go
  // wrong.
  const std::string wrongKey = *PackageBuilder::Pack("gameconfig", *PackageBuilder::Assets(Resources::Root(), "gameconfig", &error),
                                                     true, other, &error);
  const std::string badConfig = Build("gameconfig", false, {{"GameConfig", "[1, 2"}});
  std::string flipped = good;
  // Flips a single bit in the middle; the length stays right and only the content is damaged.
  flipped[flipped.size() / 2] ^= 0x20;
  // An empty manifest means the one Serve makes from these very bytes, so the truncated, corrupted
  // and wrongly encrypted packages all match their CRC. They must be caught when the package is
  // opened, not by the checksum. A configuration that does not parse sits in a sound package, so
  // that download completes and only its content is turned down.
  const struct {
    const char* name;
    std::string bytes;
    std::string manifest;  // empty: the package's own
    bool completes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "", false},
      {"corrupted", flipped, "", false},
      {"encrypted under another password", wrongKey, "", false},
      {"CRC differs from the manifest", good, "CRC: 12345\n", false},
      {"manifest without a CRC line", good, "ManifestFileVersion: 0\n", true},
      {"configuration that does not parse", badConfig, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no stored CRC and no cached file; otherwise the outcome of the case
    // before it could decide this one.
    PlayerPrefs::DeleteAll();
    PackageCache::ClearCachedVersions(RemoteConfig::CONFIG->assetbundleUrl + "gameconfig");
    Serve("gameconfig", c.bytes);
    // Must follow Serve, which has just put the package's own manifest in this place.
    if (!c.manifest.empty()) server.Put(BASE_PATH + "gameconfig.manifest", c.manifest);
    // A CRC is checked once one is known from an earlier start.
    if (c.manifest == "CRC: 12345\n") PlayerPrefs::SetString(std::string(AssetBundleManager::VERSION_CACHE_KEY) + "gameconfig", "12345");
    // The level package is sound and comes second in the list, so whether it is requested shows if
    // the download went on after the first package.
    server.Put(BASE_PATH + "level", Build("level", false));
    server.Put(BASE_PATH + "level.manifest", "ManifestFileVersion: 0\n");
    // The server's counts and the completions add up over all cases, so each case compares with
    // the numbers just before its start.
    const int levelRequests = server.Count(BASE_PATH + "level");
    const int before = completions;
    Start();
    EXPECT_EQ(completions - before, c.completes ? 1 : 0);
    if (!c.completes) {
      EXPECT_EQ(server.Count(BASE_PATH + "level"), levelRequests) << "the rest is not fetched";
      EXPECT_TRUE(Logged("WWW download had an error:"));
    }
    ASSERT_FALSE(GameConfig::CONFIG->listCarConfig.empty()) << "the built-in configuration stays";
    EXPECT_EQ(GameConfig::CONFIG->listCarConfig[0].name, builtInCars);
    // A line left in the log would satisfy the error check of the next case.
    log->infos.clear();
    log->errors.clear();
  }
}

TEST_F(ContentDeliveryTest, NoPackagesNoReportsAndTheTimeQueryJoinsAnExistingQuery) {
  // An empty list starts no download: no request goes out, and the completion event is not sent
  // either.
  Start({});
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_NE(AssetBundleManager::WithTimeQuery("http://h/b/level").find("/level?t="), std::string::npos);
  // An address that already has a query gets the time joined with & and not with a second question
  // mark.
  EXPECT_NE(AssetBundleManager::WithTimeQuery("http://h/b/level?x=1").find("?x=1&t="), std::string::npos);
  // The time is 14 characters long, so the one-letter address grows to 1 + 3 + 14 = 18.
  EXPECT_EQ(AssetBundleManager::WithTimeQuery("u").size(), std::string("u?t=").size() + 14);
  // The CRC line is found among other lines and a carriage return after the number does no harm;
  // text that is not a number gives no value at all.
  EXPECT_EQ(AssetBundleManager::ReadManifestCrc("a\nCRC: 42\r\nb"), 42u);
  EXPECT_FALSE(AssetBundleManager::ReadManifestCrc("CRC: x").has_value());
  EXPECT_FALSE(AssetBundleManager::GetAsset("level", "Level1").has_value()) << "not initialized";
}

// The bar of the splash and home screens: the package's name and how far it is, only while the
// download runs, and never in the way of the game's frames.
TEST_F(ContentDeliveryTest, TheDownloadBarFollowsThePackageAndGoesWhenItIsIn) {
  Serve("gameconfig", Build("gameconfig", false));
  const std::string level = Build("level", false);
  Serve("level", level);
  // The server stops after half of the level package, which holds the bar at a known point for as
  // long as the test looks.
  server.Hold(BASE_PATH + "level", level.size() / 2);
  SceneCanvas ui = SceneCanvas::Create();
  ViewDownloadProgress* bar = ViewDownloadProgress::Create(ui.allView, {0.0f, 0.0f}, {200, 130});
  engine->Frame();
  ASSERT_FALSE(bar->panel->activeSelf()) << "nothing downloads yet";

  // Starts the download by hand, since Start would run frames until it is over, and a held package
  // does not finish.
  AssetBundleManager::Reset();
  RemoteConfig::CONFIG->assetbundleArr = {"gameconfig", "level"};
  BaseScene::CheckAndDownloadAssetBundle(nullptr, nullptr, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waits for the exact text: the second of two packages, half in. If it does not come before the
  // deadline, the check below fails and shows what the label said instead.
  while (bar->label->text != "Downloading level (2/2) 50%" && std::chrono::steady_clock::now() < deadline) {
    engine->Frame();  // frames go on while the package is half in
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(bar->label->text, "Downloading level (2/2) 50%");
  EXPECT_TRUE(bar->panel->activeSelf());
  // The fill's parent is the full track, so the fill's width against it is the progress drawn; at
  // 50% it must be half, within one unit.
  const float full = RectTransform::Of(bar->fill->gameObject()->parent())->sizeDelta.x;
  EXPECT_NEAR(RectTransform::Of(bar->fill->gameObject())->sizeDelta.x, full / 2, 1.0f);
  // The first package is already in, yet nothing is reported: completion comes once for the whole
  // list and not for each package.
  EXPECT_EQ(completions, 0);

  server.Release();
  // Shares the deadline set above, so both waits together have 20 seconds.
  while (AssetBundleManager::CurrentProgress().running && std::chrono::steady_clock::now() < deadline) {
    engine->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 3; ++i) engine->Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(bar->panel->activeSelf()) << "gone once the packages are in";
}

// A download whose downloader is gone (its routine with it) is over for the bars too; a bar that
// waited for it would stay on the home screen for good.
TEST_F(ContentDeliveryTest, ADownloadCutShortByItsDownloaderGoingLeavesNoBarBehind) {
  const std::string level = Build("level", false);
  Serve("level", level);
  // Held halfway, the download cannot finish by itself, so only the loss of its downloader can end
  // it.
  server.Hold(BASE_PATH + "level", level.size() / 2);
  SceneCanvas ui = SceneCanvas::Create();
  ViewDownloadProgress* bar = ViewDownloadProgress::Create(ui.allView, {0.0f, 0.0f}, {200, 130});
  AssetBundleManager::Reset();
  RemoteConfig::CONFIG->assetbundleArr = {"level"};
  BaseScene::CheckAndDownloadAssetBundle(nullptr, nullptr, nullptr);
  for (int i = 0; i < 5; ++i) engine->Frame();
  // Without a download under way and a bar on show, the two checks at the end would prove nothing.
  ASSERT_TRUE(AssetBundleManager::CurrentProgress().running);
  ASSERT_TRUE(bar->panel->activeSelf());

  GameObject* downloader = GameObject::Find("AssetBundleManager");
  ASSERT_NE(downloader, nullptr);
  GameObject::Destroy(downloader);
  // Gives the removal and the bar a frame each to catch up.
  for (int i = 0; i < 2; ++i) engine->Frame();
  EXPECT_FALSE(AssetBundleManager::CurrentProgress().running);
  EXPECT_FALSE(bar->panel->activeSelf());
  // Let go after the checks, so that arriving bytes cannot be what ended the download, and before
  // TearDown, which waits for the network to become idle.
  server.Release();
}

}  // namespace
