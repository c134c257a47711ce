/*
 * Registers a behaviour's server message handlers on the event bus for its lifetime, and passes
 * outgoing messages to one process-wide sender. Declared handlers are gathered in a temporary
 * table, then moved one by one into the remembered list that ClearMessages reads.
 */
#include "core/NetworkBehaviour.h"

#include <algorithm>

namespace {
NetworkBehaviour::MessageSender& Sender() {
  static NetworkBehaviour::MessageSender sender;
  return sender;
}
}  // namespace

bool EventTable::Contains(std::string_view name) const {
  return std::any_of(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; });
}

// Replacing in place keeps the name's position: declaring A, B and then A again yields A with the
// new handler, then B.
void EventTable::Set(const std::string& name, EventManager::Handler handler) {
  for (Entry& e : entries)
    if (e.name == name) {
      e.handler = std::move(handler);
      return;
    }
  entries.push_back({name, std::move(handler)});
}

void NetworkBehaviour::Awake() { LoadMessages(); }

void NetworkBehaviour::OnDestroy() { ClearMessages(); }

void NetworkBehaviour::DeclareMessages(EventTable& messages) { messages.rootDeclared = true; }

void NetworkBehaviour::LoadMessages() {
  EventTable declared(this);
  DeclareMessages(declared);
  if (!declared.rootDeclared)
    throw std::logic_error(std::string(TAG) + ": a DeclareMessages override of '" + Name() + "' skips its base's");
  for (EventTable::Entry& entry : declared.entries) {
    // The bus gets a copy because the entry itself is moved away next.
    EventManager::AddEvent(entry.name, this, entry.handler);
    messageDicInThis.Add(std::move(entry));
  }
}

void NetworkBehaviour::ClearMessages() {
  for (const EventTable::Entry& entry : messageDicInThis.Entries()) EventManager::RemoveEvent(entry.name, this);
  messageDicInThis.Clear();
}

void NetworkBehaviour::SetMessageSender(MessageSender sender) { Sender() = std::move(sender); }

void NetworkBehaviour::SendMessage(const BaseEvent& message) {
  // An empty std::function would throw when called, hence the test.
  if (Sender()) Sender()(message);
}
