#pragma once
#include <string>
#include <string_view>
#include <vector>

// The number form of point and object lines: values joined by single commas, each cut to two
// decimals and written in plain decimal notation, read back in the invariant "." notation.
class MapPathToTxtNumber {
 public:
  // Two-decimal cut toward zero, all in single precision: trunc(f * 100) / 100. So 1.239 gives
  // 1.23, -1.239 gives -1.23, and 0.53 gives 0.52 (0.53f * 100 is just below 53).
  static float Normal(float f);
  // Plain decimal rounded to seven significant digits, no trailing zeros or point, no exponent:
  // 12.5 -> "12.5", -3 -> "-3", 0.07 -> "0.07". Negative zero and non-finite values give "0"
  // (a map text must stay readable).
  static std::string Format(float f);
  // Format(Normal(f)): the form of every cut value of a line.
  static std::string FormatNormal(float f);

  // The values of a line between its commas (an empty line has one empty value).
  static std::vector<std::string_view> Split(std::string_view line);
  // A decimal integer ("-12", "+3"); spaces around it are allowed. False otherwise.
  static bool ParseInt(std::string_view text, int& out);
  // A finite number in "." notation ("12.5", "-3", "1e2"); spaces around it are allowed.
  // False for anything else, "nan" and "inf" included.
  static bool ParseFloat(std::string_view text, float& out);
};
