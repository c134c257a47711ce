#pragma once
#include "online/MessageBase.h"
#include "online/MessageName.h"

// Asks for the race's scrolling notice.
class CSGetTextNotify : public MessageOutOf<CSGetTextNotify> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_GET_TEXT_NOTIFY, true};
};

MESSAGE_NO_FIELDS(CSGetTextNotify)
