#include "maps/MapStyles.h"

#include <cstdint>

#include "platform/Resources.h"
#include "platform/audio/RecipeFile.h"

namespace {

struct Look {
  uint32_t sky;                    // top of the sky
  uint32_t groundTop, groundBottom;  // the fill's gradient, used until the fill picture exists
  uint32_t edge;                   // the ground line band
  int music;                       // ESound
  std::vector<const char*> scenery;
};

constexpr int MUSIC_GAME_1 = 3;
constexpr int MUSIC_GAME_2 = 13;
constexpr int MUSIC_GAME_3 = 14;

// In MapId order; colours from the sprite catalogue's palette of each style.
const Look LOOKS[MapStyles::COUNT] = {
    {0x4FB8EE, 0xA86D3C, 0x5C3A1E, 0x6CC04A, MUSIC_GAME_1, {"Bush", "Pine", "Rock_0", "Bush"}},          // COUNTRY_SIDE
    {0x4AA9E6, 0xE6B25A, 0xB07232, 0xF8D98C, MUSIC_GAME_2, {"Cactus", "Rock_1", "Cactus", "Rock_0"}},    // DESERT
    {0x5FB7D6, 0x6E4C35, 0x3A271A, 0x4CAE4F, MUSIC_GAME_3, {"Pine", "Bush", "Pine", "Pine"}},            // FOREST
    {0x3F9EE6, 0x7C808B, 0x484B53, 0x3D4049, MUSIC_GAME_1, {"SignBoard", "Bush", "SignArrow", "Bush"}},  // FREEWAY
    {0x7CC8F5, 0x9FD3EF, 0x4F8FBF, 0xFFFFFF, MUSIC_GAME_2, {"PineSnow", "IceCrystal", "PineSnow"}},      // ARCITIC
    {0x070B1F, 0x9C9EAE, 0x5A5C6C, 0xCDCED9, MUSIC_GAME_3, {"Rock_0", "Rock_1"}},                        // MOON
    {0x2E1530, 0x5A3A32, 0x261512, 0x8A3B1E, MUSIC_GAME_1, {"Rock_1", "SignWarning", "Rock_0"}},         // VOLCANO
    {0x38BDE8, 0xF4CF86, 0xD29C52, 0xFFF0BF, MUSIC_GAME_2, {"Palm", "Bush", "Palm"}},                    // BEACH
    {0xD9895A, 0xC05A33, 0x742A16, 0xE2805A, MUSIC_GAME_3, {"Rock_1", "Rock_0"}},                        // MARS
    {0x1E1828, 0x5A4A40, 0x261D19, 0x7D6C5D, MUSIC_GAME_1, {"Rock_0", "IceCrystal", "Rock_1"}},          // CAVE
};

bool HasPicture(const std::string& path) { return Resources::Exists(path + ".svg") || Resources::Exists(path + ".png"); }

MapStyles::Style Make(int id) {
  MapStyles::Style style;
  style.mapId = static_cast<MapId>(id);
  const std::string n = std::to_string(id);
  style.ground = "Sprites/Map/Ground_" + n;
  style.edge = "Sprites/Map/Edge_" + n;
  for (int layer = 0; layer < 3; ++layer) style.background[static_cast<size_t>(layer)] = "Sprites/Map/Bg_" + n + "_" + std::to_string(layer);
  const Look& look = LOOKS[id];
  style.sky = Color::FromRgb(look.sky);
  style.music = look.music;
  style.musicName = RecipeFile::MapMusicName(id);
  for (const char* picture : look.scenery) style.scenery.push_back(std::string("Sprites/Deco/") + picture);

  // The gradient until the fill picture exists. The colour band along the ground line lies under
  // the edge strip (MapScenery) and shows wherever the strip cannot follow a sharp bend.
  style.terain.fill = ShapeFill::GRADIENT;
  style.terain.topColor = Color::FromRgb(look.groundTop);
  style.terain.bottomColor = Color::FromRgb(look.groundBottom);
  style.terain.stroke = true;
  style.terain.strokeEdge = StrokeEdge::TOP;
  style.terain.strokeThickness = 0.3f;
  style.terain.strokeColor = Color::FromRgb(look.edge);
  if (HasPicture(style.ground)) {
    style.terain.fill = ShapeFill::TEXTURE;
    style.terain.texture = style.ground;
    style.terain.color = Color::White();
    style.terain.textureScale = {0.25f, 0.25f};  // a tile every 4 m
  }
  return style;
}

const std::vector<MapStyles::Style>& All() {
  static const std::vector<MapStyles::Style> styles = [] {
    std::vector<MapStyles::Style> list;
    for (int id = 0; id < MapStyles::COUNT; ++id) list.push_back(Make(id));
    return list;
  }();
  return styles;
}

}  // namespace

const MapStyles::Style& MapStyles::ForMap(MapId mapId) {
  const int id = static_cast<int>(mapId);
  return All()[static_cast<size_t>(id >= 0 && id < COUNT ? id : 0)];
}

std::vector<TerainStyle> MapStyles::TerainStyles() {
  std::vector<TerainStyle> list;
  for (const Style& style : All()) list.push_back(style.terain);
  return list;
}
