#pragma once
// Small helpers shared by the race controller's files: the HUD references may be absent
// (tests build the controller bare), so every write goes through a null check.
#include <cstdint>
#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "modes/LevelAdventureData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace GameControllerKit {
inline void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
inline void SetActive(Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
inline void SetText(Text* t, const std::string& value) {
  if (t) t->text = value;
}
inline std::string Metres(float distance) {
  return AppUtils::FormatNumber(static_cast<int64_t>(static_cast<int>(distance))) + "m";
}
inline bool IsCupMode(GameMode m) { return m == GameMode::CUP || m == GameMode::DAILY_CUP; }

// The double-coin offer of an adventure shows the picture of the selected map.
inline MapId AdventureMapIcon() {
  return static_cast<MapId>(LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : 0);
}
}  // namespace GameControllerKit
