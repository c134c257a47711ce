/*
 * Holds a table with one action per start step and runs it from the first index to the last. The
 * table is filled with the built-in actions on first use; SetStep swaps single entries and
 * ResetSteps restores them all. Run goes by the numeric order of StartStep, not by the order of
 * the assignments in BuiltIn. A step that throws is logged and the following ones still run, so
 * one failing service does not stop the start.
 */
#include "screens/StartSequence.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "content/AssetBundleManager.h"
#include "core/AppUtils.h"
#include "data/AppConfig.h"
#include "data/CloudServiceManager.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/CupController.h"
#include "online/ConnectionManager.h"
#include "platform/Engine.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"
#include "services/DesktopServices.h"
#include "services/SocialManager.h"
#include "platform/debug/DebugOverlay.h"
#include "sound/GameSoundSet.h"
#include "sound/SoundManager.h"

namespace {
// Relies on COUNT being the last enumerator and on the values running from 0 without gaps, since
// they index the table.
constexpr int STEP_COUNT = static_cast<int>(StartStep::COUNT);

// The engine paces itself to its options' frame rate; there is no run-time switch, so the step
// only checks that it is the game's.
void CheckFrameRate() {
  Engine* engine = Engine::Instance();
  // Without an engine there is nothing to compare, so the expected rate is used and no error is
  // logged.
  int rate = engine ? engine->Options().targetFrameRate : StartSequence::TARGET_FRAME_RATE;
  if (rate != StartSequence::TARGET_FRAME_RATE)
    AppUtils::LogError("InitGame: the engine runs at " + std::to_string(rate) + " frames per second, not " +
                       std::to_string(StartSequence::TARGET_FRAME_RATE));
}

std::array<StartSequence::Action, STEP_COUNT> BuiltIn() {
  // The braces leave the entries empty, so a step without an assignment below is logged as not
  // available instead of being called.
  std::array<StartSequence::Action, STEP_COUNT> steps{};
  steps[static_cast<int>(StartStep::TARGET_FRAME_RATE)] = CheckFrameRate;
  steps[static_cast<int>(StartStep::SETTINGS)] = [] {
    AppConfig::InitAppConfig();
    RemoteConfig::Load();
  };
  // The sound set lives for the whole run, so the first scene builds it.
  steps[static_cast<int>(StartStep::SOUND)] = [] {
    GameSoundSet::Ensure();
    SoundManager::InitSound();
  };
  steps[static_cast<int>(StartStep::GAME_CONFIG)] = [] {
    // Installed ahead of GameConfig::Init so that the hooks are already in place when the
    // configuration loads.
    AssetBundleManager::InstallHooks();  // downloaded packages replace configuration and maps
    GameConfig::Init();
  };
  steps[static_cast<int>(StartStep::GAME_DATA)] = [] { GameData::Load(); };
  steps[static_cast<int>(StartStep::CUP)] = [] { CupController::Init(); };
  steps[static_cast<int>(StartStep::DEBUG_OVERLAY)] = [] { DebugOverlay::Init(); };
  steps[static_cast<int>(StartStep::ADS)] = [] {
    DesktopServices::Install();
    AdsManager::InitAds();
  };
  // The remote settings follow once the analytics platform reports ready.
  steps[static_cast<int>(StartStep::CLOUD_SERVICES)] = [] { CloudServiceManager::InitCloudServices(); };
  steps[static_cast<int>(StartStep::ATTRIBUTION)] = [] { AttributionManager::Init(); };
  steps[static_cast<int>(StartStep::CONNECTION)] = [] { ConnectionManager::InitConnection(); };
  steps[static_cast<int>(StartStep::SOCIAL)] = [] { SocialManager::InitSocial(); };
  return steps;
}

std::array<StartSequence::Action, STEP_COUNT>& Steps() {
  // Built on the first call, so SetStep can be used before Run and even during static
  // initialisation.
  static std::array<StartSequence::Action, STEP_COUNT> steps = BuiltIn();
  return steps;
}
}  // namespace

// The names serve the log only; nothing looks a step up by them.
const char* StartSequence::StepName(StartStep step) {
  switch (step) {
    case StartStep::TARGET_FRAME_RATE: return "Application.targetFrameRate";
    case StartStep::DEBUG_OVERLAY: return "DebugOverlay.Init";
    case StartStep::SETTINGS: return "AppConfig.InitAppConfig, RemoteConfig.Load";
    case StartStep::SOUND: return "SoundManager.InitSound";
    case StartStep::GAME_CONFIG: return "GameConfig.Init";
    case StartStep::GAME_DATA: return "GameData.Load";
    case StartStep::CUP: return "CupController.Init";
    case StartStep::ADS: return "AdsManager.InitAds";
    case StartStep::CLOUD_SERVICES: return "CloudServiceManager.InitCloudServices";
    case StartStep::ATTRIBUTION: return "AttributionManager.Init";
    case StartStep::CONNECTION: return "ConnectionManager.InitConnection";
    case StartStep::SOCIAL: return "SocialManager.InitSocial";
    case StartStep::COUNT: break;
  }
  return "?";
}

// Replaces one action; an empty one turns the step off. It has to come before Run reaches that
// step, and BaseScene runs the sequence once per process.
void StartSequence::SetStep(StartStep step, Action action) {
  int index = static_cast<int>(step);
  // COUNT itself is refused too, since it lies one past the last entry.
  if (index < 0 || index >= STEP_COUNT) return;
  Steps()[index] = std::move(action);
}

void StartSequence::ResetSteps() { Steps() = BuiltIn(); }

void StartSequence::Run() {
  for (int i = 0; i < STEP_COUNT; ++i) {
    std::string name = StepName(static_cast<StartStep>(i));
    // A reference into the live table: a step may replace a later one while the sequence runs, but
    // must not replace itself or call ResetSteps.
    const Action& action = Steps()[i];
    if (!action) {
      AppUtils::Log("InitGame: " + name + " not available");
      continue;
    }
    AppUtils::Log("InitGame: " + name);
    // The catch sits inside the loop, so later steps run even when one they build on has failed.
    // The second handler takes exceptions that do not derive from std::exception and carry no
    // message.
    try {
      action();
    } catch (const std::exception& e) {
      AppUtils::LogError("InitGame: " + name + " failed: " + e.what());
    } catch (...) {
      AppUtils::LogError("InitGame: " + name + " failed");
    }
  }
}
