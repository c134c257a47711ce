#pragma once
#include <functional>
#include <vector>

// The application is paused (window minimised, phone app sent to the background) or resumed.
// The backend reports it on the main thread; listeners hear it in registration order.
class AppPause {
 public:
  using Listener = std::function<void(bool pauseStatus)>;
  // Returns an id for Remove.
  static int Add(Listener listener);
  static void Remove(int id);
  static void Notify(bool pauseStatus);
};
