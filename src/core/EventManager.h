#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "core/BaseEvent.h"

class EngineObject;

// The process-wide event bus: event name -> (listener -> its one handler for that name).
// In-process events and incoming server messages travel through it under their names.
// Main thread only; the bus takes no lock and logs nothing itself.
class EventManager {
 public:
  static constexpr const char* TAG = "EventManager";

  // A handler gets the pushed datum; typed handlers downcast it (see EventTable).
  using Handler = std::function<void(const BaseEvent&)>;

  // Adds parent -> handler under eventName. A listener already registered under that name raises
  // std::logic_error (the first registration stays); a null parent or an empty handler raises
  // std::invalid_argument. An engine object (a behaviour) is skipped by any push that starts or
  // reaches it after its destruction, even if it never unregistered.
  static void AddEvent(const std::string& eventName, const EngineObject* parent, Handler handler);
  // The same for a listener that is not an engine object: it must unregister before it dies.
  // Engine objects are keyed by their whole object, whichever base pointer is passed.
  static void AddEvent(const std::string& eventName, const void* parent, Handler handler);
  // Removes parent from the table of eventName; nothing when either is missing.
  static void RemoveEvent(const std::string& eventName, const EngineObject* parent);
  static void RemoveEvent(const std::string& eventName, const void* parent);

  // Pushes under the event's own name.
  static void PushEvent(const BaseEvent& baseEvent);
  // Calls every handler registered under eventName when the push starts, in registration order.
  // Registrations and removals made by handlers change the registry, not this push. A handler
  // that throws ends the push; the exception reaches the caller.
  static void PushEvent(const std::string& eventName, const BaseEvent& datum);

  static bool IsRegistered(const std::string& eventName, const EngineObject* parent);
  static bool IsRegistered(const std::string& eventName, const void* parent);
  static std::size_t ListenerCount(const std::string& eventName);
  // Forgets every registration (a fresh process, tests).
  static void Clear();
};
