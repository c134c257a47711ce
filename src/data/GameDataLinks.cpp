/*
 * Turns each profile change into a GameDataSignal for the installed listener and then, for the
 * kinds the bus carries, into an event on EventManager. The two server signals go to a second
 * listener instead of the bus, and the upgrade sound reaches the first listener alone. Both
 * listeners start out empty, and a signal sent while one is empty skips it.
 */
#include "data/GameDataLinks.h"

#include <utility>

#include "core/EventManager.h"
#include "core/Events.h"

namespace {

// Being a function-local static, the listener is built on first use, so installing one during
// static initialisation does not depend on file order.
GameDataLinks::Listener& CurrentListener() {
  static GameDataLinks::Listener listener;
  return listener;
}

GameDataSignal Signal(GameDataSignal::Kind kind, int id = -1) {
  GameDataSignal signal;
  signal.kind = kind;
  signal.id = id;
  return signal;
}

GameDataLinks::Listener& ServerListener() {
  static GameDataLinks::Listener listener;
  return listener;
}

}  // namespace

// The old listener is handed back so that a temporary one can be swapped out again afterwards.
GameDataLinks::Listener GameDataLinks::SetServerListener(Listener listener) {
  return std::exchange(ServerListener(), std::move(listener));
}

GameDataLinks::Listener GameDataLinks::SetListener(Listener listener) {
  return std::exchange(CurrentListener(), std::move(listener));
}

void GameDataLinks::Emit(const GameDataSignal& signal) {
  // Calling an empty std::function throws std::bad_function_call, hence the test first.
  if (CurrentListener()) CurrentListener()(signal);
}

void GameDataLinks::PushUpdateData() {
  Emit(Signal(GameDataSignal::UPDATE_DATA));
  EventManager::PushEvent(UpdateDataEvent());
}

void GameDataLinks::PushChangeCar(int carId) {
  Emit(Signal(GameDataSignal::CHANGE_CAR, carId));
  EventManager::PushEvent(ChangeCarEvent(carId));
}

void GameDataLinks::PushUpgradeCar(int carId) {
  Emit(Signal(GameDataSignal::UPGRADE_CAR, carId));
  EventManager::PushEvent(UpgradeCarEvent(carId));
}

void GameDataLinks::PushChangeSkinCar(int carId, int skinId) {
  // Signal() fills in just kind and id, so skinId has to be set here or listeners would see -1.
  GameDataSignal signal = Signal(GameDataSignal::CHANGE_SKIN_CAR, carId);
  signal.skinId = skinId;
  Emit(signal);
  EventManager::PushEvent(ChangeSkinCarEvent(carId, skinId));
}

void GameDataLinks::PushChangeCharacter(int characterId) {
  Emit(Signal(GameDataSignal::CHANGE_CHARACTER, characterId));
  EventManager::PushEvent(ChangeCharacterEvent(characterId));
}

void GameDataLinks::PushBoxUnlock(int boxType) {
  Emit(Signal(GameDataSignal::BOX_UNLOCK, boxType));
  EventManager::PushEvent(BoxUnlockEvent(boxType));
}

void GameDataLinks::PlayUpgradeSound() { Emit(Signal(GameDataSignal::SOUND_UPGRADE_CAR)); }

void GameDataLinks::SendUpdateInfo() {
  const GameDataSignal signal = Signal(GameDataSignal::SERVER_UPDATE_INFO);
  Emit(signal);
  // Both listeners get the same signal, so a handler installed in both places runs twice per call.
  if (ServerListener()) ServerListener()(signal);
}

void GameDataLinks::SendLogCoin(int coinType, int64_t value, const std::string& where,
                                const std::optional<std::string>& detail) {
  GameDataSignal signal = Signal(GameDataSignal::SERVER_LOG_COIN);
  signal.coinType = coinType;
  signal.value = value;
  signal.where = where;
  signal.detail = detail;
  Emit(signal);
  if (ServerListener()) ServerListener()(signal);
}
