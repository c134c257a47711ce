/*
 * Ties each UiTexture to the renderer that made its SDL texture. Objects stay on a shared list
 * from construction to destruction, and a release listener walks that list and resets those whose
 * owner is the released renderer.
 */
#include "platform/ui/UiTexture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/RenderPass.h"

// Every live UiTexture, so a released renderer's textures are freed before it goes.
class UiTextureRegistry {
 public:
  static std::vector<UiTexture*>& All() {
    // Built on first use, so a UiTexture constructed during static initialization already finds a
    // ready list.
    static std::vector<UiTexture*> all;
    return all;
  }
  static void Release(SDL_Renderer* renderer) {
    for (UiTexture* t : All())
      if (t->owner == renderer) t->Reset();
  }
};

namespace {
const int releaseListener = RenderPass::AddReleaseListener([](SDL_Renderer* r) { UiTextureRegistry::Release(r); });
}  // namespace

UiTexture::UiTexture() {
  (void)releaseListener;
  UiTextureRegistry::All().push_back(this);
}

UiTexture::~UiTexture() {
  Reset();
  std::erase(UiTextureRegistry::All(), this);
}

bool UiTexture::Create(SDL_Renderer* renderer, SDL_Surface* surface) {
  // Runs before the null checks, so a failed Create leaves the object empty instead of holding the
  // old picture.
  Reset();
  if (!renderer || !surface) return false;
  texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  owner = renderer;
  width = surface->w;
  height = surface->h;
  return true;
}

void UiTexture::Reset() {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  owner = nullptr;
  width = height = 0;
}
