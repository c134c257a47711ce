#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// A texture an interface element made for itself (a rendered text), owned by that element.
// It is freed with its owner, or earlier when its renderer is released
// (RenderPass::ReleaseRenderer), after which Valid() is false and the owner makes a new one.
class UiTexture {
 public:
  UiTexture();
  ~UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  // Replaces the texture with one made from the surface (null surface: just frees).
  bool Create(SDL_Renderer* renderer, SDL_Surface* surface);
  void Reset();
  bool Valid(SDL_Renderer* renderer) const { return texture && owner == renderer; }
  SDL_Texture* Get() const { return texture; }
  int Width() const { return width; }    // pixels
  int Height() const { return height; }  // pixels

 private:
  friend class UiTextureRegistry;
  SDL_Texture* texture = nullptr;
  SDL_Renderer* owner = nullptr;
  int width = 0;
  int height = 0;
};
