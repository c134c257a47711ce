#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace test_support {

// Collects the log while alive. A fixture that owns one calls CheckErrors at its end: an error
// line the test did not announce is a fault, and so is an expected one that never came.
class LogCapture {
 public:
  LogCapture() {
    previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      (level == LogLevel::ERROR ? errors : infos).push_back(line);
      if (level == LogLevel::ERROR) checked.push_back(line);
    });
  }
  ~LogCapture() { Log::SetSink(previous); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Error lines containing part are expected from here on, as many as come; at least one must.
  void ExpectError(const std::string& part) { expected.push_back({part, checked.size(), true}); }
  // Error lines containing part may come from here on (a fixture's own set-up makes them).
  void AllowError(const std::string& part) { expected.push_back({part, checked.size(), false}); }

  int ErrorsContaining(const std::string& part) const {
    int n = 0;
    for (const auto& e : errors)
      if (e.find(part) != std::string::npos) ++n;
    return n;
  }

  void CheckErrors() const {
    std::vector<bool> met(expected.size(), false);
    for (size_t i = 0; i < checked.size(); ++i) {
      bool covered = false;
      for (size_t k = 0; k < expected.size(); ++k)
        if (i >= expected[k].from && checked[i].find(expected[k].part) != std::string::npos) covered = met[k] = true;
      if (!covered) ADD_FAILURE() << "unexpected error line: " << checked[i];
    }
    for (size_t k = 0; k < expected.size(); ++k)
      if (expected[k].required && !met[k])
        ADD_FAILURE() << "expected an error line containing \"" << expected[k].part << "\"; none came";
  }

  std::vector<std::string> errors;
  std::vector<std::string> infos;

 private:
  struct Expected {
    std::string part;
    size_t from;  // lines logged before the announcement do not count
    bool required;
  };
  std::vector<Expected> expected;
  std::vector<std::string> checked;  // every error line, whatever the test does with errors
  Log::Sink previous;
};

}  // namespace test_support
