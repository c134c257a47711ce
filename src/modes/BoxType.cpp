/*
 * Translates box types to their saved keys and back through one table used in both directions.
 * Changing a text in it makes records saved under the old key lose that box, since unknown keys
 * give no type.
 */
#include "modes/BoxType.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

constexpr std::array<std::pair<BoxType, const char*>, 8> NAMES{{
    {BoxType::NON, "NON"},
    {BoxType::COLLECT_STAR, "COLLECT_STAR"},
    {BoxType::TIMER, "TIMER"},
    {BoxType::COLLECT_GOLD_MEDAL, "COLLECT_GOLD_MEDAL"},
    {BoxType::COLLECT_SILVER_MEDAL, "COLLECT_SILVER_MEDAL"},
    {BoxType::COLLECT_BRONZE_MEDAL, "COLLECT_BRONZE_MEDAL"},
    {BoxType::WIN_SOME_RACE, "WIN_SOME_RACE"},
    {BoxType::TIMER_AFTER_WIN_RACE, "TIMER_AFTER_WIN_RACE"},
}};

}  // namespace

std::string BoxTypeName(BoxType type) {
  for (const auto& [value, name] : NAMES) {
    if (value == type) return name;
  }
  return std::to_string(static_cast<int>(type));
}

std::optional<BoxType> BoxTypeFromName(const std::string& name) {
  for (const auto& [value, text] : NAMES) {
    if (name == text) return value;
  }
  int number = 0;
  auto result = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole text must be a number: "12" gives type 12, "12x" gives none. The value is not
  // checked against the enumerators, so unnamed types survive saving and loading.
  if (result.ec == std::errc() && result.ptr == name.data() + name.size() && !name.empty()) {
    return static_cast<BoxType>(number);
  }
  return std::nullopt;
}
