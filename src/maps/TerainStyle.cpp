/*
 * Copies a terrain look to and from a renderer and supplies the built-in look of a map. ApplyTo
 * and From carry the same fields, so a new style field has to be added to both or it is lost on
 * the way through a renderer. ForMap starts from the struct's defaults and replaces three colours.
 */
#include "maps/TerainStyle.h"

#include <cstdint>
#include <iterator>

void TerainStyle::ApplyTo(ShapeRenderer& renderer) const {
  renderer.fill = fill;
  renderer.color = color;
  renderer.topColor = topColor;
  renderer.bottomColor = bottomColor;
  renderer.gradientTopY = renderer.gradientBottomY = 0.0f;  // equal: the outline's own top and bottom
  renderer.texture = texture;
  renderer.textureScale = textureScale;
  renderer.stroke = stroke;
  renderer.strokeEdge = strokeEdge;
  renderer.strokeThickness = strokeThickness;
  renderer.strokeColor = strokeColor;
}

// The renderer's gradient heights are not read back, so a style taken from a renderer and applied
// again spans the outline's own height.
TerainStyle TerainStyle::From(const ShapeRenderer& renderer) {
  TerainStyle style;
  style.fill = renderer.fill;
  style.color = renderer.color;
  style.topColor = renderer.topColor;
  style.bottomColor = renderer.bottomColor;
  style.texture = renderer.texture;
  style.textureScale = renderer.textureScale;
  style.stroke = renderer.stroke;
  style.strokeEdge = renderer.strokeEdge;
  style.strokeThickness = renderer.strokeThickness;
  style.strokeColor = renderer.strokeColor;
  return style;
}

TerainStyle TerainStyle::ForMap(MapId mapId) {
  struct Palette {
    uint32_t top, bottom, edge;
  };
  // Ground top, ground bottom, ground line: one palette per map style, in MapId order.
  static constexpr Palette PALETTES[] = {
      {0x8B5A2B, 0x4A2F17, 0x5DAA3C},  // COUNTRY_SIDE: earth under grass
      {0xE0B050, 0xA8722E, 0xF2D16B},  // DESERT
      {0x6D4C41, 0x3E2723, 0x2E7D32},  // FOREST
      {0x8D8D8D, 0x555555, 0x3A3A3A},  // FREEWAY: asphalt
      {0xBFE3F2, 0x6FA8C7, 0xF5FBFF},  // ARCITIC: snow on ice
      {0x9E9E9E, 0x5C5C5C, 0xD6D6D6},  // MOON
      {0x5A3A32, 0x2A1714, 0x8A3B1E},  // VOLCANO
      {0xF3D27A, 0xC9A24D, 0xFBE7A1},  // BEACH
      {0xB5502D, 0x6E2A16, 0xD9734E},  // MARS
      {0x4E4038, 0x241C18, 0x6B5B4E},  // CAVE
  };
  // The id is a plain index into the table, so the rows must follow the enumeration's order. A
  // negative id, or one past the last row, falls back to row 0.
  int index = static_cast<int>(mapId);
  if (index < 0 || index >= static_cast<int>(std::size(PALETTES))) index = 0;
  const Palette& palette = PALETTES[index];
  // Fill kind, stroke edge and thickness keep the struct's defaults; the palette sets the two
  // gradient colours and the line colour.
  TerainStyle style;
  style.topColor = Color::FromRgb(palette.top);
  style.bottomColor = Color::FromRgb(palette.bottom);
  style.strokeColor = Color::FromRgb(palette.edge);
  return style;
}
