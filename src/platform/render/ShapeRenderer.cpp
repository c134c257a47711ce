/*
 * Draws a polygon's fill and its stroke from meshes that are rebuilt when the points or the
 * settings behind them change. Draw culls by the bounds, refreshes the meshes and offers the fill
 * to FillSoftware; if that returns false, the fill mesh goes to SDL through the shared
 * ScreenGeometry batch. The stroke comes last, on top, and takes the mesh path. CoverBelow reports
 * which part of the screen the fill is sure to hide, working from the cached sides of the outline.
 */
#include "platform/render/ShapeRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/debug/FrameStats.h"
#include "platform/Transform.h"
#include "platform/render/PolygonTriangulator.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/render/SpriteCache.h"

namespace {
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Packs alpha into the top byte, then red, green and blue: opaque red is 0xFFFF0000.
uint32_t ToArgb(Color c) {
  const SDL_Color s = ToSdl(c);
  return static_cast<uint32_t>(s.a) << 24 | static_cast<uint32_t>(s.r) << 16 | static_cast<uint32_t>(s.g) << 8 | s.b;
}

// An opaque fill overlaps itself by this much so no crack shows between its triangles, pixels.
constexpr float FILL_DILATE_PX = 0.75f;

// Opaque colours need no blending; SDL's software renderer fills those several times faster.
void SetBlendFor(SDL_Renderer* renderer, const ShapeMesh& mesh) {
  // A single translucent vertex turns blending on for the whole mesh.
  bool opaque = std::all_of(mesh.colors.begin(), mesh.colors.end(), [](const Color& c) { return c.a >= 1.0f; });
  SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}
}  // namespace

void ShapeRenderer::SetPoints(std::vector<Vector2> newPoints) {
  points = std::move(newPoints);
  trianglesValid = false;
  sides.valid = false;
  fillValid = false;
  strokeValid = false;
  // Starts from the first point rather than from zero, so the box does not stretch to the origin:
  // x values from 5 to 9 give a minimum of 5. Without points it is an empty box at zero.
  boundsMin = boundsMax = points.empty() ? Vector2{} : points.front();
  for (const Vector2& p : points) {
    boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y)};
    boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y)};
  }
}

const std::vector<int>& ShapeRenderer::Triangles() {
  // The triangles depend on the points alone, so a change of colour or texture scale builds a new
  // mesh from the same triangulation.
  if (!trianglesValid) {
    triangles = PolygonTriangulator::Triangulate(points);
    trianglesValid = true;
    ++triangulations;
  }
  return triangles;
}

void ShapeRenderer::RefreshMeshes() {
  // The key must hold every setting that the fill mesh is built from; one left out would keep an
  // outdated mesh on screen. The texture itself is not needed, as it does not affect the vertices.
  FillKey fk{fill, color, topColor, bottomColor, gradientTopY, gradientBottomY, textureScale, textureOffset};
  if (!fillValid || !(fk == fillKey)) {
    fillKey = fk;
    fillValid = true;
    const std::vector<int>& tris = Triangles();
    switch (fill) {
      case ShapeFill::NONE:
        fillMesh.Clear();
        break;
      case ShapeFill::SOLID:
        fillMesh = ShapeMesh::Solid(points, tris, color);
        break;
      case ShapeFill::GRADIENT: {
        // Equal gradient heights mean that the gradient spans the shape's own bounds. FillSoftware
        // applies the same rule, and the two must agree or the look would depend on the path
        // taken.
        bool own = gradientTopY == gradientBottomY;
        fillMesh = ShapeMesh::Gradient(points, tris, topColor, bottomColor, own ? boundsMax.y : gradientTopY,
                                       own ? boundsMin.y : gradientBottomY);
        break;
      }
      case ShapeFill::TEXTURE:
        fillMesh = ShapeMesh::Tiled(points, tris, textureScale, textureOffset, color);
        // Tiled gives an empty mesh for too many pieces or a scale near zero. The solid
        // replacement has no uvs, so Draw treats it as a plain colour. As the key is already
        // stored, the error is logged once per change and not every frame.
        if (fillMesh.indices.empty() && !tris.empty()) {
          Log::Error("ShapeRenderer '" + Name() + "': texture tiles too small for the shape; filling with its colour");
          fillMesh = ShapeMesh::Solid(points, tris, color);
        }
        break;
    }
  }
  StrokeKey sk{strokeEdge, strokeThickness, strokeColor};
  if (!strokeValid || !(sk == strokeKey)) {
    strokeKey = sk;
    strokeValid = true;
    if (strokeEdge == StrokeEdge::TOP)
      strokeMesh = ShapeMesh::Stroke(ShapeMesh::TopEdge(points), false, strokeThickness, strokeColor);
    else
      strokeMesh = ShapeMesh::Stroke(points, true, strokeThickness, strokeColor);
  }
}

void ShapeRenderer::AddMesh(const ShapeMesh& mesh, const Affine2D& toScreen, ScreenGeometry& out) const {
  // Empty uvs mark an untextured mesh, and then uvs must not be indexed.
  bool textured = !mesh.uvs.empty();
  auto vertex = [&](int i) {
    Vector2 p = toScreen.Apply(mesh.positions[i]);
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = ToSdl(mesh.colors[i]);
    v.tex_coord = textured ? SDL_FPoint{mesh.uvs[i].x, mesh.uvs[i].y} : SDL_FPoint{0, 0};
    return v;
  };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    out.AddTriangle(vertex(mesh.indices[i]), vertex(mesh.indices[i + 1]), vertex(mesh.indices[i + 2]));
}

ShapeRenderer::TileSize ShapeRenderer::TileSizePx(const RenderContext& ctx, const Affine2D& world) const {
  // The tile is rasterised at the size one tile covers on screen.
  const float sx = std::sqrt(world.a * world.a + world.b * world.b);
  const float sy = std::sqrt(world.c * world.c + world.d * world.d);
  // At world scale 2, 50 pixels per metre and 0.5 tiles per metre, one tile covers 2 * 50 / 0.5 =
  // 200 px. Rounding up and the clamp keep the size at 1 px or more.
  const int w = static_cast<int>(std::ceil(sx * ctx.pixelsPerMetre / std::fabs(textureScale.x)));
  const int h = static_cast<int>(std::ceil(sy * ctx.pixelsPerMetre / std::fabs(textureScale.y)));
  return {std::clamp(w, 1, SpriteCache::MAX_RASTER_PX), std::clamp(h, 1, SpriteCache::MAX_RASTER_PX)};
}

SDL_Texture* ShapeRenderer::FillTexture(const RenderContext& ctx, const Affine2D& world,
                                        SpriteCache::RowBands* bands) const {
  const TileSize size = TileSizePx(ctx, world);
  return SpriteCache::GetTexture(ctx.renderer, texture, size.w, size.h, bands);
}

const ShapeRenderer::Sides& ShapeRenderer::OutlineSides() {
  if (sides.valid) return sides;
  sides = Sides{};
  // Set before the early returns, so an outline that gives no usable sides is not examined again
  // until the points change.
  sides.valid = true;
  sides.top = ShapeMesh::TopEdge(points);
  if (sides.top.size() < 2 || sides.top.size() >= points.size()) return sides;
  sides.topRunsRight = true;
  // If the top side ever steps back to the left, one column can meet it several times, and
  // CoverBelow then gives up on the shape.
  for (size_t i = 1; i < sides.top.size(); ++i)
    if (sides.top[i].x < sides.top[i - 1].x) sides.topRunsRight = false;
  // The rest of the outline: every point not on the top side, walked from its right end.
  const size_t n = points.size();
  size_t right = 0;
  while (right < n && !(points[right] == sides.top.back())) ++right;
  size_t left = 0;
  while (left < n && !(points[left] == sides.top.front())) ++left;
  // The neighbour of the right end that belongs to the top side shows which way not to go.
  // Stepping by n - 1 is stepping back by one, modulo n.
  const size_t step = points[(right + 1) % n] == sides.top[sides.top.size() - 2] ? n - 1 : 1;
  bool first = true;
  for (size_t i = (right + step) % n; i != left; i = (i + step) % n) {
    const Vector2& p = points[i];
    // For the outline (0,0), (0,3), (4,3), (4,0) the top is y = 3 and the walk visits (4,0), then
    // (0,0): restTopY is 0, restRightX 4 and restLeftX 0.
    sides.restTopY = first ? p.y : std::max(sides.restTopY, p.y);
    if (first) sides.restRightX = p.x;
    sides.restLeftX = p.x;
    first = false;
  }
  if (first) sides.topRunsRight = false;  // nothing below the top side
  return sides;
}

bool ShapeRenderer::CoverBelow(const RenderContext& ctx, Cover& cover) {
  // The answer promises opaque pixels, so anything that might let the background through returns
  // false.
  if (points.size() < 3 || fill == ShapeFill::NONE || fill == ShapeFill::GRADIENT || color.a < 1.0f) return false;
  const Affine2D world = transform()->LocalToWorld();
  // Turned or mirrored, the sides are no longer top and bottom.
  if (world.b != 0.0f || world.c != 0.0f || world.a <= 0.0f || world.d <= 0.0f) return false;
  const Sides& s = OutlineSides();
  if (!s.topRunsRight) return false;
  auto toScreen = [&](Vector2 local) { return ctx.WorldToScreen(world.Apply(local)); };
  const float width = static_cast<float>(ctx.widthPx), height = static_cast<float>(ctx.heightPx);
  // Screen y grows downwards. With a height of 720, a rest whose highest point is at row 700 would
  // leave open pixels under the shape.
  if (toScreen({0.0f, s.restTopY}).y < height) return false;  // its bottom shows
  if (fill == ShapeFill::TEXTURE) {
    SpriteCache::RowBands bands;
    SDL_Texture* tex = FillTexture(ctx, world, &bands);
    const bool solid = bands.height > 0 && bands.clearTop == 0 && bands.clearBottom == 0 && bands.opaqueFrom == 0 &&
                       bands.opaqueTo == bands.height;
    if (!tex || !solid || tex == SpriteCache::GetMissingMark(ctx.renderer)) return false;
  }
  // The sides that join the top to the rest may slant: only the columns both of them leave out.
  const float x0 = std::max({toScreen(s.top.front()).x, toScreen({s.restLeftX, 0.0f}).x, 0.0f});
  // A top side from 100 to 700 px over a rest from 150 to 650 px leaves 150 to 650, then limited
  // to the screen.
  const float x1 = std::min({toScreen(s.top.back()).x, toScreen({s.restRightX, 0.0f}).x, width});
  if (x1 <= x0) return false;
  // The lowest point of the top side over those columns, its ends cut where the columns end.
  float row = -1e9f;
  for (size_t i = 0; i + 1 < s.top.size(); ++i) {
    Vector2 a = toScreen(s.top[i]), b = toScreen(s.top[i + 1]);
    // This test relies on a lying left of b, which holds because the top side runs right and the
    // shape is not mirrored.
    if (b.x < x0 || a.x > x1) continue;
    auto at = [&](float x) { return b.x > a.x ? a.y + (b.y - a.y) * (std::clamp(x, a.x, b.x) - a.x) / (b.x - a.x) : std::max(a.y, b.y); };
    // The greatest y is the lowest point on screen; from there down every column is filled. A
    // segment is straight, so checking its two cut ends is enough.
    row = std::max({row, at(std::max(a.x, x0)), at(std::min(b.x, x1))});
  }
  cover = {x0, x1, row};
  return row > -1e9f;
}

// Fills from the outline instead of the triangles. Returning false tells Draw to use the mesh.
bool ShapeRenderer::FillSoftware(const RenderContext& ctx, const Affine2D& toScreen, const Affine2D& world) {
  // Rows of an upright shape map to one local height each, which the row fill relies on.
  if (!SoftwareBlit::TargetOf(ctx.renderer) || std::fabs(toScreen.b) > 1e-6f || std::fabs(toScreen.c) > 1e-6f ||
      std::fabs(toScreen.a) < 1e-6f || std::fabs(toScreen.d) < 1e-6f)
    return false;
  screenPoints.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) screenPoints[i] = toScreen.Apply(points[i]);
  // Screen pixel centre to local metres, one axis at a time.
  const double ax = 1.0 / toScreen.a, bx = -static_cast<double>(toScreen.tx) / toScreen.a;
  // Solves screen = local * d + ty for local; double precision limits the error when the offset is
  // large.
  const double ay = 1.0 / toScreen.d, by = -static_cast<double>(toScreen.ty) / toScreen.d;
  SoftwareBlit::PolygonFill paint;
  // Declared outside the switch because paint.tile is a bare pointer into it, which must stay
  // valid until FillPolygon returns.
  std::shared_ptr<PixelPicture> tile;
  switch (fill) {
    case ShapeFill::NONE:
      return true;
    case ShapeFill::SOLID: {
      const uint32_t c = ToArgb(color);
      paint.rowColor = [c](int) { return c; };
      break;
    }
    case ShapeFill::GRADIENT: {
      const bool own = gradientTopY == gradientBottomY;
      const double top = own ? boundsMax.y : gradientTopY, bottom = own ? boundsMin.y : gradientBottomY;
      const double span = top - bottom;
      paint.rowColor = [this, ay, by, bottom, span](int y) {
        // With d = -50 and ty = 400, ay is -0.02 and by is 8, so row 99 has its centre at local y
        // = -0.02 * 99.5 + 8 = 6.01.
        const double localY = ay * (y + 0.5) + by;
        const double t = std::fabs(span) < 1e-6 ? 1.0 : std::clamp((localY - bottom) / span, 0.0, 1.0);
        return ToArgb(Color::Lerp(bottomColor, topColor, static_cast<float>(t)));
      };
      break;
    }
    case ShapeFill::TEXTURE: {
      if (std::fabs(textureScale.x) < 1e-6f || std::fabs(textureScale.y) < 1e-6f) return false;
      const TileSize size = TileSizePx(ctx, world);
      tile = SpriteCache::GetPixels(texture, size.w, size.h);
      if (!tile) return false;  // the missing-picture mark goes the usual way
      paint.tile = tile.get();
      // Tile coordinates as the mesh has them: local * scale + offset, the picture's top up.
      paint.uScale = ax * textureScale.x;
      paint.uOffset = bx * textureScale.x + textureOffset.x;
      // The mesh uses v = 1 - y within a tile, while this is -y over the whole shape; they differ
      // by whole tiles. For y = 2.25 the mesh has 0.75, and -2.25 is 0.75 - 3.
      paint.vScale = -ay * textureScale.y;
      paint.vOffset = -(by * textureScale.y + textureOffset.y);
      const SDL_Color tint = ToSdl(color);
      paint.tint = {tint.r, tint.g, tint.b, tint.a};
      break;
    }
  }
  FrameStats::CountDraw();
  return SoftwareBlit::FillPolygon(ctx.renderer, screenPoints, paint);
}

void ShapeRenderer::Draw(const RenderContext& ctx) {
  // Two points can still carry a stroke, though not a fill.
  if (points.size() < 2) return;
  Affine2D world = transform()->LocalToWorld();

  // Cull by the world box of the local bounds, widened by the stroke.
  float pad = stroke ? strokeThickness : 0.0f;
  // Padding by the full thickness is enough: Stroke moves a vertex at most twice the half width
  // away from its point.
  Vector2 corners[4] = {{boundsMin.x - pad, boundsMin.y - pad}, {boundsMax.x + pad, boundsMin.y - pad},
                        {boundsMin.x - pad, boundsMax.y + pad}, {boundsMax.x + pad, boundsMax.y + pad}};
  Vector2 lo = world.Apply(corners[0]), hi = lo;
  // All four corners are needed, since under rotation any of them can become the outermost.
  for (const Vector2& c : corners) {
    Vector2 w = world.Apply(c);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  if (!ctx.Overlaps(lo, hi)) return;

  // Runs after the cull, so a changed shape off screen costs no rebuild until it comes into view.
  RefreshMeshes();
  // Local metres straight to screen pixels: flip y and move the camera to the centre.
  Affine2D view;
  view.a = ctx.pixelsPerMetre;
  view.d = -ctx.pixelsPerMetre;
  // With a width of 1280, the camera at x = 2 and 50 pixels per metre, tx is 640 - 100 = 540, and
  // world x = 2 lands at 540 + 100 = 640, the centre.
  view.tx = static_cast<float>(ctx.widthPx) * 0.5f - ctx.cameraPosition.x * ctx.pixelsPerMetre;
  view.ty = static_cast<float>(ctx.heightPx) * 0.5f + ctx.cameraPosition.y * ctx.pixelsPerMetre;
  Affine2D toScreen = view * world;

  // FillSoftware has to stay last in this condition: it does the drawing itself, and the mesh path
  // runs only when it reports false.
  if (fill != ShapeFill::NONE && !fillMesh.indices.empty() && !FillSoftware(ctx, toScreen, world)) {
    SDL_Texture* tex = nullptr;
    if (!fillMesh.uvs.empty()) {
      tex = FillTexture(ctx, world);
      // Pictures are shared with sprites, which leave their tint on the texture; the tint
      // here is in the vertex colours.
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    }
    bool opaque = std::all_of(fillMesh.colors.begin(), fillMesh.colors.end(), [](const Color& c) { return c.a >= 1.0f; });
    // Translucent fills are not dilated, because the overlaps would blend twice and show as seams.
    geometry.Begin(ctx.widthPx, ctx.heightPx, opaque ? FILL_DILATE_PX : 0.0f);
    AddMesh(fillMesh, toScreen, geometry);
    // With a texture SDL uses the texture's own blend mode, so the renderer's matters for plain
    // colours alone.
    if (!tex) SetBlendFor(ctx.renderer, fillMesh);
    geometry.Draw(ctx.renderer, tex);
  }
  if (stroke && !strokeMesh.indices.empty()) {
    // Reuses the batch; the fill's triangles have already been handed to SDL.
    geometry.Begin(ctx.widthPx, ctx.heightPx);
    AddMesh(strokeMesh, toScreen, geometry);
    SetBlendFor(ctx.renderer, strokeMesh);
    geometry.Draw(ctx.renderer, nullptr);
  }
  // Puts back the blending that DrawFrame set for the passes, so the next drawing does not inherit
  // the opaque mode.
  SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
}
