#pragma once
#include <cstdint>
#include <string>

#include "data/ProductType.h"
#include "platform/Json.h"

// One gem-priced shop entry; a shop tile finds it by productId.
struct ShopItemInfo {
  bool enable = true;
  std::string productId;
  int64_t priceGem = 0;
  int64_t value = 0;  // coins or boosters delivered
  ProductType type = ProductType::BUY_COIN;
};

JSON_FIELDS(ShopItemInfo, enable, productId, priceGem, value, type)
