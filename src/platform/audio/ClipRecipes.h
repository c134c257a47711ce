#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/SoundRecipe.h"

// The game's effects as recipes: a cheerful cartoon set. Names of the sounds the sound manager plays
// are its own sound names; the rest are named for what they are.
class ClipRecipes {
 public:
  // Interface and menus.
  static constexpr const char* CLICK = "CLICK";
  static constexpr const char* SHOW_DIALOG = "SHOW_DIALOG";
  static constexpr const char* GET_REWARD = "GET_REWARD";
  static constexpr const char* UPGRADE_CAR = "UPGRADE_CAR";
  static constexpr const char* BOX_CLICK = "BOX_CLICK";
  static constexpr const char* BOX_OPEN = "BOX_OPEN";  // also the chest pickup
  static constexpr const char* ENGINE_START = "ENGINE_START";
  static constexpr const char* UNLOCK_LEVEL = "UNLOCK_LEVEL";
  static constexpr const char* CHANGE_MEDAL = "CHANGE_MEDAL";
  // Race start and results.
  static constexpr const char* COUNT_THREE = "COUNT_THREE";
  static constexpr const char* COUNT_TWO = "COUNT_TWO";
  static constexpr const char* COUNT_ONE = "COUNT_ONE";
  static constexpr const char* COUNT_GO = "COUNT_GO";
  static constexpr const char* WIN_VICTORY = "WIN_VICTORY";
  static constexpr const char* WIN_SECOND_PLACE = "WIN_SECOND_PLACE";
  static constexpr const char* WIN_THIRD_PLACE = "WIN_THIRD_PLACE";
  static constexpr const char* FINISH = "FINISH";  // crossing the finish gate
  static constexpr const char* FAIL = "FAIL";      // out of fuel, head hit, lava
  // In the race.
  static constexpr const char* CRASH = "CRASH";    // the body hits the ground
  static constexpr const char* HEAD_HIT = "HEAD_HIT";
  static constexpr const char* LAND = "LAND";
  static constexpr const char* COIN = "COIN";
  static constexpr const char* FUEL = "FUEL";
  static constexpr const char* STAR = "STAR";
  static constexpr const char* FLIP_BONUS = "FLIP_BONUS";
  static constexpr const char* BOOSTER = "BOOSTER";
  static constexpr const char* SPLASH = "SPLASH";
  // Music loops and the engine of each car are content (RecipeFile): "MUSIC_HOME", "MUSIC_MAP_<map id>",
  // "ENGINE_<car id>".
  static constexpr const char* MUSIC_HOME = "MUSIC_HOME";

  // Every built-in recipe with its name.
  static std::vector<std::pair<std::string, SoundRecipe>> BuiltIn();
};
