/*
 * Tests generated map pieces against the settings, the layout and the cars' limits, and returns
 * the faults as readable messages. Check samples one piece's ground, sorts its objects by type,
 * then runs geometry, driving, flight, fuel and pickup rules over them, adding to one list instead
 * of stopping at the first fault. CheckChain looks at what a single piece cannot show: the joints
 * between neighbours and the fuel gaps over the whole race. Both rebuild the ground from the
 * piece's data, and a comparison with NaN, the height of missing ground, is false, which decides
 * how many conditions are written.
 */
#include "maps/generator/MapGenChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "maps/MapPathToTxtObData.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/Terain.h"
#include "maps/generator/MapGenFlight.h"
#include "maps/generator/MapGenPiece.h"
#include "maps/generator/MapGenSurface.h"
#include "maps/generator/MapGenerator.h"

namespace {

using ObType = MapPathToTxtObType;

// The car is dropped onto the start from this height (the map loader's spawn point).
constexpr float SPAWN_HEIGHT = 22.0f;
// A face steeper than this after a lip is flown over, not driven down.
constexpr float LIP_FACE_DEG = 50.0f;
// Taken off a coin's centre height to get its underside.
constexpr float COIN_RADIUS = 0.45f;
// Ground rising at least this steeply, degrees, is struck rather than landed on.
constexpr float RISING_LANDING_DEG = 10.0f;


// One decimal is for reading; the rules compare the unrounded values, so two heights that differ
// by a few millimetres can print alike.
std::string Num(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  return buffer;
}

std::string At(float x) { return " at x=" + Num(x); }

struct Objects {
  std::vector<MapPathToTxtObData> starts, finishes, fuels, coins, revives, bridges;
};

// With a positive run the result lies between -90 and 90, positive for rising ground.
float Deg(float rise, float run) { return std::atan2(rise, run) * Mathf::RAD2DEG; }

// Fuel gaps along race distances: from `from` (a full tank) over the cans to `to`.
void CheckFuelGaps(std::vector<float> cans, std::optional<float> from, std::optional<float> to, float safeGap,
                   std::vector<std::string>& problems) {
  // The list is passed by value, so sorting leaves the caller's order alone.
  std::sort(cans.begin(), cans.end());
  std::vector<float> stops;
  if (from) stops.push_back(*from);
  stops.insert(stops.end(), cans.begin(), cans.end());
  if (to) stops.push_back(*to);
  // Stops at 0, 80, 170 and 300 give gaps of 80, 90 and 130; with a safe gap of 120 the last is
  // reported, from distance 170. Without a start or an end the stretch before the first can or
  // after the last is not judged, and fewer than two stops give no gap.
  for (size_t i = 1; i < stops.size(); ++i)
    if (stops[i] - stops[i - 1] > safeGap)
      problems.push_back("fuel gap of " + Num(stops[i] - stops[i - 1]) + " m from distance " + Num(stops[i - 1]) +
                         " (a full tank is safe for " + Num(safeGap) + " m)");
}

}  // namespace

MapGenChecker::MapGenChecker(const Terain& settings_, MapGenLayout layout_, MapGenLimits limits_)
    : settings(settings_), layout(std::move(layout_)), limits(std::move(limits_)) {}

// The level selects the slope and drop limits; the layout says which walls and gates this piece
// should have. An empty result means no rule was broken.
std::vector<std::string> MapGenChecker::Check(const MapGenPiece& piece, int level) const {
  std::vector<std::string> problems;
  const MapPathToTxtData& data = piece.data;

  if (data.mapId != settings.mapId) problems.push_back("map style " + std::to_string(static_cast<int>(data.mapId)) + " is not the settings' " + std::to_string(static_cast<int>(settings.mapId)));
  if (std::fabs(data.mapLength - layout.length) > 0.01f) problems.push_back("mapLength " + Num(data.mapLength) + " is not " + Num(layout.length));
  if (data.gravityY >= 0.0f) problems.push_back("gravityY " + Num(data.gravityY) + " does not pull down");

  MapGenSurface surface;
  std::string error;
  if (!surface.Build(data, &error)) {
    problems.push_back("ground: " + error);
    // The later rules all sample the ground, so without it there is nothing more to measure.
    return problems;
  }

  Objects obs;
  for (const std::string& line : data.listOb) {
    MapPathToTxtObData ob;
    ob.data = line;
    // A line that cannot be decoded is reported and left out, and the remaining objects are still
    // checked.
    if (!ob.Decode(&error)) {
      problems.push_back(error);
      continue;
    }
    switch (static_cast<ObType>(ob.type)) {
      case ObType::GATE_START: obs.starts.push_back(ob); break;
      case ObType::GATE_FINISH: obs.finishes.push_back(ob); break;
      case ObType::FUEL: obs.fuels.push_back(ob); break;
      case ObType::COIN: obs.coins.push_back(ob); break;
      case ObType::REVIVE: obs.revives.push_back(ob); break;
      case ObType::BRIDGE:
        obs.bridges.push_back(ob);
        // The deck goes in 0.12 m above the bridge's end points, and before the wheel paths and
        // drive heights are asked for further down.
        surface.AddDeck(ob.from + Vector2{0.0f, 0.12f}, ob.to + Vector2{0.0f, 0.12f});
        break;
      default: break;
    }
  }

  // Coverage.
  if (surface.MinX() > layout.groundStart + 0.05f || surface.MaxX() < layout.groundEnd - 0.05f)
    problems.push_back("ground spans " + Num(surface.MinX()) + ".." + Num(surface.MaxX()) + ", not " +
                       Num(layout.groundStart) + ".." + Num(layout.groundEnd));
  // NaN stands for no fold.
  if (!std::isnan(surface.FirstFold())) problems.push_back("the ground folds over itself" + At(surface.FirstFold()));
  for (int i = 0; i < surface.Count(); ++i)
    if (std::isnan(surface.Samples()[static_cast<size_t>(i)])) {
      problems.push_back("hole in the ground" + At(surface.XAt(i)));
      // One message is enough: a wide hole would otherwise give one for every sample in it.
      break;
    }

  // Start.
  if (layout.wallAtStart) {
    // The car is dropped at the start, so the ground 3 m to either side must agree within 0.15 m.
    // With a drop height of 22 m the start has to lie below 19 m.
    const float a = surface.HeightAt(-3.0f), b = surface.HeightAt(3.0f), c = surface.HeightAt(0.0f);
    if (std::isnan(a) || std::isnan(b) || std::fabs(a - b) > 0.15f || std::fabs(a - c) > 0.15f)
      problems.push_back("the start is not level ground");
    else if (c >= SPAWN_HEIGHT - 3.0f)
      problems.push_back("the start at height " + Num(c) + " is too close to the car's drop height");
  }

  // Gates.
  auto onGround = [&](const MapPathToTxtObData& ob) { return std::fabs(ob.pos.y - surface.HeightAt(ob.pos.x)) <= 0.05f; };
  // Comparing exact counts catches a surplus gate as well as a missing one.
  const size_t startGates = layout.startGate ? 1 : 0, finishGates = layout.HasFinishGate() ? 1 : 0;
  if (obs.starts.size() != startGates) problems.push_back(std::to_string(obs.starts.size()) + " start gates, expected " + std::to_string(startGates));
  if (obs.finishes.size() != finishGates) problems.push_back(std::to_string(obs.finishes.size()) + " finish gates, expected " + std::to_string(finishGates));
  // onGround is false where the height is NaN, so a gate over a hole is reported too.
  for (const auto& g : obs.starts)
    if (g.pos.x >= 10.0f || !onGround(g)) problems.push_back("start gate" + At(g.pos.x) + " is not on the ground before x=10");
  for (const auto& g : obs.finishes) {
    if (std::fabs(g.pos.x - layout.finishGateX) > 0.02f) problems.push_back("finish gate" + At(g.pos.x) + ", expected x=" + Num(layout.finishGateX));
    if (!onGround(g)) problems.push_back("finish gate" + At(g.pos.x) + " is not on the ground");
    // With a wall at the end the car needs 30 m to stop: ground ending at 230 and a gate at 205
    // leave 25 m and are reported.
    if (layout.wallAtEnd && layout.groundEnd - g.pos.x < 30.0f) problems.push_back("run-out after the finish is only " + Num(layout.groundEnd - g.pos.x) + " m");
  }

  // Climbs and drops, on the path of the smallest wheel's centre.
  const float r = limits.MinWheelRadius();
  // Indexed like the surface's samples, so IndexAt and XAt serve for both.
  const std::vector<float> path = surface.WheelPath(r);
  // The end walls are steep on purpose and would count as climbs, so the range starts and stops
  // clear of them. At an open end it is drawn in by one wheel radius, which keeps the whole wheel
  // over the piece.
  const float from = layout.wallAtStart ? layout.groundStart + MapGenerator::START_WALL_RUN + 1.0f : surface.MinX() + r;
  const float to = layout.wallAtEnd ? layout.groundEnd - MapGenerator::EndBankLength() : surface.MaxX() - r;
  // Both limits are at least 4 degrees before the tolerance is added, however flat the settings
  // are. With the default settings level 0 allows 45 up and 60 down, plus the tolerance.
  const float climbDeg = std::max(4.0f, settings.MaxAngle(level)) + limits.climbTolerance;
  const float descentDeg = std::max(4.0f, -settings.MinAngle(level)) + limits.climbTolerance;
  const float maxDrop = MapGenerator::MaxDrop(level) + 0.05f;
  const int first = surface.IndexAt(from), last = surface.IndexAt(to);
  // Neighbouring steps that are too steep in the same direction are joined into one run and judged
  // by the run's total height, so a short kerb passes and a long face gives one message. Stopping
  // before last keeps the i + 1 access inside the checked range.
  for (int i = first; i < last;) {
    const float d = Deg(path[static_cast<size_t>(i) + 1] - path[static_cast<size_t>(i)], MapGenSurface::STEP);
    const int sign = d > climbDeg ? 1 : (d < -descentDeg ? -1 : 0);
    if (sign == 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < last) {
      const float e = Deg(path[static_cast<size_t>(j) + 1] - path[static_cast<size_t>(j)], MapGenSurface::STEP);
      if (sign > 0 ? e <= climbDeg : e >= -descentDeg) break;
      ++j;
    }
    // Step i itself is steep, so j is at least i + 1 and the change covers one step or more.
    const float change = path[static_cast<size_t>(j)] - path[static_cast<size_t>(i)];
    if (sign > 0 && change > limits.stepHeight)
      problems.push_back("climb of " + Num(change) + " m steeper than " + Num(climbDeg) + " deg" + At(surface.XAt(i)));
    if (sign < 0 && -change > maxDrop)
      problems.push_back("drop of " + Num(-change) + " m, more than " + Num(maxDrop) + " m" + At(surface.XAt(i)));
    i = j + 1;
  }

  // A lip: the ground falls away steeper than LIP_FACE_DEG right after it, by more than a step
  // within a metre.
  auto lipAhead = [&](int i) {
    // Clamping lets the look-ahead reach past the last sample; the end height repeats there, which
    // reads as level ground and makes no lip.
    const auto h = [&](int k) { return surface.Samples()[static_cast<size_t>(std::clamp(k, 0, surface.Count() - 1))]; };
    // Both tests must hold: the steep face over three steps finds the edge, and the fall over
    // twenty steps rules out small notches. A NaN height makes the result false, so a hole is not
    // taken for a lip.
    return Deg(h(i) - h(i + 3), MapGenSurface::STEP * 3.0f) > LIP_FACE_DEG && h(i) - h(i + 20) > limits.stepHeight;
  };

  // Crests: each car's belly, a line over its wheel centres, stays above the ground between them.
  for (const MapGenLimits::CarShape& car : limits.cars) {
    // Far below any x, so the first scrape is not suppressed; after that a car reports at most one
    // in 5 m.
    float lastReport = -1e9f;
    for (int i = first; i <= last; i += 2) {
      const float x = surface.XAt(i);
      const float xl = x - car.wheelbase * 0.5f, xr = x + car.wheelbase * 0.5f;
      // Both wheels must stand within the checked range, or the belly line would rest on a wall or
      // on nothing.
      if (xl < from || xr > to || x - lastReport < 5.0f) continue;
      bool lip = false;
      // A car astride a lip is in the middle of a jump, which the rules below judge, so the
      // position is skipped.
      for (int k = surface.IndexAt(xl); k <= surface.IndexAt(xr) && !lip; ++k) lip = lipAhead(k);
      if (lip) continue;
      const float cl = surface.WheelCentreAt(xl, car.wheelRadius), cr = surface.WheelCentreAt(xr, car.wheelRadius);
      // Begins and ends one wheel radius inside the wheel centres, where the ground belongs to the
      // wheels.
      for (float u = xl + car.wheelRadius; u <= xr - car.wheelRadius; u += 0.1f) {
        // Interpolates between the wheel centres and then lifts by the body's height: centres at
        // 1.0 and 1.4 give 1.2 halfway, plus bodyAboveWheels.
        const float belly = cl + (cr - cl) * (u - xl) / car.wheelbase + car.bodyAboveWheels;
        if (surface.HeightAt(u) > belly - 0.02f) {
          problems.push_back("a car with wheelbase " + Num(car.wheelbase) + " m scrapes its belly" + At(u));
          lastReport = x;
          break;
        }
      }
    }
  }

  // Jumps: from each lip at the reference speed the car clears what follows.
  const float g = std::fabs(data.gravityY) * limits.gravityScale;
  const float v = limits.referenceSpeed;
  float lastLip = -1e9f;
  for (int i = first + 20; i < last; ++i) {
    const float x = surface.XAt(i);
    // Takes the first sample of a lip, where the one before does not qualify yet, and ignores
    // further lips within 3 m of the last one taken.
    if (x - lastLip < 3.0f || !lipAhead(i) || lipAhead(i - 1)) continue;
    lastLip = x;
    const float y0 = surface.HeightAt(x);
    // The slope is taken half a metre before the lip so that the falling face does not tilt the
    // take-off.
    const float angle = surface.SlopeAt(x - 0.5f, 0.5f) * Mathf::DEG2RAD;
    const float c = std::cos(angle), t = std::tan(angle);
    float landing = NAN;
    // Starts 0.3 m out, since at the lip itself the path touches the ground and would count as
    // landed.
    for (float dx = 0.3f; x + dx < to; dx += MapGenSurface::STEP) {
      // Projectile height without air drag. On a level take-off with v = 10 and g = 10 the car has
      // fallen 10 * 25 / 200 = 1.25 m after 5 m.
      const float y = y0 + dx * t - g * dx * dx / (2.0f * v * v * c * c);
      if (y <= surface.DriveHeightAt(x + dx)) {
        landing = x + dx;
        break;
      }
    }
    // The car did not meet the ground before the end of the checked range, so there is no landing
    // to judge.
    if (std::isnan(landing)) continue;
    float ahead = surface.DriveHeightAt(landing);
    // Finds the highest ground in the 2.5 m after touchdown; more than 0.35 m above the landing
    // point means the car came down in front of a face.
    for (float u = landing; u <= std::min(to, landing + 2.5f); u += MapGenSurface::STEP) ahead = std::max(ahead, surface.DriveHeightAt(u));
    if (ahead - surface.DriveHeightAt(landing) > 0.35f)
      problems.push_back("jump" + At(x) + " falls short at " + Num(v) + " m/s (lands" + At(landing) + " against rising ground)");
  }

  // Flights: a car following the ground at speed leaves it wherever the ground falls away
  // faster than gravity bends its path. It must come down where the ground neither rises
  // steeply against it nor breaks off at a lip (the wheels would strike the corner).
  const float flightG = std::fabs(data.gravityY) * limits.flightGravityScale;
  const std::vector<float> body = surface.WheelPath(MapGenFlight::BODY_RADIUS);
  // The slower pass matters because a shorter flight comes down elsewhere: a fastSpeed of 20 is
  // also tried at 14.
  for (const float speed : {limits.fastSpeed, 0.7f * limits.fastSpeed}) {
    float lastReport = -1e9f;
    for (const MapGenFlight::Flight& f :
         MapGenFlight::Simulate(body, surface.MinX(), MapGenSurface::STEP, from + 2.0f, to - 1.0f, speed, flightG)) {
      // Skips brief hops, landings within 5 m of the last report, and those so near the end that
      // the stretch after them would leave the checked range.
      if (f.airTime < MIN_FLIGHT_SECONDS || f.landX - lastReport < 5.0f || f.landX > to - LANDING_LENGTH) continue;
      bool lip = false;
      // Probes from 1 m before the landing, since the wheels reach ahead of and behind the body's
      // centre.
      for (float u = f.landX - 1.0f; u <= f.landX + LANDING_LENGTH && !lip; u += 0.1f) lip = lipAhead(surface.IndexAt(u));
      const std::string flight = "at " + Num(speed) + " m/s a car flying from x=" + Num(f.launchX);
      // f.against is measured from the flight direction, so adding that direction gives the
      // ground's own slope: falling at -20 degrees and meeting the ground at 35 means ground
      // rising at 15.
      const float groundDeg = f.against + std::atan2(f.velocity.y, f.velocity.x) * Mathf::RAD2DEG;
      // The part of the speed that points into the ground: 20 m/s at 30 degrees gives 10 m/s.
      // Ground falling away faster than the car gives a negative angle, which counts as no impact.
      const float impact = f.velocity.Magnitude() * std::sin(std::max(0.0f, f.against) * Mathf::DEG2RAD);
      // One cause is named per flight, with a lip taking precedence over rising ground and that
      // over a hard impact.
      std::string problem;
      if (lip)
        problem = flight + " lands on a lip";
      else if (f.against > limits.maxLandingAngle && groundDeg > RISING_LANDING_DEG)
        problem = flight + " lands on ground rising " + Num(groundDeg) + " deg, " + Num(f.against) + " deg against it";
      else if (impact > limits.maxLandingSpeed)
        problem = flight + " hits the ground at " + Num(impact) + " m/s";
      if (!problem.empty()) {
        problems.push_back(problem + At(f.landX));
        lastReport = f.landX;
      }
      for (const auto& can : obs.fuels)
        if (f.airTime >= MIN_FLIGHT_SECONDS && can.pos.x > f.launchX && can.pos.x < f.landX)
          problems.push_back("at " + Num(speed) + " m/s a car flies over the fuel can" + At(can.pos.x));
    }
  }

  // Fuel.
  std::vector<float> cans;
  for (const auto& f : obs.fuels) {
    // Shifted from the piece's x to race distance, the scale on which the gaps are measured.
    cans.push_back(f.pos.x + layout.distanceOffset);
    const float above = f.pos.y - surface.DriveHeightAt(f.pos.x);
    // NaN is tested by name because it would pass both height comparisons.
    if (std::isnan(above) || above < 0.4f || above > 2.0f) problems.push_back("fuel can" + At(f.pos.x) + " is out of the car's reach");
  }
  std::optional<float> fuelFrom, fuelTo;
  // A full tank is assumed only where the race begins, and the finish counts only if it lies in
  // this piece or before it. A 200 m piece at offset 200 of a 1000 m race has neither, so just the
  // gaps between its own cans are judged; CheckChain covers the rest.
  if (layout.distanceOffset <= 0.0f) fuelFrom = 0.0f;
  if (layout.raceDistance <= layout.distanceOffset + layout.length) fuelTo = layout.raceDistance;
  CheckFuelGaps(cans, fuelFrom, fuelTo, limits.SafeFuelGap(), problems);

  // Pickups above the ground.
  for (const auto& coin : obs.coins) {
    const float ground = surface.DriveHeightAt(coin.pos.x);
    // With the radius of 0.45 m the centre must be at least 0.5 m above the drivable ground. The
    // first buried coin ends the loop.
    if (std::isnan(ground) || coin.pos.y - COIN_RADIUS < ground + 0.05f) {
      problems.push_back("coin" + At(coin.pos.x) + " is in the ground");
      break;
    }
  }
  for (const Vector2 star : piece.stars)
    if (std::isnan(surface.DriveHeightAt(star.x)) || star.y < surface.DriveHeightAt(star.x) + 0.8f) problems.push_back("star" + At(star.x) + " is in the ground");
  for (const auto& chest : piece.chests)
    if (std::isnan(surface.HeightAt(chest.pos.x)) || std::fabs(chest.pos.y - surface.HeightAt(chest.pos.x)) > 0.05f) problems.push_back("chest " + chest.id + At(chest.pos.x) + " does not stand on the ground");
  for (const auto& revive : obs.revives)
    if (!onGround(revive)) problems.push_back("checkpoint" + At(revive.pos.x) + " is not on the ground");
  return problems;
}

// The pieces must be in driving order, since the index gives both the neighbour and the distance
// from the start.
std::vector<std::string> MapGenChecker::CheckChain(const std::vector<MapGenPiece>& pieces, float pieceLength,
                                                   float raceDistance, const MapGenLimits& limits) {
  std::vector<std::string> problems;
  // One surface per piece at the same index, so a piece that fails to build does not shift the
  // joints after it.
  std::vector<MapGenSurface> surfaces(pieces.size());
  std::vector<float> cans;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string name = "piece " + std::to_string(i);
    if (std::fabs(pieces[i].data.mapLength - pieceLength) > 0.01f) problems.push_back(name + ": mapLength " + Num(pieces[i].data.mapLength) + " is not " + Num(pieceLength));
    std::string error;
    if (!surfaces[i].Build(pieces[i].data, &error)) {
      problems.push_back(name + ": " + error);
      // This also passes over the piece's fuel cans, so a failed ground can bring a fuel gap
      // message with it.
      continue;
    }
    for (const std::string& line : pieces[i].data.listOb) {
      MapPathToTxtObData ob;
      ob.data = line;
      // Lines that do not decode are passed over here; Check is what reports them. With 200 m
      // pieces a can at x = 35 in piece 2 lies at 435.
      if (ob.Decode() && ob.type == static_cast<int>(ObType::FUEL)) cans.push_back(ob.pos.x + pieceLength * static_cast<float>(i));
    }
  }
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const MapGenSurface& a = surfaces[i];
    const MapGenSurface& b = surfaces[i + 1];
    if (a.Empty() || b.Empty()) continue;
    const std::string joint = "joint " + std::to_string(i) + "-" + std::to_string(i + 1);
    // The end of one piece at x = pieceLength is the same place as x = 0 of the next.
    const float ha = a.HeightAt(pieceLength), hb = b.HeightAt(0.0f);
    if (std::isnan(ha) || std::isnan(hb) || std::fabs(ha - hb) > 0.005f)
      problems.push_back(joint + ": heights " + Num(ha) + " and " + Num(hb) + " differ");
    // Within one degree of level on both sides, so that the ground has no kink where the pieces
    // meet.
    if (std::fabs(a.SlopeAt(pieceLength - 0.5f, 0.5f)) > 1.0f || std::fabs(b.SlopeAt(0.5f, 0.5f)) > 1.0f)
      problems.push_back(joint + ": the ground is not level across it");
  }
  // Here both ends are known, so a race without cans is judged as one gap of its full length.
  CheckFuelGaps(cans, 0.0f, raceDistance, limits.SafeFuelGap(), problems);
  return problems;
}
