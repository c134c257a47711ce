#pragma once
#include <string>

#include "core/Enums.h"
#include "platform/Math.h"
#include "platform/render/ShapeRenderer.h"

// The look of a terrain piece: how its outline is filled and how its edge is stroked. A map
// piece holds one per MapId; the importer gives each rebuilt piece the one of its map.
struct TerainStyle {
  ShapeFill fill = ShapeFill::GRADIENT;
  Color color;                          // SOLID colour; tint of TEXTURE
  Color topColor{0.55f, 0.35f, 0.17f};  // GRADIENT colour at the outline's top
  Color bottomColor{0.29f, 0.18f, 0.09f};
  std::string texture;                  // TEXTURE: resource path of a tileable picture
  Vector2 textureScale{0.25f, 0.25f};   // tiles per metre
  bool stroke = true;                   // a band along the ground line
  StrokeEdge strokeEdge = StrokeEdge::TOP;
  float strokeThickness = 0.3f;         // metres
  Color strokeColor{0.36f, 0.67f, 0.24f};

  // Gives a renderer this look (its gradient spans the outline's own height).
  void ApplyTo(ShapeRenderer& renderer) const;
  // The look a renderer has now.
  static TerainStyle From(const ShapeRenderer& renderer);
  // The built-in look of each map style; an id outside the enumeration gives COUNTRY_SIDE's.
  static TerainStyle ForMap(MapId mapId);

  bool operator==(const TerainStyle&) const = default;
};
