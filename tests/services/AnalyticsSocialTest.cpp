/*
 * Tests the path of analytics and attribution events into journal files and to a server, the start
 * and pause handling of the social login, and the derivation of the settings address. Events are
 * written through the managers and read back from disk as one JSON object per line. Start-up
 * answers arrive through MainThreadQueue, so a test has to drain it before the platform counts as
 * ready. The social tests use a fake SDK that stores its callbacks, and the test fires them by
 * hand to choose the order of events. The managers keep static state, so the fixtures reset it on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../screens/ScreenTestSupport.h"
#include "../platform/storage/StorageTestSupport.h"
#include "LoopbackServer.h"
#include "core/Constant.h"
#include "data/CloudServiceManager.h"
#include "data/RemoteConfig.h"
#include "platform/Json.h"
#include "platform/MainThreadQueue.h"
#include "platform/Time.h"
#include "platform/services/AppPause.h"
#include "platform/services/EventJournal.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/SocialProvider.h"
#include "services/AttributionManager.h"
#include "services/DesktopServices.h"
#include "services/SocialManager.h"

namespace {

// Reads a journal back in file order. A file that does not exist gives an empty list, which the
// switched-off attribution case accepts as nothing sent. A line that fails to parse is reported
// but still counted, so sizes match the lines on disk.
std::vector<Json> Lines(const std::string& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    Json json;
    EXPECT_TRUE(ParseJson(line, json)) << line;
    lines.push_back(json);
  }
  return lines;
}

// A line lacking the key yields an empty string, so positions in the result match positions in the
// input.
std::vector<std::string> Names(const std::vector<Json>& lines, const char* key) {
  std::vector<std::string> names;
  for (const Json& line : lines) names.push_back(line.value(key, ""));
  return names;
}

// Gives each test fresh constants, settings and managers with no provider attached; a test
// attaches the provider it wants, or none at all.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Constant::Reset();
    RemoteConfig::Load();
    MainThreadQueue::Clear();
    CloudServiceManager::Reset();
    CloudServiceManager::servicesInitialized = false;
    CloudServiceManager::SetSettingsUrl("http://127.0.0.1:1/remote-config");  // nothing answers there
    Constant::LOAD_REMOTE_CONFIG = false;
    AttributionManager::Reset();
  }
  void TearDown() override {
    // Answers still queued are thrown away before the provider is detached, so none of them runs
    // during the next test.
    MainThreadQueue::Clear();
    CloudServiceManager::SetAnalyticsProvider(nullptr);
    CloudServiceManager::servicesInitialized = false;
    CloudServiceManager::Reset();
    AttributionManager::SetProvider(nullptr);
    AttributionManager::Reset();
    Constant::Reset();
    // Loaded again because tests write to CONFIG, for example to switch attribution on.
    RemoteConfig::Load();
  }
  // Journals of one test share a folder and are told apart by base name alone, so two journals in
  // a test need different names.
  EventJournalSettings Journal(const std::string& name) {
    EventJournalSettings s;
    s.folder = dir.File("analytics");
    s.baseName = name;
    return s;
  }
  // As a fixture member it outlives the journals that are local to a test body and write into it.
  storage_test::TempDir dir;
};

TEST_F(AnalyticsTest, AdvertEventsBeforeThePlatformIsReadyAreDroppedThenSentByName) {
  auto analytics = std::make_shared<LocalAnalytics>(Journal("analytics"));
  CloudServiceManager::SetAnalyticsProvider(analytics);
  // Only asks for the start; the ready flag stays false until the queue is drained below.
  CloudServiceManager::InitCloudServices();
  CloudServiceManager::ShowRewarded("ViewGarage_BtnX2Coin");  // not ready yet: dropped
  EXPECT_FALSE(CloudServiceManager::servicesInitialized);
  MainThreadQueue::Drain();  // the platform's answer
  ASSERT_TRUE(CloudServiceManager::servicesInitialized);
  CloudServiceManager::ShowInterstitial("DialogFinishCup_btnExit");
  CloudServiceManager::ShowRewarded("ViewGarage_BtnX2Coin");
  CloudServiceManager::CompleteRewarded("ViewGarage_BtnX2Coin");
  Constant::LOG_ANALYTICS = false;
  CloudServiceManager::ShowRewarded("Home_btnGemRewarded");  // switched off: nothing
  // Login is written once on becoming ready, then each of the three accepted calls adds a
  // placement line and a total: 1 + 3 * 2 = 7. The early call and the one after the switch leave
  // no trace.
  const std::vector<std::string> expected = {"login",
                                             "ShowInterstitial_DialogFinishCup_btnExit",
                                             "TotalShowInterstitial",
                                             "ShowRewarded_ViewGarage_BtnX2Coin",
                                             "TotalShowRewarded",
                                             "CompleteRewarded_ViewGarage_BtnX2Coin",
                                             "TotalCompleteRewarded"};
  const auto lines = Lines(analytics->Journal().FilePath());
  EXPECT_EQ(Names(lines, "name"), expected);
  for (const Json& line : lines) {
    EXPECT_TRUE(line["time"].is_number_integer());
    EXPECT_EQ(line["session"], lines[0]["session"]) << "one session per run";
    EXPECT_TRUE(line["params"].is_object() && line["params"].empty()) << "the events carry no parameters";
  }
}

TEST_F(AnalyticsTest, WithoutAPlatformTheGameRunsWithoutAnalyticsOrRemoteSettings) {
  // Has to exist before the start, or the error logged there would be missed.
  storage_test::LogCapture log;
  CloudServiceManager::InitCloudServices();
  MainThreadQueue::Drain();
  EXPECT_FALSE(CloudServiceManager::servicesInitialized);
  // No settings request may be left under way when there is no platform to start from.
  EXPECT_FALSE(CloudServiceManager::IsFetching());
  ASSERT_FALSE(log.errors.empty());
}

TEST_F(AnalyticsTest, AttributionSendsItsTokensOnlyWhileSwitchedOn) {
  // The off pass comes first, and each pass has its own file, so the lines of one cannot be taken
  // for the other's.
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    auto attribution = std::make_shared<LocalAttribution>(Journal(enabled ? "on" : "off"));
    AttributionManager::SetProvider(attribution);
    // Must be set before Init, which decides by it whether the provider is started at all.
    RemoteConfig::CONFIG->enableLogAttribution = enabled;
    AttributionManager::Init();
    EXPECT_EQ(attribution->Started(), enabled);
    AttributionManager::ShowInterstitial();
    AttributionManager::ShowRewarded();
    AttributionManager::CompleteRewarded();
    const auto lines = Lines(attribution->Journal().FilePath());
    if (!enabled) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    // Four tokens from three calls: Init sends the login token itself, ahead of the advert tokens.
    EXPECT_EQ(Names(lines, "token"),
              (std::vector<std::string>{AttributionManager::tokenLogin, AttributionManager::tokenShowInterstitial,
                                        AttributionManager::tokenShowRewarded, AttributionManager::tokenCompleteRewarded}));
    EXPECT_EQ(lines[0]["app"], AttributionManager::appToken);
    EXPECT_EQ(lines[0]["environment"], "production");
  }
}

TEST_F(AnalyticsTest, BatchesArePostedToTheServerAndKeptWhileItIsAway) {
  services_test::LoopbackServer server;
  EventJournalSettings settings = Journal("posted");
  settings.uploadUrl = server.Url("/analytics");
  // Three events with a batch size of two go out as e0 and e1, then e2 alone. The long interval
  // keeps the timer out of it, so the split follows from the batch size and Flush.
  settings.batchSize = 2;
  settings.flushIntervalMs = 60000;
  {
    EventJournal journal(settings);
    for (int i = 0; i < 3; ++i) journal.Append(Json{{"name", "e" + std::to_string(i)}});
    journal.Flush();
    // The server has no file at this path but answers a POST with 204, and the journal counts that
    // as delivered.
    EXPECT_EQ(journal.SentCount(), 3);
    EXPECT_EQ(journal.Backlog(), 0u);
  }
  // Read after the journal has gone out of scope, so nothing can still be sending.
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u) << "two batches of at most two";
  Json first;
  ASSERT_TRUE(ParseJson(requests[0].body, first));
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(first["source"], "analytics");
  ASSERT_EQ(first["events"].size(), 2u);
  EXPECT_EQ(first["events"][0]["name"], "e0");

  // Nobody listens: the events wait, the oldest drop beyond the backlog's bound, nothing throws.
  settings.uploadUrl = "http://127.0.0.1:1/analytics";
  settings.maxBacklog = 4;
  settings.baseName = "away";
  EventJournal away(settings);
  // Ten events against a bound of four: e0 to e5 leave the upload backlog and e6 to e9 wait. The
  // local file is written independently and keeps all ten.
  for (int i = 0; i < 10; ++i) away.Append(Json{{"name", "e" + std::to_string(i)}});
  away.Flush();
  EXPECT_EQ(away.SentCount(), 0);
  EXPECT_EQ(away.Backlog(), 4u);
  EXPECT_EQ(Lines(away.FilePath()).size(), 10u) << "the local file keeps everything";
}

TEST_F(AnalyticsTest, TheFileRotatesAndKeepsItsLastFiles) {
  EventJournalSettings settings = Journal("rot");
  // Forty lines of at least 25 bytes each make 1000 bytes or more, far beyond the 600 that the
  // current file and two kept ones can hold. Older files must therefore be dropped, and no third
  // numbered file may appear.
  settings.maxFileBytes = 200;
  settings.keepFiles = 2;
  EventJournal journal(settings);
  for (int i = 0; i < 40; ++i) journal.Append(Json{{"name", "event number " + std::to_string(i)}});
  const std::filesystem::path folder = dir.File("analytics");
  EXPECT_TRUE(std::filesystem::exists(folder / "rot.1.jsonl"));
  EXPECT_TRUE(std::filesystem::exists(folder / "rot.2.jsonl"));
  EXPECT_FALSE(std::filesystem::exists(folder / "rot.3.jsonl"));
  EXPECT_LE(std::filesystem::file_size(journal.FilePath()), 200u);
  const auto last = Lines(journal.FilePath());
  // The newest event has to be in the current file, so rotation may not leave that file empty
  // after the last append.
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back()["name"], "event number 39");
}

// ---------------------------------------------------------------- social

class FakeSocial : public SocialProvider {
 public:
  bool initialized = false;
  int inits = 0, activations = 0;
  // Both callbacks are empty until Init has run, and calling an empty std::function throws, so a
  // test must start the manager first.
  std::function<void()> complete;
  std::function<void(bool)> hide;
  bool IsAvailable() const override { return true; }
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onComplete, std::function<void(bool)> onHide) override {
    ++inits;
    complete = std::move(onComplete);
    hide = std::move(onHide);
  }
  void ActivateApp() override { ++activations; }
  std::string AccessToken() const override { return initialized ? "token-1" : ""; }
  bool IsLoggedIn() const override { return initialized; }
  // Answers inside the call, so the login result can be checked on the next line without running
  // frames.
  void Login(std::function<void(bool)> done) override { done(true); }
  void Logout() override {}
};

// Drops the SocialManager singleton before and after each test, since whether a start is the first
// one is remembered there.
class SocialTest : public screens_test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    SocialManager::ResetInstance();
  }
  void TearDown() override {
    SocialManager::SetProvider(nullptr);
    ScreenFixture::TearDown();
    SocialManager::ResetInstance();
  }
  bool Logged(const std::string& line) const {
    // Compares whole lines, so the expected text must match the log exactly, prefix included.
    return std::find(infos.begin(), infos.end(), line) != infos.end();
  }
};

TEST_F(SocialTest, TheLoginSdkStartsOnceThenOnlyReportsActivations) {
  auto sdk = std::make_shared<FakeSocial>();
  SocialManager::SetProvider(sdk);
  std::vector<SocialType> ready;
  // Registered before the start, so the completion fired below finds its listener.
  SocialManager::Instance()->onInitComplete.push_back([&](SocialType t) { ready.push_back(t); });
  SocialManager::InitSocial();
  ASSERT_EQ(sdk->inits, 1);
  // The flag changes before the callback, so code that asks the SDK for its state during
  // completion sees it as initialized.
  sdk->initialized = true;
  sdk->complete();
  EXPECT_TRUE(Logged("FB Init completed"));
  EXPECT_EQ(ready, std::vector<SocialType>{SocialType::FACEBOOK});

  SocialManager::InitSocial();
  EXPECT_EQ(sdk->inits, 1) << "a second start only reports an activation";
  EXPECT_EQ(sdk->activations, 1);

  // The SDK's own overlay hides the game: its clock stops until it is shown again.
  sdk->hide(false);
  // The argument of hide tells whether the game is visible: false stops the clock, true starts it
  // again.
  EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
  sdk->hide(true);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(SocialManager::Instance()->facebook->isFirstInit);

  std::vector<std::string> tokens;
  SocialManager::Instance()->onLoginComplete.push_back(
      [&](SocialType, bool ok, const std::string& token) { tokens.push_back(ok ? token : "failed"); });
  SocialManager::Instance()->facebook->SocialLogin();
  EXPECT_EQ(tokens, std::vector<std::string>{"token-1"});
  // The other network can still be looked up and answers with an empty token rather than a missing
  // object.
  EXPECT_EQ(SocialManager::Instance()->GetSocialNetwork(SocialType::GOOGLE)->AccessToken(), "");
}

TEST_F(SocialTest, PauseAndResumeAreLoggedAndForwarded) {
  auto sdk = std::make_shared<FakeSocial>();
  SocialManager::SetProvider(sdk);
  // Creates the manager, so that the pause notices below have a receiver.
  SocialManager::Instance();
  AppPause::Notify(false);  // resumed before the SDK ever started or hid the game: nothing
  EXPECT_TRUE(Logged("SocialManager: pauseStatus=False"));
  EXPECT_EQ(sdk->inits, 0);
  EXPECT_EQ(sdk->activations, 0);

  SocialManager::InitSocial();
  sdk->hide(true);  // the SDK showed the game once, then lost its start
  // Later checks count from this value, so they do not depend on how many activations the start
  // itself caused.
  const int activations = sdk->activations;
  AppPause::Notify(true);
  EXPECT_TRUE(Logged("SocialManager: pauseStatus=True"));
  EXPECT_EQ(sdk->activations, activations) << "pausing does nothing";
  AppPause::Notify(false);
  EXPECT_EQ(sdk->inits, 2) << "not started: started again";
  sdk->initialized = true;
  sdk->complete();
  // Completing the restart brings an activation of its own, one more than before the pause.
  EXPECT_EQ(sdk->activations, activations + 1);
  AppPause::Notify(false);
  EXPECT_EQ(sdk->activations, activations + 2) << "started: an activation";
}

TEST_F(SocialTest, TheDesktopHasNoLoginServiceAndSaysSoOnce) {
  SocialManager::SetProvider(std::make_shared<UnavailableSocial>());
  SocialManager::InitSocial();
  // The second start is deliberate: it must not repeat the message.
  SocialManager::InitSocial();
  EXPECT_FALSE(SocialManager::IsLoginAvailable(SocialType::FACEBOOK));
  EXPECT_FALSE(SocialManager::IsLoginAvailable(SocialType::GOOGLE));
  int lines = 0;
  // The comparison adds 0 or 1 per line. The notice is looked for among the infos, as a missing
  // login service is not an error on the desktop.
  for (const auto& line : infos) lines += line.find("no login service") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(errors.empty());
}

// The game pointed at a server takes its settings (and so its packages) from that server too.
TEST(DesktopServicesTest, TheSettingsComeFromTheNamedServer) {
  // The web socket schemes map to their http counterparts, the host and port are kept, and path
  // and query give way to the settings path. A missing host or scheme gives an empty result
  // instead of a guess.
  const struct {
    const char* server;
    const char* settings;
  } cases[] = {
      {"http://127.0.0.1:4123/socket.io/", "http://127.0.0.1:4123/remote-config"},
      {"https://play.example.org/socket.io/", "https://play.example.org/remote-config"},
      {"ws://10.0.0.2:1998/socket.io/?EIO=4", "http://10.0.0.2:1998/remote-config"},
      {"wss://play.example.org:443", "https://play.example.org:443/remote-config"},
      {"http://", ""},
      {"127.0.0.1:1998", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopServices::SettingsUrlFor(c.server), c.settings) << c.server;
}

}  // namespace
