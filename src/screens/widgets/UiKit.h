#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/ui/Text.h"

class BaseButton;
class GameObject;
class Image;

// Small builders for the game's interface in its one flat style: pictures from
// resources/Sprites/UI, white bold labels with the ink outline, pill and round buttons.
// Positions and sizes are canvas units; an anchor is a fraction of the parent's rectangle and
// the element's pivot sits at the anchor plus position.
class UiKit {
 public:
  static constexpr Color INK = Color::FromRgb(0x2b2b3a);  // outline and dark text
  static constexpr Color WHITE = Color::FromRgb(0xffffff);
  static constexpr Vector2 CENTER{0.5f, 0.5f};
  static constexpr Vector2 PILL_SIZE{240, 84};  // the pill picture is 320 x 110
  static constexpr Vector2 ROUND_SIZE{96, 96};

  // An empty element at the anchor.
  static GameObject* AddElement(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                                Vector2 size);
  // An empty element covering the parent, inset on every side.
  static GameObject* AddStretched(GameObject* parent, const std::string& name, float inset = 0.0f);
  // A picture (or a plain colour when sprite is empty).
  static Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                         Vector2 position, Vector2 size);
  // A nine-patch picture; border in picture pixels, drawn at borderScale canvas units per pixel.
  static Image* AddSliced(GameObject* parent, const std::string& name, const std::string& sprite, float border,
                          float borderScale, Vector2 anchor, Vector2 position, Vector2 size);
  // A label: white, bold, outlined, shrinking to fit its rectangle.
  static Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                        Vector2 anchor, Vector2 position, Vector2 size);
  // Body text: ink coloured, wrapped, centred.
  static Text* AddBodyText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                           Vector2 anchor, Vector2 position, Vector2 size);
  // A pill button with a label; colour is a picture suffix: Green, Blue, Orange, Red, Purple,
  // Yellow or Grey.
  static BaseButton* AddPillButton(GameObject* parent, const std::string& name, const std::string& label,
                                   const std::string& colour, Vector2 anchor, Vector2 position,
                                   Vector2 size = PILL_SIZE);
  // A round button with an icon ("Sprites/UI/IconClose").
  static BaseButton* AddRoundButton(GameObject* parent, const std::string& name, const std::string& icon,
                                    const std::string& colour, Vector2 anchor, Vector2 position,
                                    Vector2 size = ROUND_SIZE);
  // Gives a text the game's label look.
  static void StyleLabel(Text* text, float fontSize);
  // Destroys every child of parent at once (a list about to be filled again); nothing for null.
  static void ClearChildren(GameObject* parent);
};
