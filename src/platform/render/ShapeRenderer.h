#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/SpriteCache.h"

struct SDL_Texture;

enum class ShapeFill { NONE, SOLID, GRADIENT, TEXTURE };
enum class StrokeEdge { OUTLINE, TOP };  // the whole closed outline, or only its upper side (ShapeMesh::TopEdge)

// A filled polygon (terrain pieces, water, simple props) with an optional stroked edge, drawn in
// its object's world transform. The outline is triangulated once; meshes are rebuilt only when
// the points or the look change, so scrolling textureOffset every frame is cheap.
class ShapeRenderer : public Renderer {
 public:
  ShapeFill fill = ShapeFill::SOLID;
  Color color;                            // SOLID colour; tint of TEXTURE
  Color topColor{1, 1, 1, 1};             // GRADIENT colour at gradientTopY
  Color bottomColor{0, 0, 0, 1};          // GRADIENT colour at gradientBottomY
  float gradientTopY = 0.0f;              // local metres; both equal: the outline's own top and bottom
  float gradientBottomY = 0.0f;
  std::string texture;                    // TEXTURE: resource path of a tileable picture
  Vector2 textureScale{0.25f, 0.25f};     // tiles per metre (0.25: a tile every 4 m)
  Vector2 textureOffset{0.0f, 0.0f};      // in tiles; change at run time to scroll the texture

  bool stroke = false;                    // draw a band along the edge
  StrokeEdge strokeEdge = StrokeEdge::OUTLINE;
  float strokeThickness = 0.2f;           // band width in local metres, centred on the edge
  Color strokeColor{0, 0, 0, 1};

  // The outline in local metres, either winding, concave allowed; a closing copy of the first
  // point is not needed.
  void SetPoints(std::vector<Vector2> points);
  const std::vector<Vector2>& Points() const { return points; }
  // Triangles of the outline, index triples into Points(); cached until SetPoints.
  const std::vector<int>& Triangles();
  // Counts triangulations done, to show the cache at work.
  int TriangulationCount() const { return triangulations; }

  void Draw(const RenderContext& ctx) override;
  // An opaque, unrotated shape whose top side runs left to right and whose other side lies below
  // the target (a piece of ground) covers every column it spans from its lowest on-screen top.
  bool CoverBelow(const RenderContext& ctx, Cover& cover) override;

 private:
  struct FillKey {
    ShapeFill fill;
    Color color, top, bottom;
    float topY, bottomY;
    Vector2 scale, offset;
    bool operator==(const FillKey&) const = default;
  };
  struct StrokeKey {
    StrokeEdge edge;
    float thickness;
    Color color;
    bool operator==(const StrokeKey&) const = default;
  };
  void RefreshMeshes();
  struct TileSize {
    int w, h;
  };
  TileSize TileSizePx(const RenderContext& ctx, const Affine2D& world) const;
  SDL_Texture* FillTexture(const RenderContext& ctx, const Affine2D& world, SpriteCache::RowBands* bands = nullptr) const;
  // The outline split for CoverBelow: its top side, and the rest of it.
  struct Sides {
    bool valid = false;
    bool topRunsRight = false;  // x never falls along the top side
    std::vector<Vector2> top;
    float restTopY = 0;             // highest point of the rest, local metres
    float restLeftX = 0, restRightX = 0;  // where the rest meets the top side's ends, local x
  };
  const Sides& OutlineSides();
  void AddMesh(const ShapeMesh& mesh, const Affine2D& toScreen, ScreenGeometry& out) const;
  // The fill straight into a software target's pixels, row by row; false when it cannot (not an
  // attached target, a turned shape, a missing picture) and the triangles must be drawn.
  bool FillSoftware(const RenderContext& ctx, const Affine2D& toScreen, const Affine2D& world);

  std::vector<Vector2> points;
  std::vector<int> triangles;
  bool trianglesValid = false;
  int triangulations = 0;
  Vector2 boundsMin, boundsMax;  // local metres
  ShapeMesh fillMesh, strokeMesh;
  bool fillValid = false, strokeValid = false;
  FillKey fillKey{};
  StrokeKey strokeKey{};
  Sides sides;
  ScreenGeometry geometry;  // re-used every frame to save allocations
  std::vector<Vector2> screenPoints;  // likewise
};
