#include "online/CSLogCoin.h"

#include "online/LogContext.h"

CSLogCoin::CSLogCoin() {
  LogContext context = LogContext::Now();
  playerId = std::move(context.playerId);
  mode = context.mode;
  level = context.level;
}

CSLogCoin::CSLogCoin(int type, int64_t value, std::string where, std::optional<std::string> detail) : CSLogCoin() {
  this->type = type;
  this->value = value;
  this->where = std::move(where);
  this->detail = std::move(detail);
}
