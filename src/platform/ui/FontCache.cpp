/*
 * Locates the two font files once, then opens fonts on demand and keeps them in a map keyed by
 * weight, size and outline. Get starts SDL_ttf itself when needed. Failures are logged once per
 * kind and return null, and later calls try to open again, but the file search is not repeated.
 */
#include "platform/ui/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
struct State {
  std::map<std::tuple<bool, int, int>, TTF_Font*> fonts;
  bool searched = false;
  std::string regular;
  std::string bold;
  bool reportedMissing = false;
  bool reportedOpen = false;
};

State& GetState() {
  static State state;
  return state;
}

std::vector<std::string> SearchDirs() {
  std::vector<std::string> dirs;
  // Directories are tried in this order and the first match wins, so the environment variable
  // overrides the rest.
  if (const char* env = std::getenv("DUNEHOP_FONT_DIR"); env && *env) dirs.emplace_back(env);
  dirs.push_back(Resources::Root() + "/Fonts");
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/share/fonts/dejavu");
  dirs.emplace_back("/usr/share/fonts/TTF");
  return dirs;
}

std::string FindFile(const char* name) {
  std::error_code ec;
  for (const std::string& dir : SearchDirs()) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    // The error_code overload reports a missing or unreadable directory as false instead of
    // throwing.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

void Search() {
  State& s = GetState();
  if (s.searched) return;
  s.searched = true;
  s.regular = FindFile("DejaVuSans.ttf");
  s.bold = FindFile("DejaVuSans-Bold.ttf");
  if (s.regular.empty() && !s.reportedMissing) {
    s.reportedMissing = true;
    std::string where;
    for (const std::string& d : SearchDirs()) where += (where.empty() ? "" : ", ") + d;
    Log::Error("FontCache: DejaVuSans.ttf not found (looked in " + where +
               "); texts will not be drawn. Install the fonts-dejavu-core package.");
  }
}
}  // namespace

std::string FontCache::FontFile(bool bold) {
  Search();
  return bold ? GetState().bold : GetState().regular;
}

bool FontCache::Available() { return !FontFile(false).empty(); }

TTF_Font* FontCache::Get(bool bold, int pixelSize, int outlinePx) {
  Search();
  State& s = GetState();
  if (s.regular.empty()) return nullptr;
  // Clamping before the key is built lets out-of-range requests share an entry: sizes 0 and -5
  // both become 1. The outline's upper bound also relies on pixelSize being at least 1.
  pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
  outlinePx = std::clamp(outlinePx, 0, pixelSize);
  auto key = std::make_tuple(bold, pixelSize, outlinePx);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!s.reportedOpen) Log::Error(std::string("FontCache: cannot start SDL_ttf: ") + TTF_GetError());
    s.reportedOpen = true;
    return nullptr;
  }
  // This closes every open font, so a pointer from an earlier Get must not be kept across another
  // call.
  if (static_cast<int>(s.fonts.size()) >= MAX_OPEN_FONTS) Clear();
  // Without the bold file the regular one is emboldened.
  bool synthetic = bold && s.bold.empty();
  const std::string& file = bold && !synthetic ? s.bold : s.regular;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    if (!s.reportedOpen) Log::Error("FontCache: cannot open '" + file + "': " + TTF_GetError());
    s.reportedOpen = true;
    return nullptr;
  }
  if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // Style and outline are state of the opened font, which is why both weight and outline belong to
  // the key.
  if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  s.fonts[key] = font;
  return font;
}

void FontCache::Clear() {
  State& s = GetState();
  for (auto& [key, font] : s.fonts) TTF_CloseFont(font);
  s.fonts.clear();
}
