/*
 * Builds a car's geometry in three stages: a built-in shape is filled in, the file's values are
 * written over it, and the result is checked as a whole. A failed check discards the file's good
 * values along with the bad ones and returns the built-in shape. Outline and RoofOutline drop
 * unusable points, and Problem notices the loss by comparing sizes, so a loaded shape that passed
 * has lost none.
 */
#include "vehicle/CarTemplateData.h"

#include <cmath>
#include <optional>

#include "core/AppUtils.h"
#include "platform/Resources.h"

namespace {

constexpr float MAX_EXTENT = 10.0f;  // metres from the body origin any part may be

// The limit is inclusive and holds for both signs; NaN and infinity fail whatever the limit.
bool Sane(float v, float limit = MAX_EXTENT) { return std::isfinite(v) && std::fabs(v) <= limit; }

bool SanePoint(const std::vector<float>& xy) { return xy.size() == 2 && Sane(xy[0]) && Sane(xy[1]); }

}  // namespace

CarTemplateData CarTemplateData::Default(int carId) {
  CarTemplateData d;
  d.name = "Car " + std::to_string(carId);
  d.bodySprite = {3.0f, 1.5f, 0.0f, 0.3f};
  d.bodyOutline = {{-1.35f, -0.3f}, {1.4f, -0.3f}, {1.45f, -0.05f}, {0.9f, 0.15f}, {-0.9f, 0.18f}, {-1.35f, 0.05f}};
  d.wheels = {{-0.95f, -0.5f, 0.42f, true, false, true}, {1.0f, -0.5f, 0.42f, false, true, true}};
  d.wheelSprite = "Sprites/Car/Wheel_" + std::to_string(carId);
  return d;
}

// The pair stands or falls together: {0.5, 12} exceeds the 10 m limit in y, so both coordinates
// come from the fallback.
Vector2 CarTemplateData::Point(const std::vector<float>& xy, Vector2 fallback) {
  return SanePoint(xy) ? Vector2{xy[0], xy[1]} : fallback;
}

namespace {
std::vector<Vector2> SanePoints(const std::vector<std::vector<float>>& pairs) {
  std::vector<Vector2> points;
  for (const auto& p : pairs)
    if (SanePoint(p)) points.push_back({p[0], p[1]});
  return points;
}

// Shoelace sum: positive for counter-clockwise points and negative for clockwise ones, so a 1 by
// 0.5 rectangle gives 1 or -1. The modulo joins the last point back to the first.
float TwiceArea(const std::vector<Vector2>& points) {
  float area = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) area += Vector2::Cross(points[i], points[(i + 1) % points.size()]);
  return area;
}
}  // namespace

std::vector<Vector2> CarTemplateData::Outline() const { return SanePoints(bodyOutline); }

std::vector<Vector2> CarTemplateData::RoofOutline() const { return SanePoints(roofOutline); }

std::string CarTemplateData::Problem() const {
  const std::vector<Vector2> outline = Outline();
  if (outline.size() != bodyOutline.size()) return "an outline point is not a pair of sane numbers";
  if (outline.size() < 3 || outline.size() > MAX_OUTLINE_POINTS)
    return "the outline has " + std::to_string(outline.size()) + " points (3.." + std::to_string(MAX_OUTLINE_POINTS) + ")";
  // Only the size of the area counts here, so either winding passes; the roof check below compares
  // the signed value and so refuses clockwise points too.
  if (std::fabs(TwiceArea(outline)) < 0.05f) return "the outline has no area";
  const std::vector<Vector2> roof = RoofOutline();
  if (!roofOutline.empty() && (roof.size() != roofOutline.size() || roof.size() < 3 || roof.size() > MAX_ROOF_POINTS ||
                               TwiceArea(roof) < 0.05f))
    return "the roof is not 3.." + std::to_string(MAX_ROOF_POINTS) + " sane counter-clockwise points with an area";
  if (wheels.empty()) return "no wheels";
  // NaN is neither below 0.05 nor above 3, so the radius needs its own isfinite test to be
  // refused.
  for (const Wheel& w : wheels)
    if (!Sane(w.x) || !Sane(w.y) || !std::isfinite(w.radius) || w.radius < 0.05f || w.radius > 3.0f)
      return "a wheel has a bad position or radius";
  if (!Sane(bodySprite.width, 50.0f) || !Sane(bodySprite.height, 50.0f) || bodySprite.width <= 0.0f ||
      bodySprite.height <= 0.0f || !Sane(bodySprite.offsetX) || !Sane(bodySprite.offsetY))
    return "the body picture frame is not sane";
  if (!Sane(headRadius, 2.0f) || headRadius <= 0.0f || !Sane(driverLean, 90.0f) || !Sane(suspensionAngle, 360.0f))
    return "the head radius, lean or suspension angle is not sane";
  return {};
}

CarTemplateData CarTemplateData::Load(int carId) {
  const std::string path = "Cars/Car" + std::to_string(carId) + ".json";
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    AppUtils::LogError("CarTemplateData: " + path + " is missing; car " + std::to_string(carId) +
                       " uses the built-in shape");
    return Default(carId);
  }
  Json json;
  std::string error;
  if (!ParseJson(*text, json, &error) || !json.is_object()) {
    AppUtils::LogError("CarTemplateData: " + path + " is not a JSON object" + (error.empty() ? "" : " (" + error + ")") +
                       "; the built-in shape is used");
    return Default(carId);
  }
  CarTemplateData data = Default(carId);
  // A field error does not end the load: data began as a complete shape, and Problem judges it
  // with whatever values were read.
  if (!FromJson(json, data, &error))
    AppUtils::LogError("CarTemplateData: " + path + ": " + error + "; that value keeps its default");
  if (std::string problem = data.Problem(); !problem.empty()) {
    AppUtils::LogError("CarTemplateData: " + path + ": " + problem + "; the built-in shape is used");
    return Default(carId);
  }
  return data;
}
