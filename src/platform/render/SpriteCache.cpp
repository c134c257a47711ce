#include "platform/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/render/RenderPass.h"
#include "platform/render/SoftwareBlit.h"

namespace {
enum class PictureKind { MISSING, SVG, RASTER };

struct Picture {
  PictureKind kind = PictureKind::MISSING;
  std::string bytes;               // the SVG document, kept to rasterise other sizes
  SDL_Surface* surface = nullptr;  // a raster picture, kept to make textures on other renderers
  int width = 0;                   // natural size, pixels
  int height = 0;
};

struct SizedTexture {
  int step = 0;  // size step of an SVG raster; 0 for raster pictures
  bool trimmed = false;  // made without the picture's clear rows
  SDL_Texture* texture = nullptr;
  uint64_t lastUse = 0;
  SpriteCache::RowBands bands;
};

// What each row of a surface holds (see RowBands); a surface without alpha is all opaque.
SpriteCache::RowBands BandsOf(SDL_Surface* s) {
  SpriteCache::RowBands b;
  b.height = s ? s->h : 0;
  if (!s || s->format->BytesPerPixel != 4 || s->format->Amask == 0 || SDL_MUSTLOCK(s)) {
    b.opaqueTo = b.height;
    return b;
  }
  const Uint32 mask = s->format->Amask;
  std::vector<uint8_t> kind(static_cast<size_t>(s->h));  // 0 clear, 1 opaque, 2 mixed
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    Uint32 all = mask, any = 0;
    for (int x = 0; x < s->w; ++x) {
      all &= row[x];
      any |= row[x];
    }
    kind[static_cast<size_t>(y)] = (any & mask) == 0 ? 0 : (all & mask) == mask ? 1 : 2;
  }
  while (b.clearTop < b.height && kind[static_cast<size_t>(b.clearTop)] == 0) ++b.clearTop;
  while (b.clearBottom < b.height - b.clearTop && kind[static_cast<size_t>(b.height - 1 - b.clearBottom)] == 0)
    ++b.clearBottom;
  // The longest stretch of opaque rows.
  b.opaqueFrom = b.opaqueTo = b.clearTop;
  for (int y = b.clearTop; y < b.height;) {
    int end = y;
    while (end < b.height && kind[static_cast<size_t>(end)] == 1) ++end;
    if (end - y > b.opaqueTo - b.opaqueFrom) {
      b.opaqueFrom = y;
      b.opaqueTo = end;
    }
    y = end + 1;
  }
  return b;
}

struct SizedPixels {
  int step = 0;
  std::shared_ptr<PixelPicture> picture;  // null when it could not be made
  uint64_t lastUse = 0;
};

// The size to answer a request at step: that step, else the nearest larger one made within
// REUSE_LARGER_STEPS; usable(size, sameStep) says which may answer. Drawn a little smaller than
// its raster a picture looks the same, and a zoom that wavers about a step would otherwise make
// and keep a raster for each side.
template <class Sized, class Usable>
Sized* Reusable(std::vector<Sized>& sized, int step, Usable usable) {
  Sized* best = nullptr;
  for (Sized& s : sized) {
    if (s.step == step && usable(s, true)) return &s;
    if (s.step > step && s.step <= step + SpriteCache::REUSE_LARGER_STEPS && usable(s, false) &&
        (!best || s.step < best->step))
      best = &s;
  }
  return best;
}

// Lets go of the smaller sizes a new raster at step answers for from now on (of those alike says
// it would); release frees one.
template <class Sized, class Alike, class Release>
void DropCovered(std::vector<Sized>& sized, int step, Alike alike, Release release) {
  std::erase_if(sized, [&](Sized& s) {
    if (s.step >= step || s.step < step - SpriteCache::REUSE_LARGER_STEPS || !alike(s)) return false;
    release(s);
    return true;
  });
}

struct RendererTextures {
  std::unordered_map<std::string, std::vector<SizedTexture>> byPath;
  SDL_Texture* missingMark = nullptr;
  SDL_Texture* softCircle = nullptr;
};

struct CacheState {
  std::unordered_map<std::string, Picture> pictures;
  std::map<SDL_Renderer*, RendererTextures> renderers;
  std::unordered_map<std::string, std::vector<SizedPixels>> pixels;
  std::unordered_set<std::string> reported;  // problems already logged, one line each
  uint64_t useClock = 0;
  int rasterCount = 0;
  const Scene* scene = nullptr;  // the active scene the pictures were made for
};

CacheState& State() {
  static CacheState state;
  return state;
}

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

void ReportOnce(const std::string& key, const std::string& line) {
  if (State().reported.insert(key).second) Log::Error(line);
}

bool ReadFile(const std::string& file, std::string* out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

constexpr int PROBE_PX = 256;                // size of the raster that measures an SVG without a pixel size
constexpr float MAX_DOCUMENT_PX = 16384.0f;  // larger documents are refused as broken

SDL_Surface* LoadSvg(const std::string& bytes, int widthPx, int heightPx) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, widthPx, heightPx);
  SDL_RWclose(rw);
  return s;
}

// The value of attribute name in the tag text, or empty.
std::string AttributeOf(const std::string& tag, const std::string& name) {
  for (size_t at = tag.find(name + "="); at != std::string::npos; at = tag.find(name + "=", at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;  // e.g. stroke-width
    size_t open = at + name.size() + 1;
    if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) continue;
    size_t close = tag.find(tag[open], open + 1);
    if (close == std::string::npos) return {};
    return tag.substr(open + 1, close - open - 1);
  }
  return {};
}

// A length in pixels: a plain number, or one ending in "px". Anything else is not read.
bool ReadPixels(const std::string& text, float* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (end == text.c_str() || !(unit.empty() || unit == "px") || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// The document size in pixels from the root element: width and height, else the viewBox.
// Reading it costs nothing, where asking SDL_image means rasterising at that size.
bool ReadSvgSize(const std::string& svg, float* w, float* h) {
  size_t start = svg.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = svg.find('>', start);
  if (end == std::string::npos) return false;
  std::string tag = svg.substr(start, end - start);
  if (ReadPixels(AttributeOf(tag, "width"), w) && ReadPixels(AttributeOf(tag, "height"), h)) return true;
  std::string viewBox = AttributeOf(tag, "viewBox");
  float x = 0, y = 0;
  return !AttributeOf(tag, "width").size() && !AttributeOf(tag, "height").size() &&
         std::sscanf(viewBox.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, w, h) == 4;
}

// The file a picture path names (with .svg, then .png, when it has no extension); empty if none.
std::string PictureFile(const std::string& path) {
  std::vector<std::string> candidates;
  if (EndsWith(path, ".svg") || EndsWith(path, ".png"))
    candidates.push_back(path);
  else
    candidates = {path + ".svg", path + ".png"};
  for (const auto& c : candidates) {
    std::string file = Resources::FilePath(c);
    if (!file.empty()) return file;
  }
  return {};
}

Picture LoadPicture(const std::string& path) {
  Picture pic;
  const std::string file = PictureFile(path);
  if (file.empty()) {
    ReportOnce(path, "SpriteCache: no picture '" + path + "' (looked for .svg and .png); drawing the missing-picture mark");
    return pic;
  }
  std::string bytes;
  if (!ReadFile(file, &bytes) || bytes.empty()) {
    ReportOnce(path, "SpriteCache: cannot read '" + file + "'; drawing the missing-picture mark");
    return pic;
  }
  if (EndsWith(file, ".svg")) {
    float w = 0, h = 0;
    std::string why = "no size";
    if (!ReadSvgSize(bytes, &w, &h)) {
      // No plain pixel size given: a small probe raster tells the aspect, whatever the document claims.
      SDL_Surface* probe = LoadSvg(bytes, 0, PROBE_PX);
      State().rasterCount++;
      if (probe) {
        w = static_cast<float>(probe->w);
        h = static_cast<float>(probe->h);
        SDL_FreeSurface(probe);
      } else {
        why = IMG_GetError();
      }
    } else if (w > MAX_DOCUMENT_PX || h > MAX_DOCUMENT_PX) {
      why = "document larger than " + std::to_string(static_cast<int>(MAX_DOCUMENT_PX)) + " px";
    }
    if (!(w >= 1.0f && h >= 1.0f && w <= MAX_DOCUMENT_PX && h <= MAX_DOCUMENT_PX)) {
      ReportOnce(path, "SpriteCache: broken SVG '" + file + "' (" + why + "); drawing the missing-picture mark");
      return pic;
    }
    pic.kind = PictureKind::SVG;
    pic.width = static_cast<int>(std::lround(w));
    pic.height = static_cast<int>(std::lround(h));
    pic.bytes = std::move(bytes);
    return pic;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    if (surface) SDL_FreeSurface(surface);
    ReportOnce(path, "SpriteCache: broken picture '" + file + "' (" + IMG_GetError() + "); drawing the missing-picture mark");
    return pic;
  }
  pic.kind = PictureKind::RASTER;
  pic.surface = surface;
  pic.width = surface->w;
  pic.height = surface->h;
  return pic;
}

Picture& GetPicture(const std::string& path) {
  auto& pictures = State().pictures;
  auto it = pictures.find(path);
  if (it == pictures.end()) it = pictures.emplace(path, LoadPicture(path)).first;
  return it->second;
}

// Largest scale an SVG may be rasterised at.
float LargestScale(const Picture& pic) {
  return static_cast<float>(SpriteCache::MAX_RASTER_PX) / static_cast<float>(std::max(pic.width, pic.height));
}

// The size step an SVG needs to cover widthPx x heightPx: scale = 2^(step / STEPS_PER_DOUBLING),
// except that no step rasterises past LargestScale.
int StepFor(const Picture& pic, int widthPx, int heightPx) {
  float need = 1.0f;
  if (widthPx > 0 && heightPx > 0)
    need = std::max(static_cast<float>(widthPx) / static_cast<float>(pic.width),
                    static_cast<float>(heightPx) / static_cast<float>(pic.height));
  need = std::clamp(need, 1e-3f, LargestScale(pic));
  return static_cast<int>(std::ceil(std::log2(need) * SpriteCache::STEPS_PER_DOUBLING - 1e-3f));
}

float ScaleOf(const Picture& pic, int step) {
  return std::min(std::exp2(static_cast<float>(step) / SpriteCache::STEPS_PER_DOUBLING), LargestScale(pic));
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// The SVG rasterised at a size step; null (reported once) when that fails.
SDL_Surface* RasteriseStep(const std::string& path, const Picture& pic, int step) {
  float scale = ScaleOf(pic, step);
  int heightPx = std::max(1, static_cast<int>(std::floor(static_cast<float>(pic.height) * scale + 0.999f)));
  SDL_Surface* surface = LoadSvg(pic.bytes, 0, heightPx);
  State().rasterCount++;
  if (!surface) ReportOnce(path + "#raster", "SpriteCache: cannot rasterise '" + path + "': " + IMG_GetError());
  return surface;
}

// A texture of the surface's rows that are not clear at either end (bands->textureTop says where
// it starts); the whole surface when it has no clear rows there, or nothing else.
SDL_Texture* MakeTrimmedTexture(SDL_Renderer* renderer, SDL_Surface* surface, SpriteCache::RowBands* bands) {
  const int shown = bands->height - bands->clearTop - bands->clearBottom;
  if (shown <= 0 || shown == bands->height) return MakeTexture(renderer, surface);
  SDL_Surface* rows = SDL_CreateRGBSurfaceWithFormatFrom(
      static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(bands->clearTop) * surface->pitch, surface->w,
      shown, surface->format->BitsPerPixel, surface->pitch, surface->format->format);
  if (!rows) return MakeTexture(renderer, surface);
  SDL_Texture* t = MakeTexture(renderer, rows);
  SDL_FreeSurface(rows);  // a view: the pixels stay the surface's
  if (t) bands->textureTop = bands->clearTop;
  return t;
}

SDL_Texture* MakeSizedTexture(SDL_Renderer* renderer, const std::string& path, Picture& pic, int step, bool trim,
                              SpriteCache::RowBands* bands) {
  SDL_Surface* surface = pic.kind == PictureKind::RASTER ? pic.surface : RasteriseStep(path, pic, step);
  if (!surface) return nullptr;
  *bands = BandsOf(surface);
  SDL_Texture* t = trim ? MakeTrimmedTexture(renderer, surface, bands) : MakeTexture(renderer, surface);
  if (surface != pic.surface) SDL_FreeSurface(surface);
  if (!t) ReportOnce(path + "#texture", "SpriteCache: cannot make a texture of '" + path + "': " + SDL_GetError());
  return t;
}

SDL_Texture* MakeSolid(SDL_Renderer* renderer, int size, Uint32 argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, argb);
  SDL_Texture* t = MakeTexture(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

SDL_Texture* MakeSoftCircle(SDL_Renderer* renderer) {
  constexpr int SIZE = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < SIZE; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < SIZE; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / (SIZE * 0.5f) - 1.0f;
      float dy = (static_cast<float>(y) + 0.5f) / (SIZE * 0.5f) - 1.0f;
      float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      float a = t * t * (3.0f - 2.0f * t);
      row[x] = (static_cast<Uint32>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    }
  }
  SDL_UnlockSurface(s);
  SDL_Texture* t = MakeTexture(renderer, s);
  SDL_FreeSurface(s);
  return t;
}

void DestroyTextures(RendererTextures& textures) {
  for (auto& [path, sized] : textures.byPath)
    for (auto& st : sized)
      if (st.texture) SDL_DestroyTexture(st.texture);
  if (textures.missingMark) SDL_DestroyTexture(textures.missingMark);
  if (textures.softCircle) SDL_DestroyTexture(textures.softCircle);
  textures = RendererTextures{};
}

// Pictures go with the scene that drew them: a home screen's backgrounds, cars and dialogs would
// otherwise stay through a whole race. The new scene makes what it draws, at its own sizes.
void ReleaseWithScene(CacheState& state) {
  const Scene* active = SceneManager::GetActiveScene();
  if (active == state.scene) return;
  state.scene = active;
  for (auto& [renderer, textures] : state.renderers) {
    for (auto& [path, sized] : textures.byPath)
      for (auto& st : sized)
        if (st.texture) SDL_DestroyTexture(st.texture);
    textures.byPath.clear();
  }
  state.pixels.clear();
}

const int releaseListener = RenderPass::AddReleaseListener([](SDL_Renderer* r) { SpriteCache::ForgetRenderer(r); });
}  // namespace

SDL_Texture* SpriteCache::GetMissingMark(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  RendererTextures& textures = State().renderers[renderer];
  if (!textures.missingMark) textures.missingMark = MakeSolid(renderer, 8, 0xFFFF00FFu);
  return textures.missingMark;
}

SDL_Texture* SpriteCache::GetSoftCircle(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  RendererTextures& textures = State().renderers[renderer];
  if (!textures.softCircle) textures.softCircle = MakeSoftCircle(renderer);
  return textures.softCircle;
}

SDL_Texture* SpriteCache::GetTexture(SDL_Renderer* renderer, const std::string& path, int widthPx, int heightPx,
                                     RowBands* bands, bool withoutClearRows) {
  if (!renderer) return nullptr;
  (void)releaseListener;
  if (bands) *bands = RowBands{};
  Picture& pic = GetPicture(path);
  if (pic.kind == PictureKind::MISSING) return GetMissingMark(renderer);
  int step = pic.kind == PictureKind::SVG ? StepFor(pic, widthPx, heightPx) : 0;

  CacheState& state = State();
  ReleaseWithScene(state);
  std::vector<SizedTexture>& sized = state.renderers[renderer].byPath[path];
  uint64_t now = ++state.useClock;
  const bool trim = withoutClearRows && bands;
  const auto alike = [trim](const SizedTexture& s) { return s.trimmed == trim; };
  if (SizedTexture* st = Reusable(sized, step, [&](const SizedTexture& s, bool sameStep) {
        return alike(s) && (sameStep || s.texture != nullptr);
      })) {
    st->lastUse = now;
    if (bands && st->texture) *bands = st->bands;
    return st->texture ? st->texture : GetMissingMark(renderer);
  }
  DropCovered(sized, step, alike, [](SizedTexture& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
  });
  if (static_cast<int>(sized.size()) >= MAX_SIZES_PER_PICTURE) {
    auto oldest = std::min_element(sized.begin(), sized.end(),
                                   [](const SizedTexture& a, const SizedTexture& b) { return a.lastUse < b.lastUse; });
    if (oldest->texture) SDL_DestroyTexture(oldest->texture);
    sized.erase(oldest);
  }
  // A failed texture is remembered as null so it is not retried every frame.
  RowBands made;
  SDL_Texture* t = MakeSizedTexture(renderer, path, pic, step, trim, &made);
  sized.push_back({step, trim, t, now, made});
  if (bands && t) *bands = made;
  return t ? t : GetMissingMark(renderer);
}

std::shared_ptr<PixelPicture> SpriteCache::GetPixels(const std::string& path, int widthPx, int heightPx) {
  Picture& pic = GetPicture(path);
  if (pic.kind == PictureKind::MISSING) return nullptr;
  const int step = pic.kind == PictureKind::SVG ? StepFor(pic, widthPx, heightPx) : 0;
  CacheState& state = State();
  ReleaseWithScene(state);
  std::vector<SizedPixels>& sized = state.pixels[path];
  const uint64_t now = ++state.useClock;
  if (SizedPixels* sp = Reusable(sized, step, [](const SizedPixels& s, bool sameStep) {
        return sameStep || s.picture != nullptr;
      })) {
    sp->lastUse = now;
    return sp->picture;
  }
  DropCovered(sized, step, [](const SizedPixels&) { return true; }, [](SizedPixels&) {});
  if (static_cast<int>(sized.size()) >= MAX_SIZES_PER_PICTURE)
    sized.erase(std::min_element(sized.begin(), sized.end(),
                                 [](const SizedPixels& a, const SizedPixels& b) { return a.lastUse < b.lastUse; }));
  std::shared_ptr<PixelPicture> made;
  if (pic.kind == PictureKind::RASTER) {
    made = PixelPicture::FromSurface(pic.surface);
  } else if (SDL_Surface* surface = RasteriseStep(path, pic, step)) {
    made = PixelPicture::FromSurface(surface);
    SDL_FreeSurface(surface);
  }
  if (!made) ReportOnce(path + "#pixels", "SpriteCache: cannot read the pixels of '" + path + "'");
  sized.push_back({step, made, now});
  return made;
}

size_t SpriteCache::PixelBytes() {
  size_t sum = 0;
  for (const auto& [path, sized] : State().pixels)
    for (const auto& sp : sized)
      if (sp.picture) sum += sp.picture->Bytes();
  return sum;
}

Vector2 SpriteCache::GetSize(const std::string& path) {
  const Picture& pic = GetPicture(path);
  return {static_cast<float>(pic.width), static_cast<float>(pic.height)};
}

bool SpriteCache::Exists(const std::string& path) { return GetPicture(path).kind != PictureKind::MISSING; }

bool SpriteCache::Has(const std::string& path) {
  if (!State().pictures.contains(path) && PictureFile(path).empty()) return false;
  return Exists(path);
}

void SpriteCache::ForgetRenderer(SDL_Renderer* renderer) {
  auto& renderers = State().renderers;
  auto it = renderers.find(renderer);
  if (it == renderers.end()) return;
  DestroyTextures(it->second);
  renderers.erase(it);
}

void SpriteCache::Clear() {
  CacheState& state = State();
  for (auto& [renderer, textures] : state.renderers) DestroyTextures(textures);
  state.renderers.clear();
  state.pixels.clear();
  for (auto& [path, pic] : state.pictures)
    if (pic.surface) SDL_FreeSurface(pic.surface);
  state.pictures.clear();
  state.reported.clear();
}

int SpriteCache::RasterCount() { return State().rasterCount; }

int SpriteCache::TextureCount() {
  int n = 0;
  for (const auto& [renderer, textures] : State().renderers) {
    for (const auto& [path, sized] : textures.byPath) n += static_cast<int>(sized.size());
    n += (textures.missingMark ? 1 : 0) + (textures.softCircle ? 1 : 0);
  }
  return n;
}
