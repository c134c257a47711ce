/*
 * Turns JSON text into Json values and back, and words the first problem met while reading a
 * record. Text passes a depth scan before the library parser sees it, and exceptions from parsing
 * become a false result with a reason. Path segments pushed by the header's Read templates are
 * joined here into a readable location.
 */
#include "platform/Json.h"

#include <cmath>
#include <exception>

namespace json_detail {

// Counts each problem but builds text only for the first. A stored index is one higher than the
// array index, because 0 marks a key: key "cars" then index 3 gives "cars[2]".
void ReadReport::Issue(const Json& found, std::string_view expected) {
  if (issues++ > 0) return;
  std::string where;
  for (const Segment& segment : path) {
    if (segment.index > 0) {
      where += "[" + std::to_string(segment.index - 1) + "]";
    } else {
      if (!where.empty()) where += ".";
      where.append(segment.key);
    }
  }
  firstIssue = (where.empty() ? std::string("value") : where) + ": expected " + std::string(expected) + ", found " +
               found.type_name();
}

double FloatForJson(float value) {
  // JSON has no digits for infinity or NaN; the library writes them as null.
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

}  // namespace json_detail

namespace {

// The parser copes with any depth, but copying and writing the result recurse: refuse deep text
// before it reaches them.
bool WithinDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // Stray closers can take depth below zero; the parser rejects such text afterwards.
      --depth;
    }
  }
  return true;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  out = nullptr;
  if (!WithinDepth(text, JSON_MAX_DEPTH)) {
    if (error != nullptr) *error = "nested deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels";
    return false;
  }
  try {
    out = Json::parse(text);
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
  } catch (...) {
    if (error != nullptr) *error = "unreadable JSON";
  }
  out = nullptr;
  return false;
}

std::string DumpJson(const Json& json) {
  try {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";  // only on running out of memory
  }
}
