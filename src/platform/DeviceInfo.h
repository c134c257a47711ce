#pragma once
#include <string>

// What the game can say about the machine it runs on.
class DeviceInfo {
 public:
  static constexpr const char* PACKAGE_ID = "com.dunehop.game";

  // "Linux 6.1.0-18-amd64" and so on.
  static std::string OperatingSystem();
  // "Desktop x86_64" and so on.
  static std::string DeviceModel();
  // The user's locale from the environment, "en_US"; empty when unset or "C"/"POSIX".
  static std::string Locale();
};
