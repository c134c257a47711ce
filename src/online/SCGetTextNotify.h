#pragma once
#include <memory>
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// The race's scrolling notice: the text scrolls to moveToPosX over duration seconds.
class SCGetTextNotify : public MessageInOf<SCGetTextNotify> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::SC_GET_TEXT_NOTIFY, true};
  // The notice held for the rest of the process; null until a successful reply.
  static std::shared_ptr<SCGetTextNotify> sCGetTextNotify;

  std::string text;
  float moveToPosX = -1500.0f;  // canvas units
  float duration = 15.0f;       // seconds

  void Execute() override;
};

MESSAGE_IN_FIELDS(SCGetTextNotify, text, moveToPosX, duration)
