/*
 * Carries the map to announce and one result code each for skipping and for racing now.
 */
#pragma once
#include "core/Enums.h"
#include "screens/dialogs/DialogRecord.h"

// Announces a newly opened adventure map.
class IDialogNewMapUnlocked : public DialogRecord<IDialogNewMapUnlocked> {
 public:
  static constexpr int ACTION_SKIP = 0;
  static constexpr int ACTION_RACE_NOW = 1;

  MapId mapId = MapId::COUNTRY_SIDE;

  // The map must be named; the callback may be left out.
  explicit IDialogNewMapUnlocked(MapId mapId, Callback callback = nullptr);

  void ShowDialog() override;
};
