#pragma once
#include <string>

// Developer aid: opens one of the reward screens on the home screen as soon as it shows, so a
// screen can be tried without the way there ("shop", "missions", "piggy", "daily",
// "info", "settings", "rate", "name", "newmap", "reward", "chest").
class DevDialogs {
 public:
  static bool Known(const std::string& name);
  // Installs a watcher that lives across scenes and opens the screen once.
  static void OpenOnHome(const std::string& name);
  // Moves the wall clock by hours (timers, daily reward and missions see the moved time).
  static void ShiftClock(double hours);
};
