#pragma once
#include <string>

// Installs this machine's service providers where none is installed yet: the advert overlay, the
// local analytics and attribution journals (posting to the game server), and the social layer
// that reports its login services unavailable. Runs once, at the start of the advert step.
class DesktopServices {
 public:
  static void Install();
  // The remote-settings address of the game server whose socket address is given
  // ("http://host:port/socket.io/" -> "http://host:port/remote-config"); empty when it has no host.
  static std::string SettingsUrlFor(const std::string& serverUrl);
};
