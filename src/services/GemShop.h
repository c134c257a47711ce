#pragma once
#include <string>

// Buying shop entries with gems.
class GemShop {
 public:
  enum class BuyResult {
    NO_ITEM,         // no entry with that id, or it has no gem price: nothing happens
    NOT_ENOUGH_GEM,  // nothing changes
    BOUGHT,          // gems paid ("BuyItemShopByGem"), coins or boosters delivered
  };
  static constexpr const char* TEXT_BOUGHT = "Buy complete";
  static constexpr const char* TEXT_NOT_ENOUGH = "Not enough gem!";

  static BuyResult Buy(const std::string& productId);
};
