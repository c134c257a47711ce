#pragma once
#include <functional>
#include <string>
#include <string_view>

// The platform log: plain lines on stderr. Tests install a sink to read what was written.
enum class LogLevel { INFO, ERROR };

class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Replaces the output; an empty sink restores stderr. Returns the previous sink.
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static Sink SetSink(Sink sink);
  // When false nothing is written (the build switch that hides the log).
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};
