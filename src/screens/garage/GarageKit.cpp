#include "screens/garage/GarageKit.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
int64_t lastPurchaseFrame = -1;
}

Image* GarageKit::AddCard(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                          Vector2 size) {
  Image* card = UiKit::AddSliced(parent, name, "Sprites/UI/PanelInner", 28, 0.8f, anchor, position, size);
  return card;
}

Text* GarageKit::AddPrice(GameObject* parent, const std::string& name, const std::string& icon, float fontSize,
                          Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* holder = UiKit::AddElement(parent, name, anchor, position, size);
  const float iconSize = fontSize * 1.25f;
  Image* picture = UiKit::AddImage(holder, "Icon", icon, {0, 0.5f}, {iconSize / 2, 0}, {iconSize, iconSize});
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  Text* number = UiKit::AddLabel(holder, "Text", "", fontSize, {0.5f, 0.5f}, {iconSize / 2 + 2, 0},
                                 {size.x - iconSize - 4, size.y});
  return number;
}

bool GarageKit::TryBeginPurchase() {
  if (lastPurchaseFrame == Time::frameCount) return false;
  lastPurchaseFrame = Time::frameCount;
  return true;
}

void GarageKit::ResetPurchaseGate() { lastPurchaseFrame = -1; }

void GarageKit::SetShown(GameObject* element, bool shown) {
  if (element) element->SetActive(shown);
}

void GarageKit::SetShown(BaseButton* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

bool GarageKit::IsShown(const BaseButton* button) { return button && button->gameObject()->activeSelf(); }
