#include "maps/objects/MapScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "maps/MapPath.h"
#include "maps/MapStyles.h"
#include "maps/SplineShapeTerain.h"
#include "platform/GameObject.h"
#include "platform/render/ShapeMesh.h"
#include "platform/Resources.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int ORDER_SCENERY = -8;  // behind the ground, which hides the foot of each picture
constexpr int ORDER_EDGE = 1;      // on the ground's fill, under props and pickups
constexpr float PIXELS_PER_METRE = 100.0f;  // scenery pictures
// The edge picture: 0.6 m thick, its ground line 0.375 from the top; the ground line is cut into
// straight tiles this long, overlapping a little so bends show no gaps.
constexpr float EDGE_THICKNESS = 0.6f;
constexpr float EDGE_LINE_FROM_BOTTOM = 0.625f;
constexpr float EDGE_TILE = 2.4f;
constexpr float EDGE_OVERLAP = 0.12f;
constexpr float MIN_GAP = 9.0f;    // metres between two pictures
constexpr float MAX_GAP = 24.0f;
constexpr float EDGE_MARGIN = 6.0f;
constexpr float MAX_SLOPE = 0.45f;  // rise per metre where a picture may stand
constexpr int SIGN_DISTANCES[] = {100, 250, 500, 1000};

// Deterministic draws: the same piece always gets the same scenery.
class Draws {
 public:
  explicit Draws(uint32_t seed) : state(seed ? seed : 0x2545F491u) {}
  float Next01() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
  }

 private:
  uint32_t state;
};

bool HasPicture(const std::string& path) { return Resources::Exists(path + ".svg") || Resources::Exists(path + ".png"); }

uint32_t Hash(const std::string& text, uint32_t h = 2166136261u) {
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

GameObject* Stand(GameObject* group, const std::string& picture, float x, float ground, float sink) {
  // Named only "Scenery": names of props ("Ice", "Stone", ...) would make the exporter take it.
  GameObject* o = GameObject::Create(MapScenery::GROUP, group);
  o->transform().localPosition = {x, ground - sink, 0.0f};
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->sprite = picture;
  sprite->pixelsPerUnit = PIXELS_PER_METRE;
  sprite->pivot = {0.5f, 0.0f};
  sprite->sortingOrder = ORDER_SCENERY;
  return o;
}

// The point at arc length s along a polyline (clamped to its ends).
Vector2 PointAt(const std::vector<Vector2>& line, const std::vector<float>& lengths, float s) {
  if (s <= 0.0f) return line.front();
  for (size_t i = 1; i < line.size(); ++i) {
    if (s > lengths[i]) continue;
    const float span = lengths[i] - lengths[i - 1];
    const float t = span > 0.0f ? (s - lengths[i - 1]) / span : 0.0f;
    return line[i - 1] + (line[i] - line[i - 1]) * t;
  }
  return line.back();
}

// Lays the style's edge strip along a terrain piece's ground line in short straight tiles.
void LayEdge(GameObject* group, const SplineShapeTerain& shape, Vector3 at, const std::string& picture) {
  const std::vector<Vector2> line = ShapeMesh::TopEdge(shape.Outline());
  if (line.size() < 2) return;
  std::vector<float> lengths(line.size(), 0.0f);
  for (size_t i = 1; i < line.size(); ++i) lengths[i] = lengths[i - 1] + (line[i] - line[i - 1]).Magnitude();
  const float total = lengths.back();
  const int tiles = std::max(1, static_cast<int>(std::ceil(total / EDGE_TILE)));
  const float step = total / static_cast<float>(tiles);
  for (int i = 0; i < tiles; ++i) {
    const Vector2 a = PointAt(line, lengths, step * static_cast<float>(i));
    const Vector2 b = PointAt(line, lengths, step * static_cast<float>(i + 1));
    const Vector2 d = b - a;
    GameObject* o = GameObject::Create("Edge", group);
    o->transform().localPosition = {at.x + (a.x + b.x) * 0.5f, at.y + (a.y + b.y) * 0.5f, 0.0f};
    o->transform().localRotation = std::atan2(d.y, d.x) * Mathf::RAD2DEG;
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = picture;
    sprite->drawSize = {d.Magnitude() + EDGE_OVERLAP, EDGE_THICKNESS};
    sprite->pivot = {0.5f, EDGE_LINE_FROM_BOTTOM};
    sprite->sortingOrder = ORDER_EDGE;
  }
}

}  // namespace

namespace {
// The ground lines of a piece's terrain, each where its shape sits: a decorated piece asks for
// the height hundreds of times, and finding a top edge walks the whole outline.
struct GroundLine {
  Vector3 at;
  std::vector<Vector2> top;
};

std::vector<GroundLine> GroundLines(const MapPath& mapPath) {
  std::vector<GroundLine> lines;
  const GameObject* root = mapPath.gameObject();
  if (root == nullptr) return lines;
  for (const auto& child : root->children()) {
    const auto* shape = child->GetComponent<SplineShapeTerain>();
    if (shape == nullptr || shape->Outline().size() < 3) continue;
    lines.push_back({child->transform().localPosition, ShapeMesh::TopEdge(shape->Outline())});
  }
  return lines;
}

std::optional<float> HeightAt(const std::vector<GroundLine>& lines, float x) {
  std::optional<float> best;
  for (const GroundLine& line : lines) {
    const std::vector<Vector2>& top = line.top;
    const float localX = x - line.at.x;
    for (size_t i = 0; i + 1 < top.size(); ++i) {
      const Vector2 a = top[i], b = top[i + 1];
      if (localX < std::fmin(a.x, b.x) || localX > std::fmax(a.x, b.x)) continue;
      const float t = b.x == a.x ? 0.0f : (localX - a.x) / (b.x - a.x);
      const float y = line.at.y + a.y + (b.y - a.y) * t;
      if (!best || y > *best) best = y;
    }
  }
  return best;
}
}  // namespace

std::optional<float> MapScenery::GroundHeightAt(const MapPath& mapPath, float x) {
  return HeightAt(GroundLines(mapPath), x);
}

void MapScenery::Decorate(MapPath& mapPath, float distanceOffset) {
  GameObject* root = mapPath.gameObject();
  if (root == nullptr) return;
  if (GameObject* old = root->FindChild(GROUP)) GameObject::DestroyImmediate(old);
  GameObject* group = GameObject::Create(GROUP, root);
  group->SetSiblingIndex(0);

  const MapStyles::Style& style = MapStyles::ForMap(mapPath.mapId);
  const float length = mapPath.mapLength;
  if (HasPicture(style.edge)) {
    for (const auto& child : root->children())
      if (const auto* shape = child->GetComponent<SplineShapeTerain>())
        LayEdge(group, *shape, child->transform().localPosition, style.edge);
  }
  const std::vector<GroundLine> ground = GroundLines(mapPath);
  if (!style.scenery.empty()) {
    Draws draws(Hash(root->name, static_cast<uint32_t>(mapPath.mapId) * 7919u + 1u));
    for (float x = EDGE_MARGIN + draws.Next01() * MIN_GAP; x < length - EDGE_MARGIN;
         x += MIN_GAP + draws.Next01() * (MAX_GAP - MIN_GAP)) {
      std::optional<float> here = HeightAt(ground, x);
      std::optional<float> left = HeightAt(ground, x - 0.8f);
      std::optional<float> right = HeightAt(ground, x + 0.8f);
      if (!here || !left || !right || std::fabs(*right - *left) > MAX_SLOPE * 1.6f) continue;
      const size_t pick = static_cast<size_t>(draws.Next01() * static_cast<float>(style.scenery.size()));
      Stand(group, style.scenery[std::min(pick, style.scenery.size() - 1)], x, std::fmin(*left, *right), 0.3f);
    }
  }
  for (int distance : SIGN_DISTANCES) {
    const float x = static_cast<float>(distance) - distanceOffset;
    if (x <= 0.0f || x >= length) continue;
    if (std::optional<float> height = HeightAt(ground, x))
      Stand(group, "Sprites/Deco/Sign_" + std::to_string(distance), x, *height, 0.2f);
  }
}
