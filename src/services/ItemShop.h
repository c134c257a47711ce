#pragma once
#include <string>

#include "core/BaseBehaviour.h"
#include "platform/Math.h"
#include "screens/widgets/IconAmount.h"

class BaseButton;
class GameObject;
struct ShopItemInfo;

// One shop tile, bound to a shop entry by productId: what it delivers and its gem price.
class ItemShop : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemShop";
  static constexpr Vector2 SIZE{196, 226};

  std::string productId;
  BaseButton* btnBuy = nullptr;
  IconAmount textValue;
  IconAmount textPrice;

  static ItemShop* Create(GameObject* parent, const std::string& productId, const std::string& picture,
                          const std::string& valueIcon, Vector2 position);
  void Draw();
  const ShopItemInfo* Entry() const;

 protected:
  void OnAwake() override;

 private:
  void OnBuy();
};
