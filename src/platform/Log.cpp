/*
 * Writes log lines to an installed sink, or to stderr when there is none. Info and Error both go
 * through Write, and one mutex guards the sink and the enabled flag.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex logMutex;
Log::Sink logSink;
bool logEnabled = true;
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::INFO, line); }
void Log::Error(std::string_view line) { Write(LogLevel::ERROR, line); }

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard<std::mutex> lock(logMutex);
  if (!logEnabled) return;
  // The view need not end in a null, which %s requires, so the line is copied first.
  std::string text(line);
  if (logSink) {
    // Runs with logMutex held: a sink must not call back into Log, as the mutex is not recursive.
    logSink(level, text);
    return;
  }
  std::fprintf(stderr, "%s%s\n", level == LogLevel::ERROR ? "ERROR: " : "", text.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(logMutex);
  Sink old = std::move(logSink);
  logSink = std::move(sink);
  return old;
}

void Log::SetEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(logMutex);
  logEnabled = enabled;
}

bool Log::IsEnabled() {
  std::lock_guard<std::mutex> lock(logMutex);
  return logEnabled;
}
