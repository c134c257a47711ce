#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the profile and the progress records tell the rest of the game: bus events, the upgrade
// sound and the server copies (player info and the coin log). Events go to the event bus; every
// signal also reaches one listener, through which the sound manager and the connection attach
// (until they do, those signals are dropped) and tests watch.
struct GameDataSignal {
  enum Kind {
    UPDATE_DATA,         // UpdateDataEvent
    CHANGE_CAR,          // ChangeCarEvent(id)
    UPGRADE_CAR,         // UpgradeCarEvent(id)
    CHANGE_SKIN_CAR,     // ChangeSkinCarEvent(id, skinId)
    CHANGE_CHARACTER,    // ChangeCharacterEvent(id)
    BOX_UNLOCK,          // BoxUnlockEvent(id = box type)
    SOUND_UPGRADE_CAR,   // the UPGRADE_CAR sound
    SERVER_UPDATE_INFO,  // CSUpdateInfo with the live profile
    SERVER_LOG_COIN,     // CSLogCoin(coinType, value, where, detail)
  };
  static constexpr int TYPE_COIN = 0;
  static constexpr int TYPE_GEM = 1;

  Kind kind = UPDATE_DATA;
  int id = -1;
  int skinId = -1;
  int coinType = TYPE_COIN;
  int64_t value = 0;  // signed change asked for
  std::string where;
  std::optional<std::string> detail;
};

class GameDataLinks {
 public:
  using Listener = std::function<void(const GameDataSignal&)>;
  // One listener receives every signal; null drops the ones the bus does not carry. Returns the
  // previous one.
  static Listener SetListener(Listener listener);
  // The server connection's own listener for the two server signals (SERVER_UPDATE_INFO,
  // SERVER_LOG_COIN), beside the one above. Returns the previous one.
  static Listener SetServerListener(Listener listener);

  static void PushUpdateData();
  static void PushChangeCar(int carId);
  static void PushUpgradeCar(int carId);
  static void PushChangeSkinCar(int carId, int skinId);
  static void PushChangeCharacter(int characterId);
  static void PushBoxUnlock(int boxType);
  static void PlayUpgradeSound();
  static void SendUpdateInfo();
  static void SendLogCoin(int coinType, int64_t value, const std::string& where,
                          const std::optional<std::string>& detail);

 private:
  static void Emit(const GameDataSignal& signal);
};
