/*
 * Creates interface objects by stacking small builders. Pictures, labels and body texts start from
 * AddElement, which makes and places the object, and then add and set up one component. The button
 * builders go a step further: a picture, a child label or icon on it, and a BaseButton on the
 * picture's own object. The component comes back to the caller, who can still change what the
 * builder set.
 */
#include "screens/widgets/UiKit.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/widgets/BaseButton.h"

namespace {
// Where the label sits on the button pictures, as a fraction of the picture's height above its
// centre: the pill's label centre is at (160, 50) of 320 x 110, the round one's at (60, 58) of 120.
constexpr float PILL_LABEL_LIFT = 5.0f / 110.0f;
// Each lift is the picture's centre minus the label's y: 55 - 50 = 5 and 60 - 58 = 2. A round
// button 96 high thus raises its icon by 1.6 units.
constexpr float ROUND_ICON_LIFT = 2.0f / 120.0f;
}  // namespace

GameObject* UiKit::AddElement(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                              Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  // Both anchors are the same point, so the element does not stretch with its parent and sizeDelta
  // is its real size.
  rt->SetAnchors(anchor, anchor);
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return o;
}

GameObject* UiKit::AddStretched(GameObject* parent, const std::string& name, float inset) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  rt->Stretch();
  // The offsets run from the parent's opposite corners, hence the opposite signs: inset 10 in a
  // parent 200 wide leaves 180.
  rt->SetOffsetMin({inset, inset});
  rt->SetOffsetMax({-inset, -inset});
  return o;
}

Image* UiKit::AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 position, Vector2 size) {
  auto* image = AddElement(parent, name, anchor, position, size)->AddComponent<Image>();
  image->sprite = sprite;
  return image;
}

Image* UiKit::AddSliced(GameObject* parent, const std::string& name, const std::string& sprite, float border,
                        float borderScale, Vector2 anchor, Vector2 position, Vector2 size) {
  Image* image = AddImage(parent, name, sprite, anchor, position, size);
  image->type = Image::Type::SLICED;
  // One value serves all four sides, so it suits pictures whose frame is equally thick all round.
  image->border = {border, border, border, border};
  image->borderScale = borderScale;
  return image;
}

void UiKit::StyleLabel(Text* text, float fontSize) {
  text->fontSize = fontSize;
  text->bold = true;
  text->color = WHITE;
  text->outline = true;
  text->outlineColor = INK;
  // Size 46 gets the 3 unit outline and may shrink to 23; size 30 gets 2 and may shrink to 15.
  text->outlineWidth = fontSize >= 40 ? 3.0f : 2.0f;
  text->wrap = false;
  text->bestFit = true;
  text->bestFitMinSize = fontSize * 0.5f;
  // A label takes no presses itself, so on a button they reach the picture beneath.
  text->raycastTarget = false;
}

Text* UiKit::AddLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                      Vector2 anchor, Vector2 position, Vector2 size) {
  auto* label = AddElement(parent, name, anchor, position, size)->AddComponent<Text>();
  label->text = text;
  StyleLabel(label, fontSize);
  return label;
}

Text* UiKit::AddBodyText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                         Vector2 anchor, Vector2 position, Vector2 size) {
  auto* body = AddElement(parent, name, anchor, position, size)->AddComponent<Text>();
  body->text = text;
  body->fontSize = fontSize;
  body->color = INK;
  body->wrap = true;
  body->bestFit = true;
  body->bestFitMinSize = fontSize * 0.6f;
  body->lineSpacing = 1.1f;
  body->alignment = TextAnchor::MIDDLE_CENTER;
  body->raycastTarget = false;
  return body;
}

BaseButton* UiKit::AddPillButton(GameObject* parent, const std::string& name, const std::string& label,
                                 const std::string& colour, Vector2 anchor, Vector2 position, Vector2 size) {
  Image* picture = AddImage(parent, name, "Sprites/UI/ButtonPill_" + colour, anchor, position, size);
  GameObject* button = picture->gameObject();
  // Everything scales with the button: at 240 x 84 the font is 31.92, the lift about 3.8 and the
  // label box 196.8 x 52.08.
  AddLabel(button, "Text", label, size.y * 0.38f, CENTER, {0, size.y * PILL_LABEL_LIFT},
           {size.x * 0.82f, size.y * 0.62f});
  // Last, so that it records the label it dims.
  return button->AddComponent<BaseButton>();
}

BaseButton* UiKit::AddRoundButton(GameObject* parent, const std::string& name, const std::string& icon,
                                  const std::string& colour, Vector2 anchor, Vector2 position, Vector2 size) {
  Image* picture = AddImage(parent, name, "Sprites/UI/ButtonRound_" + colour, anchor, position, size);
  GameObject* button = picture->gameObject();
  Image* iconImage = AddImage(button, "Icon", icon, CENTER, {0, size.y * ROUND_ICON_LIFT}, size * 0.56f);
  iconImage->preserveAspect = true;
  iconImage->raycastTarget = false;
  return button->AddComponent<BaseButton>();
}

// Works from the last child back until none is left. The loop ends only because DestroyImmediate
// removes the child at once; a deferred destroy would leave childCount unchanged.
void UiKit::ClearChildren(GameObject* parent) {
  if (!parent) return;
  while (parent->childCount() > 0) GameObject::DestroyImmediate(parent->GetChild(parent->childCount() - 1));
}
