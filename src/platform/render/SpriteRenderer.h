#pragma once
#include <string>

#include "platform/Fadeable.h"
#include "platform/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCache.h"

struct Affine2D;
struct SDL_FRect;
struct SDL_Texture;

// Draws one picture at its object's world position, rotation and scale. A skew (from a
// non-uniform parent scale under a rotated child) is not drawn; rotation and scale are.
class SpriteRenderer : public Renderer, public Fadeable {
 public:
  std::string sprite;          // resource path of the picture, e.g. "Sprites/Car/Body0"; empty draws nothing
  Color color;                 // tint multiplied into the picture, alpha included
  bool flipX = false;          // mirrors about the pivot
  bool flipY = false;
  Vector2 drawSize{0, 0};      // metres (width, height); zero: from the picture (see DrawSizeMetres)
  float pixelsPerUnit = 0.0f;  // picture pixels per metre for the automatic size; 0: height 1 m
  Vector2 pivot{0.5f, 0.5f};   // point of the picture at the object's position: (0, 0) bottom-left, (1, 1) top-right

  // The size the picture is drawn at in local metres, before the object's scale: drawSize when
  // set; else the picture's pixels / pixelsPerUnit; else 1 m high with the picture's aspect
  // (1 x 1 m for a missing picture).
  Vector2 DrawSizeMetres() const;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  void Draw(const RenderContext& ctx) override;

 private:
  void DrawClipped(const RenderContext& ctx, const Affine2D& world, Vector2 size);
  // Upright and large: the rows that show, the solid ones without blending; false when banding
  // would not save anything.
  bool DrawBands(const RenderContext& ctx, SDL_Texture* texture, const SpriteCache::RowBands& bands,
                 const SDL_FRect& dst, int flip);
  // Straight into a software target's pixels; false when the target is not one.
  bool DrawSoftware(const RenderContext& ctx, const Affine2D& world, Vector2 size, float wPx, float hPx);
};
