#pragma once
#include <string>
#include <string_view>
#include <vector>

// Reads the comma-separated values of one point or object line. The first problem met (too few
// values, a value that does not parse) is kept as a one-line reason; later reads then fail too.
class MapPathToTxtLine {
 public:
  // kind names the line in reasons ("point line", "object line").
  MapPathToTxtLine(std::string_view kind, std::string_view line);
  MapPathToTxtLine(const MapPathToTxtLine&) = delete;  // values point into line
  MapPathToTxtLine& operator=(const MapPathToTxtLine&) = delete;

  int Count() const { return static_cast<int>(values.size()); }
  // False (with a reason) when the line has fewer than count values.
  bool Require(int count);
  // The value at index as a decimal integer / a number; 0 with a reason when it is not one.
  int Int(int index, std::string_view what);
  float Float(int index, std::string_view what);

  bool ok() const { return error.empty(); }
  const std::string& Error() const { return error; }
  // Shortened copy of a line for reasons: outside input may be long.
  static std::string Quote(std::string_view line);

 private:
  void Fail(const std::string& reason);
  std::string kind;
  std::string line;
  std::vector<std::string_view> values;
  std::string error;
};
