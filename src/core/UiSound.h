#pragma once
#include <functional>

// Interface sounds (button presses, dialogs opening) by their ESound number. The sound manager
// installs the player when it starts; until then, and for NON, nothing plays.
class UiSound {
 public:
  // ESound numbers the interface uses.
  static constexpr int NON = 0;
  static constexpr int CLICK = 1;
  static constexpr int SHOW_DIALOG = 6;

  using Player = std::function<void(int sound)>;
  // Replaces the player; an empty one silences the interface.
  static void SetPlayer(Player player);
  // Plays the sound once; NON plays nothing.
  static void Play(int sound);
};
