#pragma once
#include "screens/dialogs/DialogRecord.h"

// The leaderboards: cup, adventure or daily cup, world or own country. The
// numbers are the ranking request's: type 0 cup, 1 adventure, 2 daily cup; area 0 world, 1 country.
class IDialogRank : public DialogRecord<IDialogRank> {
 public:
  static constexpr int ACTION_CLOSE = 0;

  int currentType = 0;  // cup
  int currentArea = 0;  // the whole world

  explicit IDialogRank(Callback callback = nullptr);

  IDialogRank& SetType(int type);
  void ShowDialog() override;
};
