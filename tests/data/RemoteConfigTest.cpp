/*
 * Checks how remote settings travel from a server reply or a given text through
 * CloudServiceManager into RemoteConfig::CONFIG, and how AppConfig is stored. Tests of parsing
 * activate a text directly; tests of fetching run a local HTTP server and drain the main-thread
 * queue until the fetch ends. Two sets of fallback values matter: the built-in ones after Load,
 * and the ones used for keys that a finished fetch did not supply. The service, the settings and
 * the queue are shared static state, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "../platform/net/LocalHttpServer.h"
#include "DataTestSupport.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/AppConfig.h"
#include "data/CloudServiceManager.h"
#include "data/RemoteConfig.h"
#include "platform/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/SecurePrefs.h"

using data_test::DataFixture;
using net_test::LocalHttpServer;

namespace {

class RemoteConfigTest : public DataFixture {
 protected:
  // The queue and the service are emptied before Load so nothing from an earlier test reaches the
  // new settings. The listener comes last, so updates counts only what the test itself causes.
  void SetUp() override {
    DataFixture::SetUp();
    MainThreadQueue::Clear();
    CloudServiceManager::Reset();
    RemoteConfig::Load();
    // The address of updates serves as the listener's key, and TearDown needs the same address to
    // remove it.
    EventManager::AddEvent(EventConst::UPDATE_REMOTE_CONFIG, &updates, [this](const BaseEvent&) { ++updates; });
  }
  void TearDown() override {
    // Waiting for HTTP work comes first: a request still running could otherwise post to the queue
    // after it was cleared, and its result would land in a later test.
    HttpClient::WaitIdle();
    MainThreadQueue::Clear();
    EventManager::RemoveEvent(EventConst::UPDATE_REMOTE_CONFIG, &updates);
    CloudServiceManager::Reset();
    RemoteConfig::Load();
    // A test's starter may capture its local variables by reference, so it must not stay
    // registered once the test is over.
    RemoteConfig::SetPackageDownloadStarter(nullptr);
    AppConfig::CONFIG = std::make_shared<AppConfig>();
    DataFixture::TearDown();
  }
  // As a completed fetch of text would leave the settings.
  void Apply(const std::string& text) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // Apply still run against the old settings.
    ASSERT_TRUE(CloudServiceManager::Activate(text));
    RemoteConfig::CONFIG->LoadConfigFromRemote();
  }
  // Runs a fetch to its end on this (main) thread.
  bool Fetch() {
    CloudServiceManager::FetchDataAsync();
    // Caps the wait at 10 seconds, so a fetch that never ends makes the test fail instead of
    // hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (CloudServiceManager::IsFetching()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The result of a fetch is applied from the main-thread queue, so merely sleeping here would
      // never see the fetch finish.
      MainThreadQueue::Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  const RemoteConfig& Config() const { return *RemoteConfig::CONFIG; }

  // Number of UPDATE_REMOTE_CONFIG events since SetUp.
  int updates = 0;
};

// A key has one value before any fetch and may have another once a fetch came back without it:
// maxCoinEachRewadedUpgradeCar starts at 50000 and drops to 30000 after an empty object is
// activated. A missing key is normal and logs no error.
TEST_F(RemoteConfigTest, BuiltInValuesAtStartMissingValuesAfterAFetchWithoutThem) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas must not capture. Those reading a field that is not
    // int64_t spell out the return type, as the conversion to this pointer needs an exact match.
    int64_t (*read)(const RemoteConfig&);
    int64_t builtIn, missing;
  } cases[] = {
      {"maxCoinEachRewadedUpgradeCar", [](const RemoteConfig& c) { return c.maxCoinEachRewadedUpgradeCar; }, 50000, 30000},
      {"maxUpgradeToFreeUpgradeCar", [](const RemoteConfig& c) -> int64_t { return c.maxUpgradeToFreeUpgradeCar; }, 8, 50},
      {"timeStartShowInterstitial", [](const RemoteConfig& c) { return c.timeStartShowInterstitial; }, 600000, 120000},
      {"minLevelToShowInterWhenDie", [](const RemoteConfig& c) -> int64_t { return c.minLevelToShowInterWhenDie; }, 10, 8},
      {"numReviveFree", [](const RemoteConfig& c) -> int64_t { return c.numReviveFree; }, 0, 0},
      {"enableLogServer", [](const RemoteConfig& c) -> int64_t { return c.enableLogServer; }, 1, 1},
      {"enableBanner", [](const RemoteConfig& c) -> int64_t { return c.enableBanner; }, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(Config()), c.builtIn) << c.name;
  // Set by hand before the fetch, to show that serverUrl keeps whatever it holds when the key is
  // missing, while the package URL and list go to their defaults.
  RemoteConfig::CONFIG->serverUrl = "http://example.test:1998/socket.io/";
  Apply("{}");
  for (const auto& c : cases) EXPECT_EQ(c.read(Config()), c.missing) << c.name;
  EXPECT_EQ(Config().serverUrl, "http://example.test:1998/socket.io/");  // missing: the current value
  EXPECT_EQ(Config().assetbundleUrl, RemoteConfig::ASSET_BUNDLE_URL_DEF);
  EXPECT_EQ(Config().assetbundleArr, RemoteConfig::ASSET_BUNDLE_ARR_DEF);
  EXPECT_TRUE(log->errors.empty());
  EXPECT_EQ(updates, 1);
}

// The free-upgrade limit is read from the key ending in 2, so 12 wins and the 99 under the plain
// name is ignored. A number inside a string is accepted, and 9000000000 shows that the coin limit
// is not cut to 32 bits.
TEST_F(RemoteConfigTest, RemoteValuesReplaceTheSettingsUnderTheirKeys) {
  Apply(R"({"lastVersion": 52, "serverUrl": "http://game.test:1998/socket.io/", "maxUpgradeToFreeUpgradeCar2": 12,
            "maxUpgradeToFreeUpgradeCar": 99, "timeBetweenShowRate": 3600000, "numBotRacing": "6",
            "maxCoinEachRewadedUpgradeCar": 9000000000})");
  EXPECT_EQ(Config().lastVersion, 52);
  EXPECT_EQ(Config().serverUrl, "http://game.test:1998/socket.io/");
  EXPECT_EQ(Config().maxUpgradeToFreeUpgradeCar, 12);
  EXPECT_EQ(Config().timeBetweenShowRate, 3600000);
  EXPECT_EQ(Config().numBotRacing, 6);
  EXPECT_EQ(Config().maxCoinEachRewadedUpgradeCar, 9000000000LL);
}

// The value is read as a whole number and compared with 1, so 2 and -1 are false, while the string
// "1", true and 1.0 all count as 1. A value of 1.5 has no whole-number reading and falls back to
// the missing value, false.
TEST_F(RemoteConfigTest, BooleansAreTrueOnlyForOne) {
  log->ExpectError("RemoteConfig: unreadable remote values for enableBanner");
  struct Case {
    const char* value;
    bool banner;
  } cases[] = {{"1", true}, {"2", false}, {"0", false}, {"-1", false}, {"\"1\"", true}, {"true", true},
               {"1.0", true}, {"1.5", false}};
  for (const auto& c : cases) {
    Apply(std::string(R"({"enableBanner": )") + c.value + "}");
    EXPECT_EQ(Config().enableBanner, c.banner) << c.value;
  }
}

// Three keys hold values of the wrong kind, yet there is a single log line naming them all. Each
// falls back on its own, so the good numReviveFree in the same text is still taken.
TEST_F(RemoteConfigTest, UnreadableValuesKeepTheMissingValueWithOneLine) {
  log->ExpectError("RemoteConfig: unreadable remote values for numBotRacing, enableRate, minLevelToRate");
  Apply(R"({"numBotRacing": "many", "enableRate": [1], "storeUrl": "", "minLevelToRate": null, "numReviveFree": 3})");
  EXPECT_EQ(Config().numBotRacing, 4);
  EXPECT_TRUE(Config().enableRate);
  EXPECT_EQ(Config().storeUrl, RemoteConfig::STORE_URL_DEF);
  EXPECT_EQ(Config().minLevelToRate, 5);
  EXPECT_EQ(Config().numReviveFree, 3);
  ASSERT_EQ(log->errors.size(), 1u);
  for (const char* key : {"numBotRacing", "enableRate", "minLevelToRate"}) {
    EXPECT_NE(log->errors[0].find(key), std::string::npos) << key << " in " << log->errors[0];
  }
}

// The list may come as a real array or as a string that holds one. A single element that is not a
// string rejects the whole list: ["a", 5] gives the default pair, not just "a". An empty array is
// a valid answer and gives an empty list.
TEST_F(RemoteConfigTest, PackageListIsAJsonArrayOfStrings) {
  log->ExpectError("RemoteConfig: unreadable remote values for assetbundleArr");
  struct Case {
    const char* value;
    std::vector<std::string> expected;
    bool logged;
  } cases[] = {
      {R"("[\"gameconfig\", \"level\", \"cars\"]")", {"gameconfig", "level", "cars"}, false},
      {R"(["maps"])", {"maps"}, false},
      {R"("[]")", {}, false},
      {R"("")", {"gameconfig", "level"}, false},
      {R"("[\"a\", 5]")", {"gameconfig", "level"}, true},
      {R"("gameconfig")", {"gameconfig", "level"}, true},
  };
  for (const auto& c : cases) {
    // Starts each case from the built-in settings, so a list left by the case before cannot pass
    // for the expected fallback.
    RemoteConfig::Load();
    log->errors.clear();
    Apply(std::string(R"({"assetbundleArr": )") + c.value + "}");
    EXPECT_EQ(Config().assetbundleArr, c.expected) << c.value;
    EXPECT_EQ(log->errors.size(), c.logged ? 1u : 0u) << c.value;
  }
}

TEST_F(RemoteConfigTest, GettersCutConvertAndFallBack) {
  log->ExpectError("CloudServiceManager: remote settings are not JSON");
  log->ExpectError("CloudServiceManager: remote settings are not a JSON object");
  ASSERT_TRUE(CloudServiceManager::Activate(R"({"big": 4294967297, "half": 0.5, "text": "7.25", "word": "hi",
                                                "number": 12, "flag": false})"));
  // 4294967297 is 2^32 + 1, and the int getter keeps the low 32 bits, which leaves 1. The long
  // getter returns it whole.
  EXPECT_EQ(CloudServiceManager::GetIntValueConfig("big", -1), 1);
  EXPECT_EQ(CloudServiceManager::GetLongValueConfig("big", -1), 4294967297LL);
  // 0.5 is not cut to 0 for an int: it counts as unreadable, so the caller's default comes back
  // and the key is noted.
  EXPECT_EQ(CloudServiceManager::GetIntValueConfig("half", -1), -1);
  EXPECT_DOUBLE_EQ(CloudServiceManager::GetFloatValueConfig("half", -1), 0.5);
  EXPECT_DOUBLE_EQ(CloudServiceManager::GetFloatValueConfig("text", -1), 7.25);
  EXPECT_DOUBLE_EQ(CloudServiceManager::GetFloatValueConfig("word", -1), -1);
  EXPECT_EQ(CloudServiceManager::GetStringValueConfig("number", "d"), "12");
  EXPECT_EQ(CloudServiceManager::GetIntValueConfig("flag", 9), 0);
  EXPECT_EQ(CloudServiceManager::GetStringValueConfig("absent", "d"), "d");
  // Entries in defaultConfig go before the default passed by the caller, both for a key that is
  // absent and for one whose value cannot be read.
  CloudServiceManager::defaultConfig["absent"] = 44;
  CloudServiceManager::defaultConfig["word"] = 45;
  EXPECT_EQ(CloudServiceManager::GetIntValueConfig("absent", 0), 44);
  EXPECT_EQ(CloudServiceManager::GetIntValueConfig("word", 0), 45);
  // Keys are listed in the order of the failed reads and repeated for each one: "half" as an int,
  // then "word" as a float and again as an int. The absent key is not among them.
  EXPECT_EQ(CloudServiceManager::TakeUnreadableKeys(), (std::vector<std::string>{"half", "word", "word"}));

  // Both a JSON value that is not an object and broken JSON are refused before anything is
  // replaced.
  EXPECT_FALSE(CloudServiceManager::Activate("[1]"));
  EXPECT_FALSE(CloudServiceManager::Activate("{"));
  EXPECT_EQ(CloudServiceManager::GetIntValueConfig("number", 0), 12);  // still the earlier settings
}

TEST_F(RemoteConfigTest, FetchReadsTheServersSettingsAndAnnouncesThem) {
  auto server = LocalHttpServer::Replying(200, R"({"numReviveFree": 2, "enableBanner": 1})");
  CloudServiceManager::SetSettingsUrl(server.Url("/remote-config"));
  // With the switch off InitRemoteConfig must not start a fetch, which is checked before the
  // switch goes on for the real one.
  Constant::LOAD_REMOTE_CONFIG = false;
  CloudServiceManager::InitRemoteConfig();
  EXPECT_FALSE(CloudServiceManager::IsFetching());

  Constant::LOAD_REMOTE_CONFIG = true;
  CloudServiceManager::InitRemoteConfig();
  EXPECT_EQ(Config().numReviveFree, 0);  // nothing changes off the main thread
  // InitRemoteConfig has already started a fetch, and Fetch asks for another. The server still
  // sees one request, so a call made during a running fetch does not start a second.
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(Config().numReviveFree, 2);
  EXPECT_TRUE(Config().enableBanner);
  EXPECT_EQ(Config().maxCoinEachRewadedUpgradeCar, 30000);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(log->infos.front(), "InitRemoteConfig");
}

// A timed-out fetch still ends like a finished one: the missing values are applied, 30000 and not
// the built-in 50000, and listeners are told once. The connection count shows that the server was
// reached and the time-out is what ended it.
TEST_F(RemoteConfigTest, ServerThatNeverAnswersLeavesTheMissingValuesAfterTheTimeOut) {
  log->ExpectError("CloudServiceManager: fetching remote settings failed (Operation timed out");
  auto server = LocalHttpServer::Silent();
  CloudServiceManager::SetSettingsUrl(server.Url("/remote-config"));
  CloudServiceManager::SetFetchTimeoutMs(200);
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(server.Connections(), 1);
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("fetching remote settings failed"), std::string::npos) << log->errors[0];
  EXPECT_EQ(Config().numReviveFree, 0);
  EXPECT_EQ(Config().maxCoinEachRewadedUpgradeCar, 30000);
  EXPECT_EQ(updates, 1);
}

TEST_F(RemoteConfigTest, AFailedOrGarbledFetchKeepsTheValuesActivatedBefore) {
  log->ExpectError("CloudServiceManager: fetching remote settings failed");
  log->ExpectError("CloudServiceManager: remote settings are not JSON");
  log->ExpectError("CloudServiceManager: remote settings are not a JSON object");
  auto good = LocalHttpServer::Replying(200, R"({"numBotRacing": 6})");
  CloudServiceManager::SetSettingsUrl(good.Url());
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(Config().numBotRacing, 6);

  for (const char* body : {"<html>oops</html>", "[\"list\"]"}) {
    // Moves the clock past the minimum interval. Without it the next fetch would reuse the
    // activated values and never ask the garbled server.
    WallClock::Advance(CloudServiceManager::MINIMUM_FETCH_INTERVAL_MS);
    auto garbled = LocalHttpServer::Replying(200, body);
    CloudServiceManager::SetSettingsUrl(garbled.Url());
    log->errors.clear();
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(garbled.Requests(), 1);
    EXPECT_EQ(log->errors.size(), 1u) << body;
    EXPECT_EQ(Config().numBotRacing, 6) << body;
  }
  WallClock::Advance(CloudServiceManager::MINIMUM_FETCH_INTERVAL_MS);
  // Nothing listens on this port, so this covers a refused connection, as opposed to a reply that
  // cannot be used.
  CloudServiceManager::SetSettingsUrl("http://127.0.0.1:" + std::to_string(net_test::ClosedPort()) + "/");
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(Config().numBotRacing, 6);
}

TEST_F(RemoteConfigTest, FetchesWithinTheMinimumIntervalReuseTheActivatedValues) {
  auto server = LocalHttpServer::Replying(200, R"({"numBotRacing": 3})");
  CloudServiceManager::SetSettingsUrl(server.Url());
  ASSERT_TRUE(Fetch());
  WallClock::Advance(CloudServiceManager::MINIMUM_FETCH_INTERVAL_MS - 1);
  // Puts the built-in values back, so the 3 seen after the next fetch must come from the activated
  // settings. That reuse sends no request but is still announced, hence two updates.
  RemoteConfig::Load();
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(Config().numBotRacing, 3);
  EXPECT_EQ(updates, 2);
  // One more millisecond makes the elapsed time exactly the minimum interval, which is already
  // enough for a new request.
  WallClock::Advance(1);
  ASSERT_TRUE(Fetch());
  EXPECT_EQ(server.Requests(), 2);
}

TEST_F(RemoteConfigTest, PackageDownloadStartsAfterTheSettingsOnlyWithPackagesOn) {
  int started = 0;
  std::vector<std::string> listAtStart;
  // Copies the package list at the moment of the call, to prove that the new settings are in place
  // before the download starts.
  RemoteConfig::SetPackageDownloadStarter([&] {
    ++started;
    listAtStart = RemoteConfig::CONFIG->assetbundleArr;
  });
  Constant::USE_ASSET_BUNDLE = false;
  Apply(R"({"assetbundleArr": "[\"level\"]"})");
  EXPECT_EQ(started, 0);
  Constant::USE_ASSET_BUNDLE = true;
  Apply(R"({"assetbundleArr": "[\"gameconfig\"]"})");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(listAtStart, std::vector<std::string>{"gameconfig"});
}

// With nothing stored both switches are on and no error is logged. SaveNewConfig changes the live
// settings and the stored text together, and unreadable text gives the same result as none, plus
// one error line.
TEST_F(RemoteConfigTest, AppConfigIsStoredAndAnUnreadableOneTurnsBothSwitchesOn) {
  log->ExpectError("AppConfig: saved pref_app_config is unreadable");
  AppConfig::InitAppConfig();
  EXPECT_TRUE(AppConfig::CONFIG->logPlayEvent);
  EXPECT_TRUE(AppConfig::CONFIG->logUIEvent);

  AppConfig fromServer;
  fromServer.logUIEvent = false;
  AppConfig::SaveNewConfig(fromServer);
  EXPECT_FALSE(AppConfig::CONFIG->logUIEvent);
  EXPECT_EQ(SecurePrefs::GetString(AppConfig::PREF_APP_CONFIG), R"({"logPlayEvent":true,"logUIEvent":false})");
  // Replaces the live object with a fresh one, so the false read afterwards can come only from
  // storage.
  AppConfig::CONFIG = std::make_shared<AppConfig>();
  AppConfig::InitAppConfig();
  EXPECT_FALSE(AppConfig::CONFIG->logUIEvent);

  SecurePrefs::SetString(AppConfig::PREF_APP_CONFIG, "{{{");
  AppConfig::InitAppConfig();
  EXPECT_TRUE(AppConfig::CONFIG->logPlayEvent);
  EXPECT_TRUE(AppConfig::CONFIG->logUIEvent);
  EXPECT_EQ(log->errors.size(), 1u);
}

}  // namespace
