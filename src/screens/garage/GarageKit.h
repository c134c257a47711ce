#pragma once
#include <cstdint>
#include <string>

#include "platform/Math.h"

class BaseButton;
class GameObject;
class Image;
class Text;

// The garage's shared pieces: the card panels its rows and items sit on, price tags with their
// coin or gem icon, and the once-per-frame purchase gate.
class GarageKit {
 public:
  static constexpr Color CARD = Color::FromRgb(0xfdf3e1);       // light card face
  static constexpr Color CARD_DARK = Color::FromRgb(0x2b2b3a);  // ink
  static constexpr const char* ICON_COIN = "Sprites/UI/IconCoin";
  static constexpr const char* ICON_GEM = "Sprites/UI/IconGem";

  // A light inset card (nine-patch).
  static Image* AddCard(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
  // A coin or gem icon followed by a number, centred on the element; returns the number.
  static Text* AddPrice(GameObject* parent, const std::string& name, const std::string& icon, float fontSize,
                        Vector2 anchor, Vector2 position, Vector2 size);

  // The stage of the paint and driver tabs: the car large on its stand, a title above it, a row
  // of choice cards below and the gem unlock button beside the row.
  struct Chooser {
    GameObject* root = nullptr;
    GameObject* carParent = nullptr;  // carries a CarPicture
    Text* title = nullptr;
    GameObject* list = nullptr;  // lays its cards out in a row
    BaseButton* unlock = nullptr;
    Text* price = nullptr;
  };
  struct ChooserNames {
    const char* root;
    const char* carParent;
    const char* title;
    const char* list;
  };
  static Chooser AddChooser(GameObject* parent, const ChooserNames& names, Vector2 listPosition, Vector2 listSize,
                            float spacing);

  // Shows or hides an element; nothing for null.
  static void SetShown(GameObject* element, bool shown);
  static void SetShown(BaseButton* button, bool shown);
  static bool IsShown(const BaseButton* button);

  // A purchase (money out) may happen once per frame: two presses landing in one frame, a
  // double click, pay once. True when this is the first purchase of the frame.
  static bool TryBeginPurchase();
  // Pays price gems for reason/detail once per frame; without enough gems it offers the gem
  // shop instead. True when paid.
  static bool PayGems(int64_t price, const std::string& reason, const std::string& detail);
  static void ResetPurchaseGate();
};
