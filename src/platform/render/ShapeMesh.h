#pragma once
#include <vector>

#include "platform/Math.h"

// Triangles of a shape in local metres with a colour and texture coordinate per vertex, built
// once and re-used every frame until the shape changes. Texture coordinates stay within 0..1
// (SDL cannot repeat a texture), so a tiled fill is cut along the tile borders.
struct ShapeMesh {
  std::vector<Vector2> positions;  // local metres
  std::vector<Vector2> uvs;        // 0..1 per vertex; empty when not textured
  std::vector<Color> colors;       // per vertex
  std::vector<int> indices;        // triangles, index triples into positions

  void Clear();
  // Sum of the triangle areas, square metres.
  float Area() const;

  // triangles: index triples into points (from PolygonTriangulator).
  static ShapeMesh Solid(const std::vector<Vector2>& points, const std::vector<int>& triangles, Color color);
  // Colour by local height: top at topY and above, bottom at bottomY and below, linear between.
  static ShapeMesh Gradient(const std::vector<Vector2>& points, const std::vector<int>& triangles, Color top,
                            Color bottom, float topY, float bottomY);
  // A texture repeated across the shape: texture coordinate = point * scale + offset, one tile
  // per unit (scale in tiles per metre, offset in tiles), the picture's top towards +y.
  // Returns an empty mesh when the tiles would be more than maxPieces pieces.
  static ShapeMesh Tiled(const std::vector<Vector2>& points, const std::vector<int>& triangles, Vector2 scale,
                         Vector2 offset, Color tint, int maxPieces = 200000);
  // A band of the given width (metres) centred on the polyline; closed joins the last point to the first.
  static ShapeMesh Stroke(const std::vector<Vector2>& polyline, bool closed, float thickness, Color color);

  // The upper side of an outline: from its leftmost to its rightmost point along the side that
  // lies higher (terrain outlines: the ground line without the sides and bottom).
  static std::vector<Vector2> TopEdge(const std::vector<Vector2>& outline);
};
