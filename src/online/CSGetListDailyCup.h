/*
 * Declares a request whose only field is the asking player's id, which the constructor can take
 * directly and JSON_FIELDS lists for the JSON form.
 */
#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// Asks for the daily cups on offer.
class CSGetListDailyCup : public MessageOutOf<CSGetListDailyCup> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_GET_LIST_DAILY_CUP, true};
  CSGetListDailyCup() = default;
  explicit CSGetListDailyCup(std::string playerId_) : playerId(std::move(playerId_)) {}
  std::string playerId;
};

JSON_FIELDS(CSGetListDailyCup, playerId)
