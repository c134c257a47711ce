#pragma once
#include "core/Enums.h"
#include "screens/dialogs/DialogRecord.h"

// Unlocks an adventure map for gems.
class IDialogUnlockMap : public DialogRecord<IDialogUnlockMap> {
 public:
  MapId mapId = MapId::COUNTRY_SIDE;

  explicit IDialogUnlockMap(MapId mapId);

  void ShowDialog() override;
};
