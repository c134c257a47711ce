/*
 * Builds the body that the garage's choice cards share and switches its two markers. BuildCard
 * returns loose pointers because the component that will hold them does not exist yet: a subclass
 * adds itself to the root, hands the pieces to Attach and only then activates the root.
 */
#include "screens/garage/ItemChoiceCard.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/garage/GarageKit.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

ItemChoiceCard::Parts ItemChoiceCard::BuildCard(GameObject* parent, const std::string& name, const Look& look) {
  Image* card = GarageKit::AddCard(parent, name, UiKit::CENTER, {0, 0}, look.size);
  GameObject* root = card->gameObject();
  root->SetActive(false);  // wakes once its fields are set
  // The frame is 14 units larger than the card each way, so a 200 by 150 card gets a 214 by 164
  // frame.
  Image* frame = UiKit::AddSliced(root, "Select", "Sprites/UI/SelectFrame", 36, 0.7f, UiKit::CENTER, {0, 0},
                                  look.size + Vector2{14, 14});
  frame->raycastTarget = false;
  Image* picture = UiKit::AddImage(root, "Icon", "", UiKit::CENTER, look.iconOffset, look.size - look.iconInset);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  Image* tickImage = UiKit::AddImage(root, "Tick", "Sprites/UI/IconCheck", {1, 1}, {-look.tickInset, -look.tickInset},
                                     {look.tickSize, look.tickSize});
  tickImage->raycastTarget = false;
  return {root, picture, tickImage->gameObject(), root->AddComponent<BaseButton>(), frame->gameObject()};
}

void ItemChoiceCard::Attach(const Parts& parts) {
  icon = parts.icon;
  tick = parts.tick;
  btnSelect = parts.button;
  select = parts.select;
}

void ItemChoiceCard::MarkChoice(bool chosen, bool inUse) {
  if (select) select->SetActive(chosen);
  if (tick) tick->SetActive(inUse);
}
