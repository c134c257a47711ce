#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"

struct SDL_Texture;

// A picture or a plain colour in the element's rectangle. One picture pixel is one canvas unit
// at native size. A picture that cannot be found draws nothing (the sprite cache logs it once).
class Image : public Graphic {
 public:
  enum class Type {
    SIMPLE,  // the picture stretched over the rectangle
    SLICED,  // nine-patch: the borders keep their size, the middle stretches
    FILLED,  // only the part given by fillMethod, fillOrigin and fillAmount
  };
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;  // picture pixels
  };

  std::string sprite;            // resource path ("Sprites/Icons/Coin"); empty: a plain colour
  Type type = Type::SIMPLE;
  bool preserveAspect = false;   // SIMPLE and FILLED: fit the picture inside, centred
  ImageFill::Method fillMethod = ImageFill::Method::RADIAL_360;
  int fillOrigin = 0;            // see ImageFill's ORIGIN_ and RADIAL_ constants
  float fillAmount = 1.0f;       // 0..1
  bool fillClockwise = true;     // RADIAL_360 only
  Border border;                 // SLICED: picture pixels that do not stretch
  float borderScale = 1.0f;      // SLICED: canvas units per border pixel
  // SIMPLE: shifts the picture inside the rectangle, wrapping around, in picture widths and
  // heights (a scrolling strip).
  Vector2 uvOffset{0, 0};

  // Picture pixels; (0, 0) without a picture or when it is missing.
  Vector2 NativeSize() const;
  // Sets the rectangle's size to the picture's native size (anchors kept together).
  void SetNativeSize();
  // The local rectangle the picture covers: the element's, or the fitted one with preserveAspect.
  Rect DrawRect() const;

  void Draw(const UiDrawContext& ctx) override;

 private:
  void DrawSimple(const UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color c);
  void DrawSliced(const UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color c);
  void DrawFilled(const UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color c);
};
