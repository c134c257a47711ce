#pragma once
#include <functional>

// The application's start, step by step, in this order. Services that are built later fill in
// their step from their own source (StartSequence::SetStep), so that the order stays here.
enum class StartStep : int {
  TARGET_FRAME_RATE = 0,  // 60 frames per second
  DEBUG_OVERLAY,          // the platform's debugging overlay
  SETTINGS,               // AppConfig.InitAppConfig, RemoteConfig.Load
  SOUND,                  // SoundManager.InitSound
  GAME_CONFIG,            // GameConfig.Init
  GAME_DATA,              // GameData.Load: the profile and every saved record
  CUP,                    // CupController.Init
  ADS,                    // AdsManager.InitAds
  CLOUD_SERVICES,         // CloudServiceManager.InitCloudServices: analytics, then remote settings
  ATTRIBUTION,            // AttributionManager.Init
  CONNECTION,             // ConnectionManager.InitConnection
  SOCIAL,                 // SocialManager.InitSocial
  COUNT
};

// Runs the start steps. Each step logs "InitGame: <step>" as it runs, or that it is not
// available when nothing fills it; a step that throws is logged and the start goes on.
class StartSequence {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;  // frames per second

  using Action = std::function<void()>;

  static void Run();
  // Installs the step's action (an empty one leaves the step out).
  static void SetStep(StartStep step, Action action);
  // The built-in actions again (tests).
  static void ResetSteps();
  // "SoundManager.InitSound" and so on.
  static const char* StepName(StartStep step);
};
