/*
 * Moves the player's car icon along the cup road, either at once to a level's marker or as a timed
 * drive between two markers. Levels become x positions through the marker table, and MoveCar turns
 * a span of x into a curved path and an animation clip. With a pending request, CheckRunCar jumps
 * to the old level, waits half a second and drives to the new one, holding runningRequest so that
 * a level selection does not interrupt. listPoint, iconCar and startPos have to be set before any
 * of this.
 */
#include "screens/maps/Road.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameData.h"
#include "modes/LevelData.h"
#include "modes/RoadRunRequest.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "screens/maps/ItemMapCup2.h"
#include "sound/SoundManager.h"

namespace {
constexpr const char* MOVE = "Move";
constexpr float MIN_DRIVE_SECONDS = 1.0f / 240.0f;  // below a frame: a jump

float Distance(Vector2 a, Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

ItemMapCup2* Marker(int level) {
  auto found = ItemMapCup2::dicItemMapCup.find(level);
  return found != ItemMapCup2::dicItemMapCup.end() ? found->second : nullptr;
}

// The action is taken by value, so it lives in the coroutine's frame through the wait; a reference
// to the caller's temporary would dangle.
Routine AfterSeconds(float seconds, std::function<void()> action) {
  co_await WaitForSeconds(seconds);
  action();
}
}  // namespace

void Road::SetRunCar(int fromLevel, int toLevel, int rankFrom, int rankTo) {
  RoadRunRequest::SetRunCar(fromLevel, toLevel, rankFrom, rankTo);
}

void Road::OnAwake() {
  if (iconCar && !animator) animator = iconCar->AddComponent<Animator>();
  RefreshCarIcon();
}

void Road::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&Road::OnChangeCar).On(&Road::OnChangeLevelCupSelected);
}

void Road::OnChangeCar(const ChangeCarEvent&) { RefreshCarIcon(); }

void Road::OnChangeLevelCupSelected(const ChangeLevelCupSelected&) {
  if (runningRequest) return;  // the drive after a win finishes first
  // The icon stays here when SetCarInLevel refuses, as it does for a level without a marker or one
  // too close to the start.
  PlaceIcon(startPos);
  SetCarInLevel(LevelData::DATA ? LevelData::DATA->levelNeedPlay : 1);
}

void Road::RefreshCarIcon() {
  if (!imgCar) return;
  const int carId = GameData::DATA ? GameData::DATA->carData.selectedCarId : 0;
  imgCar->sprite = "Sprites/Car/CarIcons/IconCar" + std::to_string(carId);
}

void Road::PlaceIcon(Vector2 p) {
  if (!iconCar) return;
  Vector3& at = iconCar->transform().localPosition;
  at = {p.x, p.y, at.z};
}

// The scan relies on increasing x. With points at 0, 20 and 40, posX 25 gives 2, or 1 when left is
// set. An x past the last point also gives 0, which MoveCar refuses as a target.
int Road::FindIndexByPos(float posX, bool left) const {
  for (size_t i = 0; i < listPoint.size(); ++i) {
    if (posX <= listPoint[i].x) return left && i > 0 ? static_cast<int>(i) - 1 : static_cast<int>(i);
  }
  return 0;
}

// Flat beyond both ends and linear in between: with points (0, 0) and (20, 10), x 5 gives 2.5.
float Road::RoadY(float x) const {
  if (listPoint.empty()) return 0.0f;
  if (x <= listPoint.front().x) return listPoint.front().y;
  for (size_t i = 1; i < listPoint.size(); ++i) {
    const Vector2 a = listPoint[i - 1], b = listPoint[i];
    if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
  }
  return listPoint.back().y;
}

bool Road::MoveCar(float fromX, float toX, float speed, std::function<void()> actionComplete) {
  // Comes before the checks, so a refused move also halts a drive in progress.
  if (animator) animator->Stop();
  if (fromX >= toX) return false;
  const int i = FindIndexByPos(fromX);
  const int j = FindIndexByPos(toX);
  // The indices must be at least two apart, which also gives path two points or more. With points
  // 20 apart, 90 to 130 gives 5 and 7 and drives; 90 to 120 gives 5 and 6 and is refused.
  if (i + 1 >= j) return false;

  std::vector<Vector2> path;
  float length = 0.0f;
  Vector2 last = listPoint[static_cast<size_t>(i)];
  for (int k = i; k < j; ++k) {
    const Vector2 p = listPoint[static_cast<size_t>(k)];
    length += Distance(last, p);
    path.push_back(p);
    last = p;
  }
  // The last stretch stops short of point j: a climbing road gets a little extra reach.
  const Vector2 P = listPoint[static_cast<size_t>(j - 1)];
  const Vector2 Q = listPoint[static_cast<size_t>(j)];
  float h = toX - P.x;
  // A remainder of 5 units or less is dropped and the drive ends at P. On a flat or falling
  // stretch the end lies at toX itself.
  if (h > 5.0f && Q.x > P.x) {
    float t = (Q.y - P.y) * h / (Q.x - P.x);
    if (t > 0.0f) {
      h += 20.0f;
      t = (Q.y - P.y) * h / (Q.x - P.x) * 0.8f;
    }
    const Vector2 end{P.x + h, P.y + t};
    length += Distance(P, end);
    path.push_back(end);
  }

  // The smooth curve through the path, sampled finely enough to drive at a constant speed.
  lastPath.clear();
  lastPath.push_back(path.front());
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    auto at = [&path](size_t n) { return Vector3{path[n].x, path[n].y, 0}; };
    // The curve needs a neighbour on both sides of a stretch; at either end of the path the end
    // point is used twice.
    const Vector3 p0 = at(k > 0 ? k - 1 : k), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2 < path.size() ? k + 2 : k + 1);
    for (int s = 1; s <= CURVE_SEGMENTS; ++s) {
      const Vector3 c = CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / CURVE_SEGMENTS);
      lastPath.push_back({c.x, c.y});
    }
  }

  PlaceIcon(path.front());
  // JUMP_SPEED brings 4000 units down to 0.000004 s, far below MIN_DRIVE_SECONDS, so a jump places
  // the icon and runs its completion inside this call, before true is returned.
  const float duration = length / std::max(speed, 0.0001f);
  if (duration < MIN_DRIVE_SECONDS || !animator) {
    PlaceIcon(lastPath.back());
    if (actionComplete) actionComplete();
    return true;
  }
  float curveLength = 0.0f;
  for (size_t k = 1; k < lastPath.size(); ++k) curveLength += Distance(lastPath[k - 1], lastPath[k]);
  const float z = iconCar->transform().localPosition.z;
  AnimationClip drive(MOVE);
  AnimTrack& track = drive.Track("", AnimProperty::LOCAL_POSITION);
  float walked = 0.0f;
  track.Key(0.0f, Vector3{lastPath[0].x, lastPath[0].y, z});
  for (size_t k = 1; k < lastPath.size(); ++k) {
    walked += Distance(lastPath[k - 1], lastPath[k]);
    // Time is shared out by distance along the curve, not by sample number: the samples are
    // unevenly spaced, and equal time steps would make the icon speed up and slow down.
    const float t = curveLength > 0.0f ? duration * walked / curveLength : duration;
    track.Key(t, Vector3{lastPath[k].x, lastPath[k].y, z});
  }
  animator->AddState(std::move(drive));
  animator->Play(MOVE, std::move(actionComplete));
  return true;
}

Vector2 Road::GetPosCompareWithRoad(const ItemMapCup2& marker) const {
  // The marker's position in the space of the road's parent, then relative to the road.
  const GameObject* space = gameObject()->parent();
  Vector3 sum{0, 0, 0};
  // Adds up plain offsets, so the result holds as long as the objects in between are neither
  // rotated nor scaled.
  for (const GameObject* o = marker.gameObject(); o != nullptr && o != space; o = o->parent())
    sum += o->transform().localPosition;
  const Vector3 road = transform()->localPosition;
  return {sum.x - road.x, sum.y - road.y};
}

bool Road::SetCarInLevel(int level, std::function<void()> actionComplete) {
  ItemMapCup2* marker = Marker(level);
  if (!marker) return false;
  return MoveCar(startPos.x, GetPosCompareWithRoad(*marker).x - CAR_BEFORE_MARKER, JUMP_SPEED,
                 std::move(actionComplete));
}

bool Road::MoveCarLevels(int fromLevel, int toLevel, std::function<void()> actionComplete) {
  ItemMapCup2* from = Marker(fromLevel);
  ItemMapCup2* to = Marker(toLevel);
  if (!from || !to) return false;
  return MoveCar(GetPosCompareWithRoad(*from).x - CAR_BEFORE_MARKER, GetPosCompareWithRoad(*to).x - CAR_BEFORE_MARKER,
                 speedCar, std::move(actionComplete));
}

void Road::CheckRunCar(std::function<void()> actionFinish) {
  PlaceIcon(startPos);
  if (!RoadRunRequest::runCar) {
    SoundManager::PlaySound(ESound::ENGINE_START);
    SetCarInLevel(LevelData::DATA ? LevelData::DATA->levelNeedPlay : 1);
    // Called directly rather than handed to SetCarInLevel, so it runs even when the jump is
    // refused.
    if (actionFinish) actionFinish();
    return;
  }
  const int fromLevel = RoadRunRequest::runCarLevelFrom;
  const int toLevel = RoadRunRequest::runCarLevelTo;
  const int rankFrom = RoadRunRequest::runCarRankFrom;
  const int rankTo = RoadRunRequest::runCarRankTo;
  RoadRunRequest::Clear();  // played once, even if the scene is left during the drive
  runningRequest = true;
  Handle<Road> self(this);
  // runningRequest is cleared before actionFinish, so a level selection raised from that callback
  // is no longer ignored. If the road is gone, actionFinish is not called either.
  auto arrive = [self, toLevel, actionFinish] {
    if (!self) return;
    self->runningRequest = false;
    if (ItemMapCup2* to = Marker(toLevel)) to->SetLockLook(false);
    if (actionFinish) actionFinish();
    SoundManager::PlaySound(ESound::UNLOCK_LEVEL);
  };
  auto drive = [self, fromLevel, toLevel, arrive] {
    if (!self) return;
    // Cancels a delayed start still waiting on this road, so that it cannot fire as well.
    self->StopAllRoutines();
    SoundManager::PlaySound(ESound::ENGINE_START);
    self->StartRoutine(AfterSeconds(0.5f, [self, fromLevel, toLevel, arrive] {
      // Markers closer than two road points cannot be driven between: arrive at once.
      if (self && !self->MoveCarLevels(fromLevel, toLevel, arrive)) arrive();
    }));
  };
  if (ItemMapCup2* from = Marker(fromLevel)) from->ChangeRank(rankFrom, rankTo);
  if (ItemMapCup2* to = Marker(toLevel)) to->SetLockLook(true);
  // An accepted jump calls drive itself; a refused one never does, so drive is started here and
  // the request still reaches arrive.
  if (!SetCarInLevel(fromLevel, drive)) drive();
}
