#pragma once
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Transform.h"

struct PixelPicture;
struct SDL_Renderer;
struct SDL_Texture;

// Drawing primitives of the interface: shapes in an element's local canvas units, mapped to the
// target through the element's matrix. Axis-aligned shapes go through the renderer's rectangle
// and copy calls (pixel exact); rotated ones through triangle geometry.
class UiPainter {
 public:
  // Fills the local rectangle (x, y the bottom-left corner) with a colour.
  static void FillRect(SDL_Renderer* renderer, const Affine2D& localToScreen, const Rect& local, Color color);
  // Draws part of a texture onto the local rectangle. uv: the part, in fractions of the texture,
  // x, y its top-left corner (v runs down the picture). snap puts an unscaled texture on whole
  // pixels so text stays crisp. The colour multiplies the texture.
  static void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2D& localToScreen,
                          const Rect& local, const Rect& uv, Color color, bool snap = false);
  // A fan of triangles around fan[0], textured (or plain when texture is null) with uv taken
  // from where each point lies in the local rectangle uvRect.
  static void DrawFan(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2D& localToScreen,
                      const std::vector<Vector2>& fan, const Rect& uvRect, Color color);
  // The whole picture onto the local rectangle straight into a software target's pixels (see
  // SoftwareBlit); false when the renderer has no such target.
  static bool DrawPixels(SDL_Renderer* renderer, const std::shared_ptr<PixelPicture>& picture,
                         const Affine2D& localToScreen, const Rect& local, Color color);
  static bool IsAxisAligned(const Affine2D& m);
};
