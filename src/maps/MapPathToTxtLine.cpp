/*
 * Splits one line into values and reads them by index, keeping the first failure so callers can
 * read several values and check ok() once.
 */
#include "maps/MapPathToTxtLine.h"

#include "maps/MapPathToTxtNumber.h"

namespace {
constexpr size_t QUOTE_LENGTH = 80;
}

MapPathToTxtLine::MapPathToTxtLine(std::string_view kind_, std::string_view line_) : kind(kind_), line(line_) {
  // Split gets the member, not the parameter, so the views stay valid after the caller's text is
  // gone.
  values = MapPathToTxtNumber::Split(line);  // views into our own copy
}

std::string MapPathToTxtLine::Quote(std::string_view text) {
  std::string out = "'";
  // Line breaks become spaces to keep the reason on one line. A 200-character text comes out as
  // 85: 80 kept, three dots and two quotes.
  for (char c : text.substr(0, QUOTE_LENGTH)) out += (c == '\n' || c == '\r') ? ' ' : c;
  if (text.size() > QUOTE_LENGTH) out += "...";
  return out + "'";
}

void MapPathToTxtLine::Fail(const std::string& reason) {
  // Later failures are dropped, so the reason names the original problem.
  if (error.empty()) error = kind + " " + Quote(line) + ": " + reason;
}

bool MapPathToTxtLine::Require(int count) {
  if (Count() < count) Fail("expected " + std::to_string(count) + " values, found " + std::to_string(Count()));
  return ok();
}

int MapPathToTxtLine::Int(int index, std::string_view what) {
  int value = 0;
  if (!ok()) return 0;
  if (index >= Count()) {
    Fail("no value for " + std::string(what));
  } else if (!MapPathToTxtNumber::ParseInt(values[static_cast<size_t>(index)], value)) {
    Fail(std::string(what) + " " + Quote(values[static_cast<size_t>(index)]) + " is not a whole number");
    // Discards whatever the failed parse left in value.
    value = 0;
  }
  return value;
}

float MapPathToTxtLine::Float(int index, std::string_view what) {
  float value = 0.0f;
  if (!ok()) return 0.0f;
  if (index >= Count()) {
    Fail("no value for " + std::string(what));
  } else if (!MapPathToTxtNumber::ParseFloat(values[static_cast<size_t>(index)], value)) {
    Fail(std::string(what) + " " + Quote(values[static_cast<size_t>(index)]) + " is not a number");
    value = 0.0f;
  }
  return value;
}
