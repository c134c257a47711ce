/*
 * Builds the garage's shared interface pieces and guards its payments. The builders only lay out
 * elements and return the parts a caller has to fill or listen to. Payments go through one frame
 * stamp, which PayGems uses itself and coin purchases claim by calling TryBeginPurchase before
 * taking money.
 */
#include "screens/garage/GarageKit.h"

#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/dialogs/IDialogConfirmOpenShop.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/CarPicture.h"
#include "screens/widgets/UiKit.h"

namespace {
// Frame of the last accepted purchase, shared by coin and gem payments; -1 means none yet.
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
  // The number gives up the icon's width plus 4 units and moves right by half of that. With font
  // size 34 and width 200 the icon is 42.5 wide, so the label is 153.5 wide and sits 23.25 right
  // of the middle.
  Text* number = UiKit::AddLabel(holder, "Text", "", fontSize, {0.5f, 0.5f}, {iconSize / 2 + 2, 0},
                                 {size.x - iconSize - 4, size.y});
  return number;
}

bool GarageKit::TryBeginPurchase() {
  // The first caller stamps the frame, so a second call in frame 120 finds 120 and is refused,
  // whichever item it wanted to buy.
  if (lastPurchaseFrame == Time::frameCount) return false;
  lastPurchaseFrame = Time::frameCount;
  return true;
}

// Lets the next purchase through even in the frame of the last one.
void GarageKit::ResetPurchaseGate() { lastPurchaseFrame = -1; }

void GarageKit::SetShown(GameObject* element, bool shown) {
  if (element) element->SetActive(shown);
}

void GarageKit::SetShown(BaseButton* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// False for a null button as well as for a hidden one.
bool GarageKit::IsShown(const BaseButton* button) { return button && button->gameObject()->activeSelf(); }

// Title and price start empty, the list has no cards and the unlock button has no listener yet;
// the caller supplies them.
GarageKit::Chooser GarageKit::AddChooser(GameObject* parent, const ChooserNames& names, Vector2 listPosition,
                                         Vector2 listSize, float spacing) {
  Chooser c;
  c.root = UiKit::AddStretched(parent, names.root);
  Image* stage = UiKit::AddImage(c.root, "Stage", "Sprites/UI/GarageStage", UiKit::CENTER, {0, -40}, {760, 120});
  stage->raycastTarget = false;
  stage->preserveAspect = true;
  c.carParent = UiKit::AddElement(c.root, names.carParent, UiKit::CENTER, {0, -10}, {900, 360});
  auto* picture = c.carParent->AddComponent<CarPicture>();
  picture->unitsPerMetre = 120.0f;
  picture->raycastTarget = false;
  c.title = UiKit::AddLabel(c.root, names.title, "", 40, UiKit::CENTER, {0, 236}, {600, 56});
  c.list = UiKit::AddElement(c.root, names.list, UiKit::CENTER, listPosition, listSize);
  auto* layout = c.list->AddComponent<LayoutGroup>();
  layout->axis = LayoutGroup::Axis::HORIZONTAL;
  layout->spacing = spacing;
  layout->childAlignment = TextAnchor::MIDDLE_CENTER;
  Image* face = UiKit::AddSliced(c.root, "BtnUnlock", "Sprites/UI/ButtonPill_Purple", 48, 1.0f, UiKit::CENTER,
                                 {470, -262}, {300, 112});
  UiKit::AddLabel(face->gameObject(), "Caption", "UNLOCK", 32, UiKit::CENTER, {0, 24}, {220, 38});
  c.price = AddPrice(face->gameObject(), "Price", ICON_GEM, 34, UiKit::CENTER, {0, -14}, {200, 46});
  c.unlock = face->gameObject()->AddComponent<BaseButton>();
  return c;
}

bool GarageKit::PayGems(int64_t price, const std::string& reason, const std::string& detail) {
  if (!GameData::DATA) return false;
  // Checked before the gate is claimed, so a refused payment does not use up the frame's one
  // purchase.
  if (!GameData::DATA->EnoughGem(price)) {
    IDialogConfirmOpenShop(IDialogConfirmOpenShop::TYPE_GEM).Show();
    return false;
  }
  if (!TryBeginPurchase()) return false;
  GameData::DATA->UpdateGem(-price, reason, detail, true);
  return true;
}
