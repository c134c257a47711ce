#pragma once
#include "core/Enums.h"
#include "screens/dialogs/DialogRecord.h"

// Offers doubled coins for the next race in return for a rewarded advert.
class IDialogDoubleCoin : public DialogRecord<IDialogDoubleCoin> {
 public:
  static constexpr int ACTION_SKIP = 0;
  static constexpr int ACTION_DOUBLE = 1;
  static constexpr int ACTION_REWADED_FAIL = 2;
  static constexpr int ACTION_CANCEL = 3;

  MapId mapIconId = MapId::COUNTRY_SIDE;  // picture of the map style
  int level = 0;
  bool alwayClose = false;  // close even when the advert was not watched

  explicit IDialogDoubleCoin(MapId mapIconId, Callback callback = nullptr);
  // Cup levels come in tens per map style: level 1..10 shows style 0, 11..20 style 1.
  explicit IDialogDoubleCoin(int level, Callback callback = nullptr);

  IDialogDoubleCoin& SetAlwayClose();
  void ShowDialog() override;
};
