#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

#if DUNEHOP_ASSERTS_ON
void DunehopAssertFailed(const char* expression, const char* message, const char* file, int line) {
  // Straight to stderr: a log sink installed by a test must not swallow the reason.
  std::fprintf(stderr, "Assertion failed: %s (%s) at %s:%d\n", message, expression, file, line);
  std::fflush(stderr);
  std::abort();
}
#endif
