/*
 * Draws engine frames into a 32-bit memory surface and reads them back as a PNG or as single
 * colours. The constructor makes the surface first and then a software renderer that writes into
 * it; if either step fails, renderer stays null and DrawFrame does nothing. The object owns both
 * handles.
 */
#include "platform/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareBlit.h"

namespace {
constexpr int MAX_SIDE_PX = 16384;
}

OffscreenTarget::OffscreenTarget(int widthPx, int heightPx)
    : width(std::clamp(widthPx, 1, MAX_SIDE_PX)), height(std::clamp(heightPx, 1, MAX_SIDE_PX)) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("OffscreenTarget: cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
               " picture: " + SDL_GetError());
    return;
  }
  renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("OffscreenTarget: cannot make a software renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SoftwareBlit::Attach(renderer, surface);
}

OffscreenTarget::~OffscreenTarget() {
  if (renderer) {
    // Caches must free their textures while the renderer that made them still exists.
    RenderPass::ReleaseRenderer(renderer);
    SDL_DestroyRenderer(renderer);
  }
  // Freed last, since the renderer draws into this memory.
  if (surface) SDL_FreeSurface(surface);
}

void OffscreenTarget::DrawFrame() {
  if (!renderer) return;
  SoftwareBlit::NextFrame(renderer);
  RenderSystem::DrawFrame(renderer, width, height);
  // SDL may queue draw commands; flushing puts the pixels in the surface before SavePng or PixelAt
  // reads them.
  SDL_RenderFlush(renderer);
}

bool OffscreenTarget::SavePng(const std::string& path) const {
  if (!surface) return false;
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log::Error("OffscreenTarget: cannot save '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

Color OffscreenTarget::PixelAt(int x, int y) const {
  if (!surface || x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // pitch is the row length in bytes and may include padding, so rows are stepped in bytes before
  // the cast to 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
