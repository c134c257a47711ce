#pragma once

// The prompt asking the player to rate the game, after a cup race.
class RatePrompt {
 public:
  // Whether to ask now: the remote switch on, a cup race, past the remote minimum level, never
  // rated, and the remote waiting time since the last ask. A yes starts the next waiting time.
  static bool NeedShow();
  static bool IsRated();
  // Stores that the player rated, with the stars.
  static void Rate(int star);
};
