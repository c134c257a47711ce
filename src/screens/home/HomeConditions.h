#pragma once
#include "screens/home/HomeController.h"

// The answers the home screen's start checks and hints read from the other systems.
class HomeConditions {
 public:
  static HomeController::Checks Defaults();
  static bool DailyRewardDue();
  static bool MissionClaimable();
  static bool PiggyFull();
  static bool BoxWaitingTap();
  // The game server is connected.
  static bool ServerConnected();
};
