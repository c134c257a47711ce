#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/render/RenderContext.h"

// Base of everything the world pass draws (sprites, shapes, particles). Renderers draw by sorting
// layer, then by sortingOrder, lowest first; equal ones in the order they were created.
class Renderer : public Behaviour {
 public:
  static constexpr const char* LAYER_BACKGROUND = "Background";
  static constexpr const char* LAYER_DEFAULT = "Default";
  static constexpr const char* LAYER_FOREGROUND = "ForeGround";
  static constexpr const char* LAYER_UI = "UI";

  Renderer();
  ~Renderer() override;

  std::string sortingLayer = LAYER_DEFAULT;  // one of the LAYER_ names; unknown names draw as Default
  int sortingOrder = 0;                      // within the layer, higher draws on top

  // Draws onto ctx.renderer. Called only while active and enabled.
  virtual void Draw(const RenderContext& ctx) = 0;

  // The screen area this renderer's next Draw is sure to paint opaquely: every column from x0Px
  // to x1Px, from fromRowPx down to the bottom of the target. False when there is none.
  struct Cover {
    float x0Px = 0, x1Px = 0, fromRowPx = 0;
  };
  virtual bool CoverBelow(const RenderContext& ctx, Cover& cover) {
    (void)ctx;
    (void)cover;
    return false;
  }

  // Position of a layer in the drawing order: Background 0, Default 1, ForeGround 2, UI 3.
  static int SortingLayerIndex(const std::string& layer);
  // Every live renderer, in creation order.
  static const std::vector<Renderer*>& All();
  // Creation sequence number: the last tie-breaker of the drawing order.
  uint64_t CreationSequence() const { return sequence; }

 private:
  uint64_t sequence;
};
