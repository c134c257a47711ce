#pragma once
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Transform.h"

// The root of an interface tree drawn over the world. It lays its children out in canvas units
// (the reference resolution's pixels) and scales them to the window. Canvases draw in ascending
// sortingOrder (equal ones in creation order), later ones on top; inside a canvas children draw
// in hierarchy order, a later sibling on top of an earlier one. A Canvas below another Canvas is
// an ordinary element of the outer one.
class Canvas : public Behaviour {
 public:
  enum class ScaleMode {
    CONSTANT_PIXEL_SIZE,     // scaleFactor window pixels per canvas unit
    SCALE_WITH_SCREEN_SIZE,  // the reference resolution scaled to the window
  };

  Canvas();
  ~Canvas() override;

  ScaleMode scaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
  Vector2 referenceResolution{1280, 720};  // canvas units the layout is made for
  // 0 follows the window's width, 1 its height, between them a logarithmic blend.
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // window pixels per canvas unit in CONSTANT_PIXEL_SIZE
  int sortingOrder = 0;      // higher draws on top and is hit first

  // Window pixels per canvas unit on a target of the given pixel size.
  float ScaleFactorFor(int widthPx, int heightPx) const;
  // The same for the current target (RenderPass::TargetWidth, TargetHeight).
  float ScaleFactor() const;
  // Canvas units covered by the current target.
  Vector2 Size() const;
  // The canvas's own rectangle in canvas units: Size() centred on the origin.
  Rect RootRect() const;
  // Canvas units (origin at the canvas centre, y up) to window pixels (origin top left, y down).
  Affine2D CanvasToScreen() const;
  Affine2D CanvasToScreenFor(int widthPx, int heightPx) const;

  // True when no ancestor of the object carries a Canvas.
  bool IsRootCanvas() const;
  // Root canvases on active objects and enabled, in drawing order (the top-most last).
  static std::vector<Canvas*> RootCanvases();
  void Awake() override;
  uint64_t CreationSequence() const { return sequence; }

 private:
  uint64_t sequence;
};
