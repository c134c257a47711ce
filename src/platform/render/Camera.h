#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/render/RenderContext.h"

// An orthographic camera looking down the z axis at the world. It shows orthographicSize metres
// above and below its position; the width follows the target's aspect. It does not rotate.
class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5.0f;                    // half the visible height, metres
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // fills the target before the world is drawn

  // The first enabled camera on an active object (in creation order), or null.
  static Camera* main();

  // Width / height of the current target (RenderPass::TargetWidth, TargetHeight).
  float aspect() const;
  // Screen pixels per world metre on a target heightPx pixels high.
  float PixelsPerMetre(int heightPx) const;
  // The visible world rectangle in metres (x, y = bottom-left) on the current target.
  Rect VisibleWorldRect() const;

  // World metres to screen pixels (origin top-left, y down) of the current target; z is kept.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Screen pixels (origin top-left) to world metres; z is kept.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The same for an explicit target size in pixels.
  Vector2 WorldToScreenPoint(Vector2 world, int widthPx, int heightPx) const;
  Vector2 ScreenToWorldPoint(Vector2 screen, int widthPx, int heightPx) const;

  // The view of this camera on a target of the given size, for world renderers.
  RenderContext MakeContext(SDL_Renderer* renderer, int widthPx, int heightPx) const;
};
