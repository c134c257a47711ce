#pragma once

// Loud failures for engine misuse. In debug and sanitizer builds a broken rule stops the program
// with the rule, the expression and where it failed; in release (NDEBUG) nothing is checked and
// the caller's own fallback (ignore the call, return null) keeps the game running.
//
//   DUNEHOP_ASSERT(cond, "what went wrong");           // a statement
//   if (!DUNEHOP_VERIFY(IsFinite(v), "...")) return;   // the condition, checked in debug
#ifndef NDEBUG
#define DUNEHOP_ASSERTS_ON 1
[[noreturn]] void DunehopAssertFailed(const char* expression, const char* message, const char* file, int line);
#define DUNEHOP_ASSERT(cond, message) \
  ((cond) ? static_cast<void>(0) : DunehopAssertFailed(#cond, message, __FILE__, __LINE__))
#define DUNEHOP_VERIFY(cond, message) ((cond) ? true : (DunehopAssertFailed(#cond, message, __FILE__, __LINE__), false))
#else
#define DUNEHOP_ASSERTS_ON 0
#define DUNEHOP_ASSERT(cond, message) static_cast<void>(sizeof(!(cond)))
#define DUNEHOP_VERIFY(cond, message) static_cast<bool>(cond)
#endif
