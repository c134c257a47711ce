#pragma once
#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/BaseEvent.h"
#include "core/EventManager.h"
#include "platform/Behaviour.h"

class NetworkBehaviour;

// The handlers one behaviour declares, name -> handler, in declaration order. A behaviour fills
// one in its DeclareEvents (and DeclareMessages) override, calling its base class's first:
//
//   void DeclareEvents(EventTable& events) override {
//     BaseBehaviour::DeclareEvents(events);
//     events.On(&ViewGarage::OnNewCarEvent);                       // name from ChangeCarEvent
//     events.On(EventConst::UPDATE_DATA, &ViewGarage::OnUpdateCoinEvent);
//   }
//
// A handler is a member taking the event (or message) class it expects; the datum pushed under
// its name is downcast to that class, and a datum of another class raises std::invalid_argument.
// Declaring a name again replaces the earlier handler, so a derived class can take over a name
// its base handles: one handler per name per listener.
class EventTable {
 public:
  struct Entry {
    std::string name;
    EventManager::Handler handler;
  };

  explicit EventTable(NetworkBehaviour* owner_) : owner(owner_) {}

  template <typename C, typename E>
  EventTable& On(std::string_view name, void (C::*handler)(const E&)) {
    static_assert(std::is_base_of_v<BaseEvent, E>, "a handler takes a BaseEvent class");
    static_assert(std::is_base_of_v<NetworkBehaviour, C>, "a handler is a member of a behaviour");
    C* self = dynamic_cast<C*>(owner);
    if (!self) throw std::logic_error("EventTable: handler of '" + std::string(name) + "' is not a member of this object");
    std::string eventName(name);
    Set(eventName, [self, handler, eventName](const BaseEvent& datum) { (self->*handler)(Cast<E>(datum, eventName)); });
    return *this;
  }

  // The name is the one the handler's event class declares (E::ATTRIBUTE).
  template <typename C, typename E>
    requires requires { std::string_view(E::ATTRIBUTE.messageName); }
  EventTable& On(void (C::*handler)(const E&)) {
    return On(std::string_view(E::ATTRIBUTE.messageName), handler);
  }

  const std::vector<Entry>& Entries() const { return entries; }
  bool Contains(std::string_view name) const;
  bool Empty() const { return entries.empty(); }
  void Clear() { entries.clear(); }

 private:
  friend class NetworkBehaviour;
  friend class BaseBehaviour;

  template <typename E>
  static const E& Cast(const BaseEvent& datum, const std::string& eventName) {
    if constexpr (std::is_same_v<E, BaseEvent>) {
      return datum;
    } else {
      if (const E* typed = dynamic_cast<const E*>(&datum)) return *typed;
      throw std::invalid_argument("EventTable: '" + eventName + "' was pushed with a datum its handler does not take");
    }
  }
  void Set(const std::string& name, EventManager::Handler handler);
  void Add(Entry entry) { entries.push_back(std::move(entry)); }

  NetworkBehaviour* owner;
  std::vector<Entry> entries;
  bool rootDeclared = false;  // the chain of DeclareX overrides reached the root base
};

// Base of the game's behaviours, below BaseBehaviour: the handlers of incoming server messages,
// registered on the event bus under their message names while the behaviour lives.
class NetworkBehaviour : public Behaviour {
 public:
  static constexpr const char* TAG = "NetworkBehaviour";

  // Registers the declared message handlers. BaseBehaviour calls these for its subclasses.
  void Awake() override;
  // Removes them.
  void OnDestroy() override;

  // Registers every handler DeclareMessages lists and remembers them; raises std::logic_error
  // when an override of DeclareMessages does not call its base's.
  void LoadMessages();
  void ClearMessages();

  // How a message leaves for the server; installed by the server connection.
  using MessageSender = std::function<void(const BaseEvent& message)>;
  static void SetMessageSender(MessageSender sender);
  // Hands the message to the server connection; dropped while there is none.
  static void SendMessage(const BaseEvent& message);

 protected:
  // Lists the message handlers: messages.On(SCGetRank::ATTRIBUTE.messageName, &X::OnGetRank).
  virtual void DeclareMessages(EventTable& messages);

 private:
  EventTable messageDicInThis{this};
};
