#pragma once
#include "core/BaseEvent.h"
#include "core/NetworkBehaviour.h"

// Base of the game's scene behaviours. From wake-up to destruction the object's declared message
// handlers and event handlers are registered on the event bus; deactivating it does not
// unregister it (hidden views keep hearing events).
//
// Awake and OnDestroy are sealed so that no subclass can lose the registration: subclasses put
// their own wake-up and tear-down code in OnAwake and OnDestroying.
class BaseBehaviour : public NetworkBehaviour {
 public:
  static constexpr const char* TAG = "BaseBehaviour";

  // Message handlers first, then LoadEvents, then OnAwake.
  void Awake() final;
  // OnDestroying, then the message handlers and the events are removed (even when it throws).
  void OnDestroy() final;

  // Registers every handler DeclareEvents lists and remembers them; raises std::logic_error when
  // a handler is already registered or an override of DeclareEvents does not call its base's.
  void LoadEvents();
  // Removes every remembered registration.
  void ClearEvents();

  static void PushEvent(const BaseEvent& baseEvent) { EventManager::PushEvent(baseEvent); }

 protected:
  // Lists the event handlers; overrides call their base class's first (see EventTable).
  virtual void DeclareEvents(EventTable& events);
  virtual void OnAwake() {}
  // Runs while the handlers are still registered.
  virtual void OnDestroying() {}

 private:
  // For the single-instance bases: runs last in OnDestroy, whatever OnDestroying does.
  virtual void OnBaseDestroy() {}
  void Unregister();

  EventTable eventDicInThis{this};
};
