/*
 * Builds coin and gem log messages; the constructor with arguments first runs the default one, so
 * the context fields are set either way.
 */
#include "online/CSLogCoin.h"

#include "online/LogContext.h"

CSLogCoin::CSLogCoin() {
  LogContext context = LogContext::Now();
  playerId = std::move(context.playerId);
  mode = context.mode;
  level = context.level;
}

CSLogCoin::CSLogCoin(int type_, int64_t value_, std::string where_, std::optional<std::string> detail_) : CSLogCoin() {
  this->type = type_;
  this->value = value_;
  this->where = std::move(where_);
  this->detail = std::move(detail_);
}
