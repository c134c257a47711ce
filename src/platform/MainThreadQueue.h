#pragma once
#include <functional>

// Work posted from other threads (network, downloads) that must touch game state: it runs on the
// main thread at the start of the next frame, in posting order.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);  // safe from any thread
  static int Drain();                               // main thread only; returns how many ran
  static void Clear();
};
