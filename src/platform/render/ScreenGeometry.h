#pragma once
#include <SDL.h>

#include <vector>

// Triangles in screen pixels gathered for one SDL_RenderGeometry call. Triangles wholly outside
// the target are dropped and those crossing its edge are clipped to a band around it: SDL's
// software rasteriser works in fixed point and breaks on triangles thousands of pixels wide.
// Long slanted slivers are cut into horizontal bands, which the software rasteriser fills much
// faster. The result is the same picture.
class ScreenGeometry {
 public:
  static constexpr float GUARD_PX = 32.0f;    // width of the band kept around the target, pixels
  static constexpr float BAND_PX = 48.0f;     // height of the bands a slanted sliver is cut into, pixels
  static constexpr float SPLIT_RATIO = 4.0f;  // cut when the bounding box is this many times the area

  // Starts a new batch for a target of the given size in pixels. dilatePx grows every triangle
  // by that much: the software rasteriser leaves hairline cracks between neighbours that meet at
  // T-junctions (bands, clipping), and an opaque fill may overlap itself to hide them.
  void Begin(int widthPx, int heightPx, float dilatePx = 0.0f);
  void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  // Draws the batch in one call (texture may be null for plain colours). Returns false on an SDL error.
  bool Draw(SDL_Renderer* renderer, SDL_Texture* texture) const;

  const std::vector<SDL_Vertex>& Vertices() const { return vertices; }
  bool Empty() const { return vertices.empty(); }

  struct ClipVertex;

 private:
  void EmitFan(const ClipVertex* poly, int n);
  void Push(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c);
  float dilate = 0.0f;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::vector<SDL_Vertex> vertices;
};
