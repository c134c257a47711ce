/*
 * Gives the in-process events their bus names as compile-time constants, so that event classes can
 * use them in their constexpr declarations. Listeners and raisers meet through these names.
 */
#pragma once

// Names of the in-process events, each equal to its own identifier.
class EventConst {
 public:
  // The bus looks names up by their text, not by pointer. Two constants with equal text would
  // share one listener table, so each text must stay unique.
  static constexpr const char* SERVER_CONNECTION_CHANGE_EVENT = "SERVER_CONNECTION_CHANGE_EVENT";
  static constexpr const char* UPDATE_DATA = "UPDATE_DATA";
  static constexpr const char* UPGRADE_CAR = "UPGRADE_CAR";
  static constexpr const char* CHANGE_CAR = "CHANGE_CAR";
  static constexpr const char* CHANGE_SKIN_CAR = "CHANGE_SKIN_CAR";
  static constexpr const char* CHANGE_CHARACTER = "CHANGE_CHARACTER";
  static constexpr const char* UNLOCK_MAP = "UNLOCK_MAP";
  static constexpr const char* UPDATE_REWARD = "UPDATE_REWARD";
  static constexpr const char* UPDATE_REMOTE_CONFIG = "UPDATE_REMOTE_CONFIG";
  static constexpr const char* LOAD_ASSET_BUNDLE_COMPLETE = "LOAD_ASSET_BUNDLE_COMPLETE";
  static constexpr const char* BOX_UNLOCK_EVENT = "BOX_UNLOCK_EVENT";
  static constexpr const char* HOME_CHANGE_TAB_EVENT = "HOME_CHANGE_TAB_EVENT";
  static constexpr const char* CHANGE_LEVEL_CUP_SELECTED = "CHANGE_LEVEL_CUP_SELECTED";
  static constexpr const char* SELECT_MAP_EVENT = "SELECT_MAP_EVENT";
};
