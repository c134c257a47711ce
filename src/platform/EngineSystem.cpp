/*
 * Keeps the process-wide list of system factories, built on first use so that static initialisers
 * in any file can register.
 */
#include "platform/EngineSystem.h"

#include <algorithm>

namespace {
std::vector<EngineSystem::Registration>& Registry() {
  static std::vector<EngineSystem::Registration> registry;
  return registry;
}
}  // namespace

void EngineSystem::Register(Registration registration) {
  auto& r = Registry();
  r.push_back(std::move(registration));
  // A stable sort, so systems of equal order keep their registration order.
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
}

const std::vector<EngineSystem::Registration>& EngineSystem::Registered() { return Registry(); }
