/*
 * Carries the cause of a run's end, its coins, stars and distances to the result dialog.
 */
#pragma once
#include <cstdint>

#include "screens/dialogs/DialogRecord.h"

// The adventure run's result.
class IDialogGameOver : public DialogRecord<IDialogGameOver> {
 public:
  // There is no action 0.
  static constexpr int TYPE_DRIVER_DOWN = 0;
  // Types and actions are separate number ranges that overlap: 1 is out of fuel as a type but exit
  // as an action.
  static constexpr int TYPE_OUT_FUEL = 1;
  static constexpr int TYPE_FINISH_CUP = 2;
  static constexpr int ACTION_EXIT = 1;
  static constexpr int ACTION_RESTART = 2;

  int type = TYPE_DRIVER_DOWN;
  int64_t coinCollected = 0;
  int64_t coinBonus = 0;
  int64_t totalStar = 0;
  int distance = 0;      // metres
  int bestDistance = 0;  // metres

  IDialogGameOver(int type, int64_t coinCollected, int64_t coinBonus, int64_t totalStar, int distance, int bestDistance,
                  Callback callback = nullptr);

  void ShowDialog() override;
};
