/*
 * Gives each sound a fixed number; the interface sound player casts plain ints to these, so
 * renumbering changes what such calls play.
 */
#pragma once

// Every named sound and music of the game.
enum class ESound : int {
  NON = 0,
  CLICK = 1,
  MUSIC_HOME = 2,
  MUSIC_GAME_1 = 3,
  GET_REWARD = 4,
  UPGRADE_CAR = 5,
  SHOW_DIALOG = 6,
  COUNT_THREE = 7,
  COUNT_TWO = 8,
  COUNT_ONE = 9,
  COUNT_GO = 10,
  BOX_CLICK = 11,
  BOX_OPEN = 12,
  MUSIC_GAME_2 = 13,
  MUSIC_GAME_3 = 14,
  WIN_SECOND_PLACE = 15,
  WIN_THIRD_PLACE = 16,
  WIN_VICTORY = 17,
  ENGINE_START = 18,
  UNLOCK_LEVEL = 19,
  CHANGE_MEDAL = 20,
};
