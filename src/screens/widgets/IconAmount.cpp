/*
 * Builds a square icon with a left-aligned label beside it and returns pointers to the parts, so
 * that SetText can change the value later.
 */
#include "screens/widgets/IconAmount.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/widgets/UiKit.h"

IconAmount IconAmount::Create(GameObject* parent, const std::string& name, const std::string& iconSprite,
                                  const std::string& value, float fontSize, Vector2 anchor, Vector2 position,
                                  Vector2 size) {
  IconAmount view;
  view.root = UiKit::AddElement(parent, name, anchor, position, size);
  const float side = size.y;
  // CounterFlight finds its target by the name "Icon" next to the text, so the name and the shared
  // parent matter.
  view.icon = UiKit::AddImage(view.root, "Icon", iconSprite, {0, 0.5f}, {side / 2, 0}, {side, side});
  view.icon->preserveAspect = true;
  view.icon->raycastTarget = false;
  // For a size of 160 x 40 the icon covers 0 to 40; the text is centred at 104 and 112 wide, so it
  // runs from 48 to 160. The width must exceed the height by more than 8 to leave room for text.
  view.text = UiKit::AddLabel(view.root, "Text", value, fontSize, {0, 0.5f}, {side + (size.x - side) / 2 + 4, 0},
                              {size.x - side - 8, size.y});
  view.text->alignment = TextAnchor::MIDDLE_LEFT;
  return view;
}

void IconAmount::SetText(const std::string& value) const {
  if (text) text->text = value;
}
