#pragma once
#include <exception>
#include <string>

// Command-line pieces the content tools share.
namespace tool_args {

// "A" or "A-B" into a <= b, both within 1..last; false when the text is not such a range.
inline bool ParseLevelRange(const std::string& text, int last, int& a, int& b) {
  const size_t dash = text.find('-');
  try {
    a = std::stoi(text.substr(0, dash));
    b = dash == std::string::npos ? a : std::stoi(text.substr(dash + 1));
  } catch (const std::exception&) {
    return false;
  }
  return a >= 1 && b >= a && b <= last;
}

}  // namespace tool_args
