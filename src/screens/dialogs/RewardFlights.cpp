/*
 * Matches each claimed tile to the home counter of its kind and starts a burst from the tile's
 * icon to that counter. Without a home screen nothing flies and the result is 0.
 */
#include "screens/dialogs/RewardFlights.h"

#include "platform/GameObject.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/home/HomeController.h"
#include "screens/widgets/CounterFlight.h"
#include "screens/widgets/ItemGetReward.h"

namespace {
Text* CounterFor(const HomeController& home, int type) {
  switch (type) {
    case IDialogGetReward::TYPE_COIN: return home.textCoin;
    case IDialogGetReward::TYPE_GEM: return home.textDiamond;
    case IDialogGetReward::TYPE_BOOSTER_SPEED: return home.textBoosterSpeed;
    case IDialogGetReward::TYPE_BOOSTER_JUMP: return home.textBoosterJump;
    case IDialogGetReward::TYPE_BOOSTER_FUEL: return home.textBoosterFuel;
    default: return nullptr;
  }
}
}  // namespace

int RewardFlights::ToHomeCounters(const std::vector<ItemGetReward*>& tiles) {
  const HomeController* home = HomeController::INSTANCE;
  if (home == nullptr) return 0;
  int launched = 0;
  for (const ItemGetReward* tile : tiles) {
    // The type also indexes the tile's pictures, so it is range-checked before use: with five
    // pictures, types 0 to 4 pass and 5 is skipped.
    if (tile == nullptr || tile->type < 0 || tile->type >= static_cast<int>(tile->items.size())) continue;
    Text* counter = CounterFor(*home, tile->type);
    const GameObject* icon = tile->items[static_cast<size_t>(tile->type)];
    if (counter == nullptr || icon == nullptr) continue;
    // The flight starts at the icon's own position, not the tile's.
    const Vector3 from = icon->transform().GetPosition();
    launched += CounterFlight::Burst(counter, {from.x, from.y});
  }
  return launched;
}
