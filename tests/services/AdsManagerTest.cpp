/*
 * Tests when adverts may be shown and what their requests report back, first with a fake SDK and
 * then with the desktop overlay as the provider. A request passes the schedule's rules, goes to
 * the SDK manager and its provider, and comes back as one success or fail callback plus a log
 * entry. Time has two sources: frames move the engine's clock, and Advance moves only the wall
 * clock, which lets a test stop a single millisecond short of a limit. The managers, settings and
 * profile are static, so the fixture sets them up before each test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../screens/ScreenTestSupport.h"
#include "FakeAdProvider.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/LevelData.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "platform/GameObject.h"
#include "platform/services/AdOverlayProvider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdOverlayCard.h"
#include "services/AdSdkManager.h"
#include "services/AdsManager.h"
#include "core/Events.h"
#include "data/GameConfig.h"
#include "vehicle/CarTemplateData.h"

namespace {

// Searches depth first, so a match deep under the first child wins over a direct match further
// along. The root itself is not compared, a destroyed child is not returned, and null means
// nothing was found.
GameObject* FindNamed(GameObject* root, const std::string& name) {
  for (const auto& child : root->children()) {
    if (child->name == name && !child->IsDestroyed()) return child.get();
    if (GameObject* found = FindNamed(child.get(), name)) return found;
  }
  return nullptr;
}

constexpr int64_t NOW_MS = 1767225600000LL;  // 2026-01-01 00:00 UTC
constexpr int64_t MINUTE_MS = 60000;
// Lives outside the fixture and so outlasts a test; SetUp puts it back to 0. The clock source
// reads it on each call, so Advance takes effect at once, without a frame.
int64_t offsetMs = 0;  // moves the test's wall clock on
void Advance(int64_t ms) { offsetMs += ms; }

// A headless engine, a pinned wall clock, a profile made an hour ago at cup level 10, and the
// remote settings at their built-in values.
class AdsManagerTest : public screens_test::ScreenFixture {
 protected:
  // The profile's age is counted from the pinned clock. An hour of age and level 10 pass the
  // interstitial rules, so a test only has to change the value it is about.
  void SetUp() override {
    ScreenFixture::SetUp();
    Constant::Reset();
    RemoteConfig::Load();
    // The wall clock runs with the headless frames, from a fixed day.
    WallClock::SetSource([] { return NOW_MS + offsetMs + static_cast<int64_t>(Time::unscaledTime * 1000.0); });
    offsetMs = 0;
    GameData::DATA = std::make_shared<GameData>();
    GameData::DATA->created = NOW_MS - 60 * MINUTE_MS;
    LevelData::DATA = std::make_shared<LevelData>();
    LevelData::DATA->lastLevelUnlock = 10;
    services_test::FakeAds::Uninstall();
    // The address of rewardEvents serves as the listener's key, and TearDown removes it by the
    // same address. The handler holds this, so it must be gone before the fixture is destroyed.
    EventManager::AddEvent(EventConst::UPDATE_REWARD, &rewardEvents,
                           [this](const BaseEvent& e) { rewardEvents.push_back(static_cast<const UpdateRewardEvent&>(e).type); });
  }
  // Statics are put back even where a test changed them halfway, such as FREE_ADS or the remote
  // settings, because later tests read the same ones.
  void TearDown() override {
    EventManager::RemoveEvent(EventConst::UPDATE_REWARD, &rewardEvents);
    services_test::FakeAds::Uninstall();
    ads.reset();
    ScreenFixture::TearDown();
    GameData::DATA.reset();
    LevelData::DATA.reset();
    WallClock::Reset();
    Constant::Reset();
    RemoteConfig::Load();
  }
  // The fake SDK with the real schedule (the built-in rules).
  services_test::FakeAds& Fake() {
    // On a repeated call the new fake is built before the old one is destroyed, since the
    // assignment comes last. Tests that loop over cases therefore call Uninstall at the end of
    // each pass.
    ads = std::make_unique<services_test::FakeAds>(false);
    return *ads;
  }
  // The desktop overlay as the SDK, without a picture; ticked by the engine's frames.
  std::shared_ptr<AdOverlayProvider> Overlay(AdOverlaySettings settings = {},
                                             AdOverlayProvider::ViewFactory view = nullptr) {
    // The managers are reset before the new provider goes in, and the log sink is set before
    // InitAds so that no entry is missed. The wait covers start-up and one load with 0.1 seconds
    // to spare, so the first adverts can be loaded on return.
    auto overlay = std::make_shared<AdOverlayProvider>(settings, std::move(view));
    AdsManager::Reset();
    AdSdkManager::ResetInstance();
    AdSdkManager::SetProvider(overlay);
    AdsManager::SetLogSink([this](const AdsLogEntry& e) { log.push_back(e); });
    AdsManager::InitAds();
    Seconds(settings.initSeconds + settings.loadSeconds + 0.1f);
    return overlay;
  }
  // A rewarded request whose outcome is noted as "success" or "fail".
  void Rewarded(const std::string& where) {
    // Both callbacks write to the same list, so a test can see from its length whether a request
    // answered once, twice or not yet.
    AdsManager::ShowRewarded([this] { outcomes.push_back("success"); }, [this] { outcomes.push_back("fail"); }, where);
  }

  std::unique_ptr<services_test::FakeAds> ads;
  // Filled only by the sink that Overlay sets; tests on the fake SDK read the fake's own log
  // instead.
  std::vector<AdsLogEntry> log;
  std::vector<std::string> outcomes;
  std::vector<int> rewardEvents;
};

TEST_F(AdsManagerTest, TheInterstitialRulesGateInTheirOrder) {
  // Each refused row breaks a single rule and keeps the others satisfied, so a refusal points to
  // that rule. The rows on either side of a limit fix it as inclusive: level 5 of 5 passes, 4 does
  // not.
  const struct {
    const char* name;
    bool freeAds;
    bool enabled;
    int lastLevelUnlock;
    int64_t ageMs;  // since the profile's creation
    bool logged;
  } cases[] = {
      {"every rule passes", false, true, 10, 60 * MINUTE_MS, true},
      {"level 4 of 5", false, true, 4, 60 * MINUTE_MS, false},
      {"level 5 of 5", false, true, 5, 60 * MINUTE_MS, true},
      {"within ten minutes of the first start", false, true, 10, 10 * MINUTE_MS - 1, false},
      {"exactly ten minutes", false, true, 10, 10 * MINUTE_MS, true},
      {"switched off remotely", false, false, 10, 60 * MINUTE_MS, false},
      {"free adverts", true, true, 10, 60 * MINUTE_MS, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services_test::FakeAds& fake = Fake();
    Constant::FREE_ADS = c.freeAds;
    RemoteConfig::CONFIG->enableIntersitital = c.enabled;
    LevelData::DATA->lastLevelUnlock = c.lastLevelUnlock;
    // No frame runs between this line and the request, so the clock stands still and the age is
    // exact: 599,999 ms is refused and 600,000 ms is let through.
    GameData::DATA->created = WallClock::NowMs() - c.ageMs;
    AdsManager::ShowInterstitial("DialogFinishCup_btnExit");
    EXPECT_EQ(fake.interstitials, c.logged ? std::vector<std::string>{"DialogFinishCup_btnExit"} : std::vector<std::string>{});
    EXPECT_EQ(fake.provider->shows, c.logged ? 1 : 0);
    Frames(1);
    services_test::FakeAds::Uninstall();
    // The row's changes to the free adverts switch and the remote settings are undone here, or
    // they would carry over into the next row.
    Constant::Reset();
    RemoteConfig::Load();
  }
}

TEST_F(AdsManagerTest, CooldownsFollowTheLastInterstitialAndTheLastRewardedAdvert) {
  services_test::FakeAds& fake = Fake();
  AdsManager::ShowInterstitial("A");
  ASSERT_EQ(fake.provider->shows, 1);
  // One millisecond short of the cooldown. B is refused without starting the wait again, which is
  // why C passes just one millisecond later, counted from A.
  Advance(RemoteConfig::CONFIG->timeBetweenShowInterstitial - 1);
  AdsManager::ShowInterstitial("B");
  EXPECT_EQ(fake.interstitials, std::vector<std::string>{"A"}) << "inside the cooldown: neither shown nor logged";
  Advance(1);
  AdsManager::ShowInterstitial("C");
  EXPECT_EQ(fake.interstitials, (std::vector<std::string>{"A", "C"}));

  Advance(10 * MINUTE_MS);
  Rewarded("R");
  Frames(1);  // the result, and the clock stands still until the next frame
  ASSERT_EQ(outcomes, std::vector<std::string>{"success"});
  // The wait after a rewarded advert has its own setting and is counted from the result, so D is
  // tried one millisecond before its end and E exactly at it.
  Advance(RemoteConfig::CONFIG->timeBetweenShowInterstitialAfterRewarded - 1);
  AdsManager::ShowInterstitial("D");
  EXPECT_EQ(fake.interstitials, (std::vector<std::string>{"A", "C"})) << "blocked after a rewarded advert";
  Advance(1);
  AdsManager::ShowInterstitial("E");
  EXPECT_EQ(fake.interstitials, (std::vector<std::string>{"A", "C", "E"}));
}

TEST_F(AdsManagerTest, AnInterstitialAskedForWithNothingLoadedIsLoggedButShowsNothing) {
  services_test::FakeAds& fake = Fake();
  // With this switched off the interstitial has nothing to show either, so the request passes the
  // rules and is logged but never reaches a show.
  fake.SetRewardedReady(false);
  AdsManager::ShowInterstitial("DialogGameOver_btnRestart");
  EXPECT_EQ(fake.interstitials, std::vector<std::string>{"DialogGameOver_btnRestart"});
  EXPECT_EQ(fake.provider->shows, 0);
  AdsManager::ShowInterstitial("DialogGameOver_btnRestart");
  EXPECT_EQ(fake.interstitials.size(), 2u) << "no cooldown starts when nothing was shown";
}

TEST_F(AdsManagerTest, RewardedRequestsFallBackToTheInterstitialOnlyWhenAllowed) {
  const struct {
    const char* name;
    bool interInRewarded;
    bool rewardedFill;
    bool interFill;
    const char* outcome;
    bool isInterInRewarded;
  } cases[] = {
      {"rewarded loaded", true, true, true, "success", false},
      {"only an interstitial", true, false, true, "success", true},
      {"nothing loaded", true, false, false, "fail", true},
      {"no stand-in allowed", false, false, true, "fail", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services_test::FakeAds& fake = Fake();
    RemoteConfig::CONFIG->enableShowInterInRewarded = c.interInRewarded;
    fake.provider->rewardedFill = c.rewardedFill;
    fake.provider->interstitialFill = c.interFill;
    // The fill flags come first, then the old rewarded advert is dropped and both kinds are loaded
    // again, so that what is loaded follows this row and not the fake's start.
    AdSdkManager::Instance()->rewardedAd.reset();
    AdSdkManager::Instance()->LoadInterstitial();
    AdSdkManager::Instance()->LoadVideoReward();
    // The check that decides on showing a button has to agree with what the request then does: it
    // is true exactly in the rows that end in "success".
    EXPECT_EQ(AdsManager::CheckCanShowVideoReward(), std::string(c.outcome) == "success");
    // The outcomes belong to the fixture and pile up over the rows, while the fake's log is new in
    // each pass.
    outcomes.clear();
    Rewarded("ViewGarage_BtnX2Coin");
    Frames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome}) << "exactly one callback";
    ASSERT_EQ(fake.log.size(), 1u);
    EXPECT_EQ(fake.log[0].type, AdsConst::ADS_EVENT_SHOW_REWARDED);
    EXPECT_EQ(fake.log[0].complete, std::string(c.outcome) == "success");
    EXPECT_EQ(fake.log[0].isInterInRewarded, c.isInterInRewarded);
    Frames(2);
    EXPECT_EQ(outcomes.size(), 1u) << "never a second callback";
    services_test::FakeAds::Uninstall();
    RemoteConfig::Load();
  }
}

TEST_F(AdsManagerTest, FreeAdvertsSucceedAtOnceWithoutAnSdk) {
  Constant::FREE_ADS = true;
  EXPECT_TRUE(AdsManager::CheckCanShowVideoReward());
  // No frame runs before the outcome is read, so the callback has to come from inside the call
  // itself.
  Rewarded("DialogRevive_btnRevive");
  EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
}

TEST_F(AdsManagerTest, WithoutAnSdkNoRewardedButtonShowsAndARequestFailsAtOnce) {
  EXPECT_FALSE(AdsManager::CheckCanShowVideoReward());
  // The failure also arrives inside the call. A caller waiting for one of its two callbacks is
  // thus not left hanging when there is no provider.
  Rewarded("Home_btnGemRewarded");
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
}

// ---------------------------------------------------------------- the desktop overlay as the SDK

TEST_F(AdsManagerTest, ARewardedOverlayClosedEarlyPaysNothingAndOneWatchedToTheEndPays) {
  AdOverlaySettings settings;
  // A short advert and a short cooldown, so that one test can go through an early close, a refused
  // reload and a full viewing.
  settings.rewardedSeconds = 2.0f;
  settings.cooldownSeconds = 0.5f;
  settings.firstSequence = 7;
  auto overlay = Overlay(settings);
  ASSERT_TRUE(AdSdkManager::Instance()->IsRewardedLoaded());
  // The loaded event was sent during the wait inside Overlay; it is caught because SetUp had
  // already added the listener.
  EXPECT_NE(std::find(rewardEvents.begin(), rewardEvents.end(), UpdateRewardEvent::TYPE_LOADED), rewardEvents.end());

  Rewarded("DialogRevive_btnRevive");
  EXPECT_TRUE(overlay->IsShowing());
  ASSERT_NE(overlay->Showing(), nullptr);
  EXPECT_EQ(overlay->Showing()->sequence, 7) << "the run's first advert starts where the settings say";
  // Half of the two seconds, so the reward is not yet earned when the close is asked for.
  Seconds(1.0f);
  ASSERT_TRUE(overlay->RequestClose()) << "a rewarded advert may always be closed";
  Seconds(0.1f);
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_FALSE(log[0].complete);
  EXPECT_FALSE(log[0].isInterInRewarded);

  // The reload asked for at the close fell into the cooldown; the next request starts another.
  Seconds(settings.loadSeconds + 0.1f);
  EXPECT_FALSE(AdSdkManager::Instance()->IsRewardedLoaded());
  EXPECT_EQ(rewardEvents.back(), UpdateRewardEvent::TYPE_LOAD_FAIL);
  // Together with the waits above, about 0.7 seconds plus the load time have passed since the
  // close, which is beyond the 0.5 second cooldown, so the next load is accepted.
  Seconds(0.5f);
  AdSdkManager::Instance()->LoadVideoReward();
  Seconds(settings.loadSeconds + 0.1f);
  ASSERT_TRUE(AdSdkManager::Instance()->IsRewardedLoaded());

  outcomes.clear();
  Rewarded("DialogRevive_btnRevive");
  // Just past the two seconds. Earning the reward does not close the advert: it stays up with
  // rewardEarned set until the close is requested.
  Seconds(2.1f);
  ASSERT_NE(overlay->Showing(), nullptr);
  // The number went from 7 to 8, so the load refused during the cooldown did not use one up.
  EXPECT_EQ(overlay->Showing()->sequence, 8) << "the next advert promotes the next thing";
  EXPECT_TRUE(overlay->Showing()->rewardEarned);
  EXPECT_TRUE(outcomes.empty()) << "the result waits for the close";
  overlay->RequestClose();
  Seconds(0.1f);
  EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
  EXPECT_TRUE(log.back().complete);
}

TEST_F(AdsManagerTest, AnOverlayInterstitialClosesOnlyAfterItsWaitAndStandsInForARewardedOne) {
  AdOverlaySettings settings;
  settings.interstitialCloseSeconds = 3.0f;
  auto overlay = Overlay(settings);
  AdSdkManager::Instance()->rewardedAd.reset();  // as if the rewarded load had failed
  ASSERT_TRUE(AdsManager::CheckCanShowVideoReward()) << "an interstitial can stand in";
  Rewarded("DialogDoubleCoin_x2Coin");
  ASSERT_NE(overlay->Showing(), nullptr);
  EXPECT_EQ(overlay->Showing()->format, AdFormat::INTERSTITIAL);
  // At 2.9 of 3 seconds the close is refused and the advert stays; 0.2 seconds later, at 3.1, the
  // same request is accepted.
  Seconds(2.9f);
  EXPECT_FALSE(overlay->RequestClose()) << "not before its wait";
  Seconds(0.2f);
  EXPECT_TRUE(overlay->RequestClose());
  Seconds(0.1f);
  EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
  ASSERT_EQ(log.size(), 1u);
  // The entry is still one for a rewarded request, marked as served by an interstitial, and
  // closing after the wait counts as complete.
  EXPECT_TRUE(log[0].isInterInRewarded);
  EXPECT_TRUE(log[0].complete);
}

TEST_F(AdsManagerTest, OverlayNotificationsComeLaterOnTheMainThreadNeverInsideTheCall) {
  // Works on the provider directly, without the managers, to follow the order of its
  // notifications. The listeners write to local variables by reference, so those have to outlive
  // the advert handle.
  auto overlay = std::make_shared<AdOverlayProvider>();
  std::vector<std::string> heard;
  bool ready = false;
  overlay->Initialize([&] { ready = true; });
  EXPECT_FALSE(ready);
  Seconds(overlay->Settings().initSeconds + 0.05f);
  EXPECT_TRUE(ready);
  auto ad = overlay->CreateAd(AdFormat::REWARDED, "unit");
  AdListener listener;
  listener.onLoaded = [&] { heard.push_back("loaded"); };
  listener.onOpening = [&] { heard.push_back("open"); };
  listener.onEarnedReward = [&] { heard.push_back("reward"); };
  listener.onClosed = [&] { heard.push_back("close"); };
  ad->SetListener(listener);
  ad->Load({});
  EXPECT_TRUE(heard.empty());
  Seconds(overlay->Settings().loadSeconds + 0.05f);
  ad->Show();
  // Show has returned, yet "open" is not in the list: it needs a frame, just as "close" does after
  // RequestClose further down.
  EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
  Seconds(overlay->Settings().rewardedSeconds + 0.05f);
  overlay->RequestClose();
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "open", "reward"}));
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "open", "reward", "close"}));

  // A handle dropped while its advert shows closes it, and its notifications go nowhere.
  ad->Load({});
  Seconds(overlay->Settings().cooldownSeconds + overlay->Settings().loadSeconds + 0.1f);
  // The load before this one falls into the cooldown that began with the close. The wait outlasts
  // the cooldown, so this second load can go through and give the handle something to show.
  ad->Load({});
  Seconds(overlay->Settings().loadSeconds + 0.1f);
  ad->Show();
  ASSERT_TRUE(overlay->IsShowing());
  // Giving up the only handle has to take the advert off the screen at once, before any frame
  // runs.
  ad.reset();
  EXPECT_FALSE(overlay->IsShowing());
  Frames(2);
}

// The card shows a landscape for a map and an icon over one for a mode; a map's missing picture
// must not be drawn as a white square.
TEST_F(AdsManagerTest, TheAdvertCardShowsAPictureOnlyWhenItsPromotionHasOne) {
  // The sequence number picks the promotion: 0 a car, 1 a map, 2 a mode. Picture and car are never
  // both expected, and the map row expects neither.
  const struct {
    int sequence;
    const char* titleStart;
    bool picture, car;
  } cases[] = {{0, "Drive the ", false, true}, {1, "Explore ", false, false}, {2, "Play ", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sequence);
    AdOverlaySettings settings;
    settings.firstSequence = c.sequence;
    auto overlay = Overlay(settings, AdOverlayCard::Factory());
    Rewarded("Home_btnGemRewarded");
    Seconds(0.1f);
    GameObject* card = AdOverlayCard::Find();
    ASSERT_NE(card, nullptr);
    GameObject* art = FindNamed(card, "Art");
    GameObject* title = FindNamed(card, "Title");
    ASSERT_TRUE(art && title);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the title begins with the given words.
    EXPECT_EQ(title->GetComponent<Text>()->text.rfind(c.titleStart, 0), 0u) << title->GetComponent<Text>()->text;
    // The picture object exists for each promotion and is merely hidden when there is nothing to
    // draw, so it is its active state that counts.
    EXPECT_EQ(art->activeInHierarchy(), c.picture);
    if (c.picture) {
      EXPECT_FALSE(art->GetComponent<Image>()->sprite.empty());
    }
    // A car is drawn whole: its body and each of its wheels, the wheels low on the body.
    GameObject* carArt = FindNamed(card, "CarArt");
    ASSERT_NE(carArt, nullptr);
    EXPECT_EQ(carArt->activeInHierarchy(), c.car);
    if (c.car) {
      // Sequence 0 promotes the first car in the configuration. Its art holds one body and one
      // image per wheel, so a car with two wheels has three children.
      const CarTemplateData data = CarTemplateData::Load(GameConfig::CONFIG->listCarConfig.front().id);
      ASSERT_EQ(carArt->childCount(), static_cast<int>(1 + data.wheels.size()));
      const Rect body = RectTransform::Of(carArt->GetChild(0))->GetScreenRect();
      // Child 0 is the body, so the wheels start at 1; the order matters because the body's box is
      // the measure for each wheel.
      for (int i = 1; i < carArt->childCount(); ++i) {
        EXPECT_EQ(carArt->GetChild(i)->GetComponent<Image>()->sprite, data.wheelSprite);
        const Rect wheel = RectTransform::Of(carArt->GetChild(i))->GetScreenRect();
        // Screen y grows downwards, so the larger middle is the lower one. A body at y 100 with
        // height 60 has its middle at 130, and a wheel at y 120 with height 30 passes with 135.
        EXPECT_GT(wheel.y + wheel.height / 2, body.y + body.height / 2) << "wheel " << i << " under the body's middle";
      }
    }
    // The advert is closed and given time to report before the provider is taken out, so that the
    // next pass starts with no advert on screen.
    overlay->RequestClose();
    Seconds(0.2f);
    AdSdkManager::SetProvider(nullptr);
  }
}

}  // namespace
