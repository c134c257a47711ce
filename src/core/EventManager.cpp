/*
 * Keeps a registry of listeners per event name and calls them when an event is pushed. Both kinds
 * of registration end in Add, which numbers the listener; a push walks these numbers in ascending
 * order. Each table holds two maps that must change together: one gives the calling order, the
 * other finds a listener by address. A push works on a copy, so handlers may change the registry
 * while it runs.
 */
#include "core/EventManager.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace {

struct Listener {
  const void* key = nullptr;
  bool guarded = false;        // an engine object: skipped once destroyed
  std::weak_ptr<void> alive;   // its liveness token when guarded
  std::shared_ptr<const EventManager::Handler> handler;  // shared so a push copies cheaply
};

// Keyed by registration sequence, so that pushes follow registration order and not the order of
// listener addresses.
struct ListenerTable {
  std::map<uint64_t, Listener> bySequence;
  std::unordered_map<const void*, uint64_t> sequenceOf;
};

struct Registry {
  std::unordered_map<std::string, ListenerTable> allEventDic;
  uint64_t nextSequence = 0;
};

// Built on first use, so registrations made during static start-up find it ready.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The checks throw before a listener is stored, so a refused call leaves the existing
// registrations as they were.
void Add(const std::string& eventName, const void* parent, EventManager::Handler handler, const EngineObject* engineObject) {
  if (!parent) throw std::invalid_argument(std::string(EventManager::TAG) + ": null listener for '" + eventName + "'");
  if (!handler) throw std::invalid_argument(std::string(EventManager::TAG) + ": empty handler for '" + eventName + "'");
  Registry& registry = TheRegistry();
  ListenerTable& table = registry.allEventDic[eventName];
  if (table.sequenceOf.count(parent))
    throw std::logic_error(std::string(EventManager::TAG) + ": listener already registered for '" + eventName + "'");
  Listener listener;
  listener.key = parent;
  if (engineObject) {
    listener.guarded = true;
    // A weak token lets the bus notice the object's end without keeping it alive.
    listener.alive = engineObject->AliveToken();
  }
  listener.handler = std::make_shared<const EventManager::Handler>(std::move(handler));
  // Numbers are not reused. If A, B and C hold 0, 1 and 2, removing A and adding it again gives it
  // 3, so it now runs after C.
  const uint64_t sequence = registry.nextSequence++;
  table.bySequence.emplace(sequence, std::move(listener));
  table.sequenceOf.emplace(parent, sequence);
}

// The address of the whole object, so that any base pointer of it names the same listener.
const void* KeyOf(const EngineObject* object) { return object ? dynamic_cast<const void*>(object) : nullptr; }

}  // namespace

void EventManager::AddEvent(const std::string& eventName, const EngineObject* parent, Handler handler) {
  Add(eventName, KeyOf(parent), std::move(handler), parent);
}

void EventManager::AddEvent(const std::string& eventName, const void* parent, Handler handler) {
  Add(eventName, parent, std::move(handler), nullptr);
}

void EventManager::RemoveEvent(const std::string& eventName, const EngineObject* parent) {
  RemoveEvent(eventName, KeyOf(parent));
}

// Does nothing for an unknown name or listener, so removing twice is harmless.
void EventManager::RemoveEvent(const std::string& eventName, const void* parent) {
  auto& dic = TheRegistry().allEventDic;
  auto tableIt = dic.find(eventName);
  if (tableIt == dic.end()) return;
  ListenerTable& table = tableIt->second;
  auto it = table.sequenceOf.find(parent);
  if (it == table.sequenceOf.end()) return;
  // This erase reads the number through it, so it must come before the erase that invalidates it.
  // The table stays in the registry even when empty.
  table.bySequence.erase(it->second);
  table.sequenceOf.erase(it);
}

void EventManager::PushEvent(const BaseEvent& baseEvent) { PushEvent(baseEvent.messageName, baseEvent); }

void EventManager::PushEvent(const std::string& eventName, const BaseEvent& datum) {
  auto& dic = TheRegistry().allEventDic;
  auto tableIt = dic.find(eventName);
  if (tableIt == dic.end() || tableIt->second.bySequence.empty()) return;
  // A handler may add or remove listeners, which would invalidate iterators into the live maps. A
  // listener removed during the push is still called from this copy, so one that is not an engine
  // object must outlive the push.
  std::vector<Listener> copy;
  copy.reserve(tableIt->second.bySequence.size());
  for (const auto& [sequence, listener] : tableIt->second.bySequence) copy.push_back(listener);
  for (const Listener& listener : copy) {
    // A behaviour destroyed by an earlier handler of this push has no object left to run on.
    if (listener.guarded && listener.alive.expired()) continue;
    (*listener.handler)(datum);
  }
}

bool EventManager::IsRegistered(const std::string& eventName, const EngineObject* parent) {
  return IsRegistered(eventName, KeyOf(parent));
}

bool EventManager::IsRegistered(const std::string& eventName, const void* parent) {
  const auto& dic = TheRegistry().allEventDic;
  auto tableIt = dic.find(eventName);
  return tableIt != dic.end() && tableIt->second.sequenceOf.count(parent) > 0;
}

std::size_t EventManager::ListenerCount(const std::string& eventName) {
  const auto& dic = TheRegistry().allEventDic;
  auto tableIt = dic.find(eventName);
  return tableIt == dic.end() ? 0 : tableIt->second.bySequence.size();
}

// The sequence counter runs on, and behaviours keep their own remembered lists; their later
// removals simply find nothing.
void EventManager::Clear() { TheRegistry().allEventDic.clear(); }
