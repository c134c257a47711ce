/*
 * Builds a shop tile for one product, shows its amount and gem price, and buys it when the button
 * is clicked. Create lays out the elements and fills the tile's fields, then Draw writes the
 * current values. The tile keeps only the product id, and the purchase itself is left to GemShop.
 */
#include "services/ItemShop.h"

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/ShopItemInfo.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/dialogs/IDialogNotify.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "services/GemShop.h"

ItemShop* ItemShop::Create(GameObject* parent, const std::string& productId, const std::string& picture,
                           const std::string& valueIcon, Vector2 position) {
  GameObject* root = UiKit::AddElement(parent, "ItemShop_" + productId, {0, 1}, position, SIZE);
  UiKit::AddSliced(root, "Back", "Sprites/UI/PanelInner", 24, 1.0f, UiKit::CENTER, {0, 0}, SIZE)->raycastTarget = false;
  Image* art = UiKit::AddImage(root, "Picture", picture, {0.5f, 1}, {0, -62}, {120, 96});
  art->preserveAspect = true;
  art->raycastTarget = false;
  auto* tile = root->AddComponent<ItemShop>();
  tile->productId = productId;
  tile->textValue = IconAmount::Create(root, "TextValue", valueIcon, "", 28, {0.5f, 0.5f}, {0, -30}, {170, 40});
  tile->btnBuy = UiKit::AddPillButton(root, "BtnBuy", "", "Purple", {0.5f, 0}, {0, 34}, {170, 60});
  // The price is a child of the button, so it belongs to the button's layout.
  tile->textPrice = IconAmount::Create(tile->btnBuy->gameObject(), "TextPrice", "Sprites/UI/IconGem", "", 28,
                                         UiKit::CENTER, {0, 4}, {120, 40});
  // Comes last, because it needs the product id and both text elements.
  tile->Draw();
  return tile;
}

// Looked up on each call instead of stored, so the tile follows a replaced configuration and holds
// no pointer into an old one.
const ShopItemInfo* ItemShop::Entry() const {
  return GameConfig::CONFIG ? GameConfig::CONFIG->GetShopItem(productId) : nullptr;
}

void ItemShop::OnAwake() {
  if (btnBuy) btnBuy->onClick.AddListener([this] { OnBuy(); });
}

void ItemShop::Draw() {
  const ShopItemInfo* item = Entry();
  if (!item) return;  // keeps its layout
  // Works both ways: a disabled entry hides the tile, and a later Draw shows it again once the
  // entry is enabled.
  gameObject()->SetActive(item->enable);
  if (!item->enable) return;
  textValue.SetText(AppUtils::FormatNumber(item->value));
  textPrice.SetText(AppUtils::FormatMoney(static_cast<double>(item->priceGem)));
}

void ItemShop::OnBuy() {
  // Logged before the purchase, so clicks that end in a refusal are counted too.
  CSLogUIEvent::Send(EViewId::VIEW_SHOP, EUIId::VIEW_SHOP_CLICK_ITEM, productId);
  switch (GemShop::Buy(productId)) {
    // No message is shown, as nothing was bought or charged.
    case GemShop::BuyResult::NO_ITEM: break;
    case GemShop::BuyResult::NOT_ENOUGH_GEM: IDialogNotify(GemShop::TEXT_NOT_ENOUGH).Show(); break;
    case GemShop::BuyResult::BOUGHT: IDialogNotify(GemShop::TEXT_BOUGHT).Show(); break;
  }
}
