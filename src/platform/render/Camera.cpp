/*
 * Keeps a registry of living cameras and converts between world metres and target pixels. Both
 * point conversions build a RenderContext through MakeContext, the same view world renderers get,
 * so picking and drawing share one scale and centre. The overloads without a size ask RenderPass
 * for the target's, so their result depends on whether a DrawAll is running.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/render/RenderPass.h"

namespace {
std::vector<Camera*>& Cameras() {
  // Built on first call, so a camera constructed during static initialisation still finds the list
  // ready.
  static std::vector<Camera*> cameras;
  return cameras;
}

constexpr float MIN_SIZE = 1e-4f;  // metres; keeps a zero size from dividing by zero
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
  auto& cameras = Cameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

float Camera::aspect() const {
  return static_cast<float>(RenderPass::TargetWidth()) / static_cast<float>(std::max(1, RenderPass::TargetHeight()));
}

float Camera::PixelsPerMetre(int heightPx) const {
  // With orthographicSize 5 on a 720 pixel high target this is 720 / 10 = 72.
  return static_cast<float>(heightPx) / (2.0f * std::max(orthographicSize, MIN_SIZE));
}

Rect Camera::VisibleWorldRect() const {
  Vector3 p = transform()->GetPosition();
  float halfH = std::max(orthographicSize, MIN_SIZE);
  float halfW = halfH * aspect();
  return {p.x - halfW, p.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

RenderContext Camera::MakeContext(SDL_Renderer* renderer, int widthPx, int heightPx) const {
  RenderContext ctx;
  ctx.renderer = renderer;
  ctx.widthPx = widthPx;
  ctx.heightPx = heightPx;
  // The height is raised to 1 for the scale only, because ScreenToWorldPoint divides by it.
  ctx.pixelsPerMetre = PixelsPerMetre(std::max(1, heightPx));
  Vector3 p = transform()->GetPosition();
  ctx.cameraPosition = {p.x, p.y};
  return ctx;
}

Vector2 Camera::WorldToScreenPoint(Vector2 world, int widthPx, int heightPx) const {
  return MakeContext(nullptr, widthPx, heightPx).WorldToScreen(world);
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen, int widthPx, int heightPx) const {
  RenderContext ctx = MakeContext(nullptr, widthPx, heightPx);
  // Inverts RenderContext::WorldToScreen: at 1280x720, size 5 and camera at the origin, pixel
  // (640, 0) gives (0, 360 / 72 = 5), the top edge.
  return {(screen.x - static_cast<float>(widthPx) * 0.5f) / ctx.pixelsPerMetre + ctx.cameraPosition.x,
          (static_cast<float>(heightPx) * 0.5f - screen.y) / ctx.pixelsPerMetre + ctx.cameraPosition.y};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = WorldToScreenPoint(Vector2(world), RenderPass::TargetWidth(), RenderPass::TargetHeight());
  return {s.x, s.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 w = ScreenToWorldPoint(Vector2(screen), RenderPass::TargetWidth(), RenderPass::TargetHeight());
  return {w.x, w.y, screen.z};
}
