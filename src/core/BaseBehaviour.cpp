/*
 * Ties a behaviour's event handlers to its lifetime, on top of the message handlers its base
 * registers. Waking collects the declared handlers, puts them on the bus and remembers them;
 * destruction walks that memory to take them off.
 */
#include "core/BaseBehaviour.h"

#include <stdexcept>
#include <string>
#include <utility>

void BaseBehaviour::Awake() {
  NetworkBehaviour::Awake();
  LoadEvents();
  OnAwake();
}

void BaseBehaviour::OnDestroy() {
  try {
    OnDestroying();
  } catch (...) {
    Unregister();
    throw;
  }
  Unregister();
}

void BaseBehaviour::Unregister() {
  NetworkBehaviour::OnDestroy();
  ClearEvents();
  OnBaseDestroy();
}

void BaseBehaviour::DeclareEvents(EventTable& events) { events.rootDeclared = true; }

void BaseBehaviour::LoadEvents() {
  EventTable declared(this);
  DeclareEvents(declared);
  if (!declared.rootDeclared)
    throw std::logic_error(std::string(TAG) + ": a DeclareEvents override of '" + Name() + "' skips its base's");
  for (EventTable::Entry& entry : declared.entries) {
    // Remembered only after the bus accepted it, so if a later entry throws, ClearEvents still
    // knows the earlier ones.
    EventManager::AddEvent(entry.name, this, entry.handler);
    eventDicInThis.Add(std::move(entry));
  }
}

void BaseBehaviour::ClearEvents() {
  for (const EventTable::Entry& entry : eventDicInThis.Entries()) EventManager::RemoveEvent(entry.name, this);
  eventDicInThis.Clear();
}
