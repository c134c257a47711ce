/*
 * Turns floats into short decimal text and reads comma-separated text back into numbers. Writing
 * runs Normal and then Format, whose rounding to seven digits hides the small binary error the cut
 * leaves behind. Reading starts with Split, whose pieces are views into the caller's text and must
 * not outlive it; ParseInt or ParseFloat then takes one piece at a time. Both parsers leave the
 * output untouched on failure.
 */
#include "maps/MapPathToTxtNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr int SIGNIFICANT_DIGITS = 7;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Drops one leading '+', which from_chars refuses, unless a sign follows it.
std::string_view DropPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

float MapPathToTxtNumber::Normal(float f) {
  // Each step stays in float; trunc instead of an int cast keeps huge values defined.
  const float scaled = f * 100.0f;
  // Above about 3.4e36 the product overflows to infinity, which passes through here unchanged and
  // is written as "0" by Format.
  const float cut = std::trunc(scaled);
  return cut / 100.0f;
}

std::string MapPathToTxtNumber::Format(float f) {
  // Also catches what Normal cut away: -0.001 becomes -0, which equals 0 and so gets no minus
  // sign.
  if (!std::isfinite(f) || f == 0.0f) return "0";
  // d.dddddde±X: seven correctly rounded significant digits and the decimal exponent.
  char buf[40];
  // 12.5 gives "1.250000e+01": digits "1250000", exponent 1, two digits before the point,
  // "12.50000" and finally "12.5".
  auto result = std::to_chars(buf, buf + sizeof(buf), static_cast<double>(f), std::chars_format::scientific,
                              SIGNIFICANT_DIGITS - 1);
  std::string_view sci(buf, static_cast<size_t>(result.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t ePos = sci.find('e');
  std::string digits(1, sci[0]);
  digits.append(sci.substr(2, ePos - 2));
  int exponent = 0;
  std::string_view expText = sci.substr(ePos + 1);
  // The exponent is written as "+01", and from_chars refuses a plus sign.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

  const int intDigits = exponent + 1;  // digits before the decimal point
  std::string out;
  // 0.07 has exponent -2, so intDigits is -1 and one zero goes between the point and the digits.
  if (intDigits <= 0) {
    out = "0." + std::string(static_cast<size_t>(-intDigits), '0') + digits;
  } else if (intDigits >= SIGNIFICANT_DIGITS) {
    out = digits + std::string(static_cast<size_t>(intDigits - SIGNIFICANT_DIGITS), '0');
  } else {
    out = digits.substr(0, static_cast<size_t>(intDigits)) + "." + digits.substr(static_cast<size_t>(intDigits));
  }
  // Zeros are stripped only behind a point; without this test "1000000" would shrink to "1".
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return negative ? "-" + out : out;
}

std::string MapPathToTxtNumber::FormatNormal(float f) { return Format(Normal(f)); }

std::vector<std::string_view> MapPathToTxtNumber::Split(std::string_view line) {
  std::vector<std::string_view> values;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      values.push_back(line.substr(start));
      return values;
    }
    values.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

bool MapPathToTxtNumber::ParseInt(std::string_view text, int& out) {
  // Trim also drops a trailing carriage return, so the last value of a line with Windows line ends
  // still parses.
  text = DropPlus(Trim(text));
  if (text.empty()) return false;
  int value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses leftovers, so "12abc" and "3.5" fail instead of giving 12 and 3.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool MapPathToTxtNumber::ParseFloat(std::string_view text, float& out) {
  text = DropPlus(Trim(text));
  if (text.empty()) return false;
  float value = 0.0f;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars accepts "inf" and "nan" as numbers, so they have to be refused here.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}
