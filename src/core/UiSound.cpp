/*
 * Holds the one installed sound callback in a function-local static, so it is constructed before
 * the first caller reaches it.
 */
#include "core/UiSound.h"

#include <utility>

namespace {
UiSound::Player& CurrentPlayer() {
  static UiSound::Player player;
  return player;
}
}  // namespace

void UiSound::SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

void UiSound::Play(int sound) {
  if (sound == NON) return;
  if (const Player& player = CurrentPlayer()) player(sound);
}
