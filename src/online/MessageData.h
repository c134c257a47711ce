#pragma once
#include <string>

#include "platform/Json.h"

// The envelope of every "msg" event, both ways: the message name and its body.
class MessageData {
 public:
  std::string name;
  Json body = Json::object();
};

JSON_FIELDS(MessageData, name, body)
