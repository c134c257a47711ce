#pragma once
#include <string>

#include "core/BaseEvent.h"
#include "platform/Json.h"

// Base of every server message. The name and the log switch come from the class's ATTRIBUTE
// (an EventAttribute) and are never part of the body.
class MessageBase : public BaseEvent {
 public:
  MessageBase() = default;
  explicit MessageBase(const EventAttribute& attribute) : BaseEvent(attribute) {}
};

// A message from the client to the server. Body() is its JSON body: the class's fields by name.
class MessageOut : public MessageBase {
 public:
  using MessageBase::MessageBase;
  virtual Json Body() const = 0;
};

// A reply or notice from the server. Every body may carry status (0 is success; a missing status
// counts as success), msg and accessToken.
class MessageIn : public MessageBase {
 public:
  using MessageBase::MessageBase;

  int status = 0;
  std::string msg;
  std::string accessToken;  // a secret: never written to a log line

  bool IsSuccess() const { return status == 0; }

  // What the reply does to game state before the handlers see it; the base does nothing.
  virtual void Execute() {}
  // Fills the fields from a body in place (missing fields keep their defaults). False when some
  // value had the wrong type; *issue names the first.
  virtual bool ReadBody(const Json& body, std::string* issue) = 0;
  virtual Json Body() const = 0;

  // Pushes the message on the event bus under its name, to every registered handler.
  void PushEventThis() const;
  // Hands a message to the connection.
  static void SendMessage(const MessageOut& message);
};

// The JSON glue of a concrete message class: Derived declares ATTRIBUTE and a field list.
template <class Derived>
class MessageOutOf : public MessageOut {
 public:
  MessageOutOf() : MessageOut(Derived::ATTRIBUTE) {}
  Json Body() const override { return ToJson(static_cast<const Derived&>(*this)); }
};

template <class Derived>
class MessageInOf : public MessageIn {
 public:
  MessageInOf() : MessageIn(Derived::ATTRIBUTE) {}
  bool ReadBody(const Json& body, std::string* issue) override {
    return FromJson(body, static_cast<Derived&>(*this), issue);
  }
  Json Body() const override { return ToJson(static_cast<const Derived&>(*this)); }
};

// Field list of an incoming message: the three fields every reply shares, then its own.
#define MESSAGE_IN_FIELDS(Type, ...)                                                             \
  JSON_VISITOR(Type) {                                                                           \
    visit("status", self.status);                                                                \
    visit("msg", self.msg);                                                                      \
    visit("accessToken", self.accessToken);                                                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_DETAIL_VISIT_FIELD, __VA_ARGS__))              \
  }

// Field list of a message with no fields of its own.
#define MESSAGE_NO_FIELDS(Type) \
  JSON_VISITOR(Type) {          \
    (void)self;                 \
    (void)visit;                \
  }
#define MESSAGE_IN_NO_FIELDS(Type)              \
  JSON_VISITOR(Type) {                          \
    visit("status", self.status);               \
    visit("msg", self.msg);                     \
    visit("accessToken", self.accessToken);     \
  }
