/*
 * Sells a shop entry for gems in one call: it looks the entry up, checks the balance, takes the
 * gems and then delivers. Each refusal returns before the first change to the profile.
 */
#include "services/GemShop.h"

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ShopItemInfo.h"

GemShop::BuyResult GemShop::Buy(const std::string& productId) {
  const ShopItemInfo* item = GameConfig::CONFIG ? GameConfig::CONFIG->GetShopItem(productId) : nullptr;
  GameData* profile = GameData::DATA.get();
  // A price of zero or less is refused, so nothing is given away free and the negated price cannot
  // add gems.
  if (!item || !item->enable || item->priceGem <= 0 || !profile) return BuyResult::NO_ITEM;
  if (!profile->EnoughGem(item->priceGem)) return BuyResult::NOT_ENOUGH_GEM;
  profile->UpdateGem(-item->priceGem, "BuyItemShopByGem", productId, true);
  // Boosters are counted in int; coins use the full value.
  const int count = static_cast<int>(item->value);
  switch (item->type) {
    case ProductType::BUY_COIN: profile->UpdateCoin(item->value, "BuyCoinByGem", productId, true, true, true); break;
    case ProductType::BUY_BOOSTER_SPEED: profile->itemData.UpdateBoosterSpeed(count, true); break;
    case ProductType::BUY_BOOSTER_JUMP: profile->itemData.UpdateBoosterJump(count, true); break;
    case ProductType::BUY_BOOSTER_FUEL: profile->itemData.UpdateBoosterFuel(count, true); break;
  }
  return BuyResult::BOUGHT;
}
