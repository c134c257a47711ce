/*
 * Collects actions under a mutex and runs them in batches when drained. Post appends, Drain takes
 * the whole list at once, and Clear drops what has not been taken.
 */
#include "platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "platform/Log.h"

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> pending;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard<std::mutex> lock(queueMutex);
  pending.push_back(std::move(action));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    // Taking the list under the lock and running it afterwards lets an action call Post without
    // deadlock.
    batch.swap(pending);
  }
  // Work posted while draining waits for the next frame, so a self-reposting action cannot stall.
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("MainThreadQueue: action failed: ") + e.what());
    }
  }
  // Counts actions that threw as well.
  return static_cast<int>(batch.size());
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(queueMutex);
  pending.clear();
}
