#pragma once
#include "core/BaseEvent.h"
#include "core/EventConst.h"

// The in-process events. Each declares its name once (ATTRIBUTE); the raiser fills the fields
// through the constructor.

// Coins, gems or boosters changed.
class UpdateDataEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::UPDATE_DATA, true};
  UpdateDataEvent() : BaseEvent(ATTRIBUTE) {}
};

// The selected car changed, or a car was bought.
class ChangeCarEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::CHANGE_CAR, true};
  explicit ChangeCarEvent(int carId_ = -1) : BaseEvent(ATTRIBUTE), carId(carId_) {}
  int carId = -1;
};

// A car's upgrade level or its selected upgrade changed.
class UpgradeCarEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::UPGRADE_CAR, true};
  explicit UpgradeCarEvent(int carId_ = -1) : BaseEvent(ATTRIBUTE), carId(carId_) {}
  int carId = -1;
};

// A car's selected paint skin changed.
class ChangeSkinCarEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::CHANGE_SKIN_CAR, true};
  explicit ChangeSkinCarEvent(int carId_ = -1, int skinId_ = 0)
      : BaseEvent(ATTRIBUTE), carId(carId_), skinId(skinId_) {}
  int carId = -1;
  int skinId = 0;
};

// The selected driver changed.
class ChangeCharacterEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::CHANGE_CHARACTER, true};
  explicit ChangeCharacterEvent(int characterId_ = -1) : BaseEvent(ATTRIBUTE), characterId(characterId_) {}
  int characterId = -1;
};

// An adventure map was unlocked.
class UnlockMapEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::UNLOCK_MAP, true};
  explicit UnlockMapEvent(int mapId_ = -1) : BaseEvent(ATTRIBUTE), mapId(mapId_) {}
  int mapId = -1;
};

// The selected adventure map changed.
class SelectMapEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::SELECT_MAP_EVENT, true};
  SelectMapEvent() : BaseEvent(ATTRIBUTE) {}
};

// Another cup level was picked on the cup road.
class ChangeLevelCupSelected : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::CHANGE_LEVEL_CUP_SELECTED, true};
  ChangeLevelCupSelected() : BaseEvent(ATTRIBUTE) {}
};

// The home screen switched tabs.
class HomeChangeTabEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::HOME_CHANGE_TAB_EVENT, true};
  explicit HomeChangeTabEvent(int tapId_ = -1) : BaseEvent(ATTRIBUTE), tapId(tapId_) {}
  int tapId = -1;
};

// A box became openable; boxType is a BoxType number.
class BoxUnlockEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::BOX_UNLOCK_EVENT, true};
  explicit BoxUnlockEvent(int boxType_ = 0) : BaseEvent(ATTRIBUTE), boxType(boxType_) {}
  int boxType = 0;
};

// The game-server connection went up or down; read the connection's state for which.
class ServerConnectionChangeEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::SERVER_CONNECTION_CHANGE_EVENT, true};
  ServerConnectionChangeEvent() : BaseEvent(ATTRIBUTE) {}
};

// Every content package arrived and the configuration was reloaded from them.
class LoadAssetBundleCompleteEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::LOAD_ASSET_BUNDLE_COMPLETE, true};
  LoadAssetBundleCompleteEvent() : BaseEvent(ATTRIBUTE) {}
};

// The advert wrapper's load state changed: rewarded buttons show or hide on it.
class UpdateRewardEvent : public BaseEvent {
 public:
  static constexpr int TYPE_LOADED = 0;     // a rewarded advert (or an interstitial in its place) loaded
  static constexpr int TYPE_SHOW = 1;       // a rewarded advert starts
  static constexpr int TYPE_LOADING = 2;    // a rewarded load was requested
  static constexpr int TYPE_LOAD_FAIL = 3;  // a rewarded load failed
  static constexpr EventAttribute ATTRIBUTE{EventConst::UPDATE_REWARD, true};
  explicit UpdateRewardEvent(int type_ = TYPE_LOADED) : BaseEvent(ATTRIBUTE), type(type_) {}
  int type = TYPE_LOADED;
};

// The remote settings changed.
class UpdateRemoteConfigEvent : public BaseEvent {
 public:
  static constexpr EventAttribute ATTRIBUTE{EventConst::UPDATE_REMOTE_CONFIG, true};
  UpdateRemoteConfigEvent() : BaseEvent(ATTRIBUTE) {}
};
