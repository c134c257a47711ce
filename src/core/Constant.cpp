/*
 * Defines the switches with their build values and restores them on request.
 */
#include "core/Constant.h"

bool Constant::ENABLE_VIEW_TEST = false;
bool Constant::SHOW_LOG = true;
bool Constant::FREE_ADS = false;
bool Constant::LOG_ANALYTICS = true;
bool Constant::LOG_SERVER = true;
bool Constant::LOAD_REMOTE_CONFIG = true;
bool Constant::HIDE_UI_GAME = false;
bool Constant::USE_ASSET_BUNDLE = true;
bool Constant::UNLOCK_ALL_LEVEL = false;
bool Constant::USE_USER_TEST = false;

// The values are written twice, so a changed default must be changed here too, or Reset would
// bring back the old one.
void Constant::Reset() {
  ENABLE_VIEW_TEST = false;
  SHOW_LOG = true;
  FREE_ADS = false;
  LOG_ANALYTICS = true;
  LOG_SERVER = true;
  LOAD_REMOTE_CONFIG = true;
  HIDE_UI_GAME = false;
  USE_ASSET_BUNDLE = true;
  UNLOCK_ALL_LEVEL = false;
  USE_USER_TEST = false;
}
