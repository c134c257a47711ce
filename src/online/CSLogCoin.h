#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// One change of coins or gems, with the signed amount asked for and its where/detail tags.
class CSLogCoin : public MessageOutOf<CSLogCoin> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_LOG_COIN, true};
  static constexpr int TYPE_COIN = 0;
  static constexpr int TYPE_GEM = 1;

  // playerId, mode and level come from the live profile and the run context.
  CSLogCoin();
  CSLogCoin(int type, int64_t value, std::string where, std::optional<std::string> detail);

  std::string playerId;
  int mode = 0;
  int level = 0;
  int type = TYPE_COIN;
  int64_t value = 0;
  std::string where;
  std::optional<std::string> detail;
};

JSON_FIELDS(CSLogCoin, playerId, mode, level, type, value, where, detail)
