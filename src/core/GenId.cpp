/*
 * Hands out increasing ids from one counter guarded by a mutex.
 */
#include "core/GenId.h"

#include <mutex>

namespace {
std::mutex idMutex;
int id = 0;
}  // namespace

int GenId::Get() {
  std::lock_guard<std::mutex> lock(idMutex);
  return ++id;
}

void GenId::Reset() {
  std::lock_guard<std::mutex> lock(idMutex);
  id = 0;
}
