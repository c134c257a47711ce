/*
 * Keeps one process-wide list of pause listeners, each appended under the next id, and calls them
 * in list order.
 */
#include "platform/services/AppPause.h"

#include <algorithm>
#include <utility>

namespace {
struct Entry {
  int id;
  AppPause::Listener listener;
};
std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}
int nextId = 1;
}  // namespace

int AppPause::Add(Listener listener) {
  Listeners().push_back({nextId, std::move(listener)});
  return nextId++;
}

void AppPause::Remove(int id) {
  std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

void AppPause::Notify(bool pauseStatus) {
  // Loops over a copy, so a listener may add or remove entries without invalidating the iteration.
  const std::vector<Entry> snapshot = Listeners();
  for (const Entry& e : snapshot)
    if (e.listener) e.listener(pauseStatus);
}
