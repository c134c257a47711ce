/*
 * Carries a cup round's outcome and both rankings to the result dialog, along with the codes for
 * the player's choice.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "screens/dialogs/DialogRecord.h"

// A forward declaration is enough for the shared pointers; code that reads the entries needs the
// full class.
class PlayerCup;

// The cup round's result with the round and level rankings.
class IDialogFinishRound : public DialogRecord<IDialogFinishRound> {
 public:
  static constexpr int ACTION_NEXT_LEVEL = 0;
  static constexpr int ACTION_EXIT = 1;
  static constexpr int ACTION_RESTART = 2;

  int level = 0;
  int round = 0;
  bool isPassLevel = false;
  bool isMyDead = false;
  std::vector<std::shared_ptr<PlayerCup>> listRankRound;  // best first
  std::vector<std::shared_ptr<PlayerCup>> listRankLevel;
  int64_t coinCollected = 0;

  // The two lists share a type, as do the two flags, so swapped arguments still compile.
  IDialogFinishRound(int level, int round, std::vector<std::shared_ptr<PlayerCup>> listRankRound,
                     std::vector<std::shared_ptr<PlayerCup>> listRankLevel, bool isPassLevel, bool isMyDead,
                     int64_t coinCollected, Callback callback = nullptr);

  void ShowDialog() override;
};
