/*
 * Runs a table of cases against the error check of LogCapture. Each case feeds a new capture with
 * log lines and announcements, then CheckErrors has to either stay silent or raise one failure
 * holding the given text.
 */
#include "LogCapture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Log.h"

namespace {

using test_support::LogCapture;

// The fixtures lean on this check to fail a test on an error nobody announced.
TEST(LogCaptureCheck, UnannouncedMissingAndEarlyErrorLinesFail) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain pointer, so a case reaches the capture
    // through its parameter.
    void (*run)(LogCapture&);
    const char* failure;  // empty: the check passes
  };
  const Case cases[] = {
      {"an info line is no fault", [](LogCapture&) { Log::Info("loaded"); }, ""},
      {"an unannounced error", [](LogCapture&) { Log::Error("disk gone"); }, "unexpected error line: disk gone"},
      {"an announced error",
       [](LogCapture& log) {
         log.ExpectError("disk");
         Log::Error("disk gone");
         // One announcement covers both lines: it matches part of the text and is not used up by
         // the first hit.
         Log::Error("disk still gone");
       },
       ""},
      {"an announced error that never came", [](LogCapture& log) { log.ExpectError("disk"); },
       "expected an error line containing \"disk\"; none came"},
      {"an error before its announcement",
       [](LogCapture& log) {
         Log::Error("disk gone");
         log.ExpectError("disk");
         // This line comes after the announcement and is covered, which leaves exactly one
         // failure, for the earlier line.
         Log::Error("disk still gone");
       },
       "unexpected error line: disk gone"},
      {"another error next to an announced one",
       [](LogCapture& log) {
         log.ExpectError("disk");
         Log::Error("disk gone");
         Log::Error("network gone");
       },
       "unexpected error line: network gone"},
      {"an allowed error may stay away", [](LogCapture& log) { log.AllowError("disk"); }, ""},
      {"clearing the list hides nothing",
       [](LogCapture& log) {
         Log::Error("disk gone");
         log.errors.clear();
       },
       "unexpected error line: disk gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    c.run(log);
    if (*c.failure == '\0') {
      log.CheckErrors();
    } else {
      // Passes on exactly one non-fatal failure containing the text, and keeps that failure from
      // failing this test.
      EXPECT_NONFATAL_FAILURE(log.CheckErrors(), c.failure);
    }
  }
}

}  // namespace
