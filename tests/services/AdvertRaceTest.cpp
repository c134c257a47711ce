// The advert overlay in a headless cup race: the revive offer watched to its end, and the
// analytics lines the race leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../race/RaceTestSupport.h"
#include "data/CloudServiceManager.h"
#include "platform/Json.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "platform/services/AdOverlayProvider.h"
#include "platform/services/LocalAnalytics.h"
#include "screens/dialogs/DialogRevive.h"
#include "services/AdOverlayCard.h"
#include "services/AdSdkManager.h"
#include "services/AttributionManager.h"
#include "vehicle/Autopilot.h"

namespace {

using race_test::FindDescendant;
using race_test::OpenDialog;
using race_test::Press;

// A cup race with AdOverlayProvider behind AdSdkManager, so adverts load, show and close on
// simulated frames. What they leave behind is read from two sides: the analytics journal on disk
// and the recorded attribution tokens.
class AdvertRaceTest : public race_test::RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    // The wall clock runs with the headless frames, so the advert results' small delay passes.
    WallClock::SetSource([] { return 1767225600000LL + static_cast<int64_t>(Time::unscaledTime * 1000.0); });
    settings.rewardedSeconds = 3.0f;
    // The provider is built from settings, so the shorter rewarded time has to be set before this
    // line.
    overlay = std::make_shared<AdOverlayProvider>(settings, AdOverlayCard::Factory());
    AdSdkManager::ResetInstance();
    AdSdkManager::SetProvider(overlay);
    attribution = services_test::RecordingAttribution::Install();
    EventJournalSettings journal;
    journal.folder = dir.File("analytics");
    journal.baseName = "analytics";
    analytics = std::make_shared<LocalAnalytics>(journal);
    CloudServiceManager::SetAnalyticsProvider(analytics);
    // Set by hand because InitCloudServices is not called here. Events are therefore written from
    // the start, and no login event heads the journal.
    CloudServiceManager::servicesInitialized = true;
    AdsManager::InitAds();
    // Initialisation and the first load both take simulated time; without this wait the revive
    // offer could come up before an advert is ready.
    Seconds(settings.initSeconds + settings.loadSeconds + 0.1f);
  }
  void TearDown() override {
    CloudServiceManager::servicesInitialized = false;
    CloudServiceManager::SetAnalyticsProvider(nullptr);
    // No FakeAds object was built, but its static Uninstall detaches the attribution and advert
    // providers and resets the managers, which is just what this fixture needs too.
    race_test::FakeAds::Uninstall();
    RaceTest::TearDown();
    WallClock::Reset();
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    std::ifstream in(analytics->Journal().FilePath());
    std::string line;
    while (std::getline(in, line)) {
      Json json;
      EXPECT_TRUE(ParseJson(line, json)) << line;
      EXPECT_TRUE(json.contains("time") && json.contains("session") && json["params"].is_object()) << line;
      // A line without a name adds an empty string, so the list keeps one entry per journal line
      // and a nameless event shows up in the comparison.
      names.push_back(json.value("name", ""));
    }
    return names;
  }
  // Presses the overlay card's close button; false when it is not shown.
  bool PressClose() {
    GameObject* card = AdOverlayCard::Find();
    GameObject* close = card ? FindDescendant(card, "BtnClose") : nullptr;
    // The button may exist while still hidden, so being found is not enough. The false result is
    // what lets a test show that an advert cannot be closed yet.
    if (!close || !close->activeInHierarchy()) return false;
    close->GetComponent<Button>()->Click();
    return true;
  }

  AdOverlaySettings settings;
  std::shared_ptr<AdOverlayProvider> overlay;
  std::shared_ptr<LocalAnalytics> analytics;
  std::shared_ptr<services_test::RecordingAttribution> attribution;
};

TEST_F(AdvertRaceTest, ALostCupRaceIsRevivedAtItsCheckpointByWatchingTheOverlayAdvert) {
  GameConfig::CONFIG->levelToShowDialogRevive = 1;
  // The offer has to stay open through the early close, the wait for a reload and the second
  // press.
  GameConfig::CONFIG->timeReviveCountDown = 8;
  Autopilot::enabled = true;
  GameController* c = StartCup();
  ASSERT_NE(c, nullptr) << Errors();
  ASSERT_TRUE(RunUntil([&] { return c->reviveAble; }, 60.0f)) << "no revive point passed, at " << c->maxDistance;
  // Taken before the car drives on for another half second, so the final position check compares
  // with the checkpoint and not with the place of death.
  const Vector3 checkpoint = c->reviveCarPos;
  Seconds(0.5f);
  c->CarDead(false);

  ASSERT_NE(OpenDialog<DialogRevive>(), nullptr);
  ASSERT_TRUE(Press<DialogRevive>("BtnReviveRewarded"));
  ASSERT_NE(AdOverlayCard::Find(), nullptr) << "the advert covers the race";
  EXPECT_TRUE(PressClose()) << "a rewarded advert can be left at any time";
  // The result of a closed advert is not handed over inside the click; the frames let it reach the
  // dialog.
  Frames(2);
  EXPECT_EQ(AdOverlayCard::Find(), nullptr);
  ASSERT_NE(OpenDialog<DialogRevive>(), nullptr) << "left early: no revive, the offer stays";
  EXPECT_EQ(c->state, GameState::GAMEOVER);

  // The reload asked for at the close came during the cooldown; the interstitial stands in.
  Seconds(settings.loadSeconds + 0.1f);
  // Availability must hold even though only an interstitial is loaded, as the button depends on
  // it.
  ASSERT_TRUE(AdsManager::CheckCanShowVideoReward());
  ASSERT_TRUE(Press<DialogRevive>("BtnReviveRewarded"));
  ASSERT_NE(AdOverlayCard::Find(), nullptr);
  EXPECT_FALSE(PressClose()) << "an interstitial cannot be closed at once";
  Seconds(settings.interstitialCloseSeconds + 0.1f);
  ASSERT_TRUE(PressClose());
  Frames(2);
  EXPECT_EQ(c->state, GameState::READY) << "revived";
  EXPECT_NEAR(Car::INSTANCE->carRigidBody->transform()->GetPosition().x, checkpoint.x, 0.05f);
  // The dialog may take up to a second to go after the car is already back.
  EXPECT_TRUE(RunUntil([] { return OpenDialog<DialogRevive>() == nullptr; }, 1.0f));

  const std::vector<std::string> names = EventNames();
  const std::vector<std::string> expected = {
      "ShowRewarded_DialogRevive_btnRevive", "TotalShowRewarded",          // left early
      "ShowRewarded_DialogRevive_btnRevive", "TotalShowRewarded",          // the stand-in
      "CompleteRewarded_DialogRevive_btnRevive", "TotalCompleteRewarded",  // revived
  };
  EXPECT_EQ(names, expected);
  EXPECT_EQ(attribution->Count(AttributionManager::tokenShowRewarded), 2);
  EXPECT_EQ(attribution->Count(AttributionManager::tokenCompleteRewarded), 1);
}

TEST_F(AdvertRaceTest, ARewardedAdvertWatchedToItsEndRevivesAndTheDeadSceneIgnoresALateResult) {
  GameConfig::CONFIG->levelToShowDialogRevive = 1;
  GameConfig::CONFIG->timeReviveCountDown = 8;
  Autopilot::enabled = true;
  GameController* c = StartCup();
  ASSERT_NE(c, nullptr) << Errors();
  ASSERT_TRUE(RunUntil([&] { return c->reviveAble; }, 60.0f));
  Seconds(0.5f);
  c->CarDead(false);
  ASSERT_TRUE(Press<DialogRevive>("BtnReviveRewarded"));
  Seconds(settings.rewardedSeconds + 0.1f);
  ASSERT_NE(overlay->Showing(), nullptr);
  // The reward is earned while the card is still up; the revive itself follows only after the
  // close.
  EXPECT_TRUE(overlay->Showing()->rewardEarned);
  ASSERT_TRUE(PressClose());
  Frames(2);
  EXPECT_EQ(c->state, GameState::READY);

  // Another death, another advert, and the race scene goes away while it shows: the result
  // reaches nobody and nothing breaks.
  ASSERT_TRUE(RunUntil([&] { return c->state == GameState::PLAYING; }, 7.0f));
  Seconds(0.5f);
  c->CarDead(false);
  ASSERT_NE(OpenDialog<DialogRevive>(), nullptr);
  // Waits out the cooldown before asking for a load, since a load asked for too early would not
  // bring a new advert.
  Seconds(settings.cooldownSeconds + settings.loadSeconds + 0.2f);
  AdSdkManager::Instance()->LoadVideoReward();
  Seconds(settings.loadSeconds + 0.1f);
  if (Press<DialogRevive>("BtnReviveRewarded")) {
    ASSERT_TRUE(overlay->IsShowing());
    SceneManager::LoadSceneNow("HOME");
    Frames(2);
    // The sum of both times is enough for either kind of advert, so the close button is there
    // whichever one was loaded.
    Seconds(settings.rewardedSeconds + settings.interstitialCloseSeconds + 0.2f);
    // The card outlives the scene change: it is still found and closed after HOME has replaced the
    // race.
    EXPECT_TRUE(PressClose());
    Frames(3);
    EXPECT_EQ(GameController::INSTANCE, nullptr);
    EXPECT_FALSE(overlay->IsShowing());
  } else {
    ADD_FAILURE() << "no rewarded button on the second offer";
  }
}

}  // namespace
