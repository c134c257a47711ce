#pragma once
#include <memory>

#include "platform/Json.h"

// The game server's logging switches, sent in its session reply and kept under "pref_app_config".
class AppConfig {
 public:
  static constexpr const char* PREF_APP_CONFIG = "pref_app_config";
  // The live switches; never null (both on until InitAppConfig).
  static std::shared_ptr<AppConfig> CONFIG;

  bool logPlayEvent = true;  // play-event log messages are sent
  bool logUIEvent = true;    // user-interface log messages are sent

  // Start-up: the stored switches, or both on (an unreadable text is kept aside and logged).
  static void InitAppConfig();
  // Stores the server's switches and makes them CONFIG.
  static void SaveNewConfig(const AppConfig& config);
};

JSON_FIELDS(AppConfig, logPlayEvent, logUIEvent)
