#pragma once

// Build switches. Fixed at start; only the hidden test panel changes some of them at run time.
class Constant {
 public:
  // The home screen's hidden test button works.
  static bool ENABLE_VIEW_TEST;
  // AppUtils::Log/LogError and the connection's log lines reach the platform log.
  static bool SHOW_LOG;
  // No advert is loaded or shown; rewarded adverts count as watched at once.
  static bool FREE_ADS;
  // Analytics events are sent.
  static bool LOG_ANALYTICS;
  // Log messages are sent to the game server.
  static bool LOG_SERVER;
  // Remote settings are fetched.
  static bool LOAD_REMOTE_CONFIG;
  // The race and the garage hide parts of their interface (for recording footage).
  static bool HIDE_UI_GAME;
  // Configuration and maps come from downloaded content packages, not built-in resources.
  static bool USE_ASSET_BUNDLE;
  // Every cup level counts as unlocked.
  static bool UNLOCK_ALL_LEVEL;
  // The profile uses the fixed test player id.
  static bool USE_USER_TEST;

  // Platform code sent to the server with the player's info.
  static constexpr int PLATFORM = 1;

  // Back to the build values.
  static void Reset();
};
