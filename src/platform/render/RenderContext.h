#pragma once
#include "platform/Math.h"

struct SDL_Renderer;

// What a world renderer needs to draw one frame: the target and the camera's view of the world.
// World y points up, screen y down; the camera's position is at the centre of the target.
struct RenderContext {
  SDL_Renderer* renderer = nullptr;
  int widthPx = 0;                 // target size in pixels
  int heightPx = 0;
  float pixelsPerMetre = 72.0f;    // screen pixels per world metre
  Vector2 cameraPosition;          // world metres shown at the centre of the target
  // Rows from here to the bottom of the target are painted over by opaque drawing later in the
  // pass (the ground), so what is drawn now may leave them out. Past the target: nothing is.
  float hiddenFromRowPx = 1e9f;

  // World metres to screen pixels (origin top-left).
  Vector2 WorldToScreen(Vector2 world) const {
    return {(world.x - cameraPosition.x) * pixelsPerMetre + static_cast<float>(widthPx) * 0.5f,
            static_cast<float>(heightPx) * 0.5f - (world.y - cameraPosition.y) * pixelsPerMetre};
  }
  // True when the world box between min and max (metres) overlaps the target.
  bool Overlaps(Vector2 worldMin, Vector2 worldMax) const {
    float halfW = static_cast<float>(widthPx) * 0.5f / pixelsPerMetre;
    float halfH = static_cast<float>(heightPx) * 0.5f / pixelsPerMetre;
    return worldMax.x >= cameraPosition.x - halfW && worldMin.x <= cameraPosition.x + halfW &&
           worldMax.y >= cameraPosition.y - halfH && worldMin.y <= cameraPosition.y + halfH;
  }
};
