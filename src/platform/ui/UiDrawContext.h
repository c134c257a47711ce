#pragma once
#include "platform/Math.h"
#include "platform/Transform.h"

struct SDL_Renderer;

// What a Graphic needs to draw itself once.
struct UiDrawContext {
  SDL_Renderer* renderer = nullptr;
  Affine2D localToScreen;       // the element's local canvas units to target pixels (y down)
  float alpha = 1.0f;           // product of the enclosing CanvasGroups' alphas
  float pixelsPerUnit = 1.0f;   // target pixels per canvas unit (the canvas's scale factor)
};
