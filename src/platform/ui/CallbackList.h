#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of listeners for one interface event (a click, a value change). Listeners run in the
// order they were added. A listener may add or remove listeners, or destroy the control that
// fires it: the call works on a copy of the list taken when it starts.
template <typename... Args>
class CallbackList {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners.push_back({nextId, std::move(listener)});
    return nextId++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners.size()); }

  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners;
    for (const Entry& e : snapshot)
      if (e.listener) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners;
  int nextId = 1;
};
