#pragma once
#include <string>

// What every server log fills in at construction: the player and the run context.
struct LogContext {
  std::string playerId;
  int mode = 0;
  int level = 0;

  static LogContext Now();
};
