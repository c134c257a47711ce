#pragma once
#include <optional>
#include <string>

// Box kinds of the home screen. Only COLLECT_STAR, TIMER, WIN_SOME_RACE and
// TIMER_AFTER_WIN_RACE have behaviour. Saved by name in the box record's keys.
enum class BoxType : int {
  NON = 0,
  COLLECT_STAR = 1,
  TIMER = 2,
  COLLECT_GOLD_MEDAL = 3,
  COLLECT_SILVER_MEDAL = 4,
  COLLECT_BRONZE_MEDAL = 5,
  WIN_SOME_RACE = 6,
  TIMER_AFTER_WIN_RACE = 7,
};

// "TIMER", "WIN_SOME_RACE", ...; a value without a name is written as its number.
std::string BoxTypeName(BoxType type);
// The type of a name (or of a decimal number); none for anything else.
std::optional<BoxType> BoxTypeFromName(const std::string& name);
