#pragma once
#include <string>
#include <string_view>

// The name declaration of an event class (and of a server message class): which name it travels
// under on the bus. A compile-time constant so that events built during static start-up see it.
struct EventAttribute {
  std::string_view messageName;
  // Every declaration of the game sets it; the bus does not read it.
  bool log = true;
};

// Base of everything pushed through the event bus: the in-process events and the server messages.
// Owned by whoever raises it; every handler gets it by reference for the duration of its call.
// A class declares its name with a static EventAttribute ATTRIBUTE and passes it to this base;
// a class without one travels under the empty name.
class BaseEvent {
 public:
  BaseEvent() = default;
  explicit BaseEvent(const EventAttribute& declaration)
      : messageName(declaration.messageName), log(declaration.log) {}
  virtual ~BaseEvent() = default;
  BaseEvent(const BaseEvent&) = default;
  BaseEvent& operator=(const BaseEvent&) = default;

  std::string messageName;
  bool log = false;
};
