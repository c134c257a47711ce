/*
 * Records the player's run and replays the bots from theirs on one shared clock, timeGame. Reset
 * opens a recording, FixedUpdate feeds Step, and Stop closes it. On each sampling step the
 * player's pose is appended first, then ReplayStep moves every live bot's cursor by one sample;
 * between samples the bots follow the last one handed out. For a revive, SaveRevive must come
 * before BegineRevive, which puts the bots back and freezes them until StartRevive.
 */
#include "online/PlayingDataManager.h"

#include <algorithm>

#include "data/GameData.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "core/RaceReports.h"
#include "vehicle/Car.h"

namespace {
// GAMEOVER counts as racing so that Step still runs after the end and can stamp the end time into
// the recording.
bool Racing() {
  const RaceReports* race = RaceReports::current;
  return race && (race->RaceState() == GameState::PLAYING || race->RaceState() == GameState::GAMEOVER);
}

}  // namespace

void PlayingDataManager::OnAwake() { INSTANCE = this; }

void PlayingDataManager::OnDestroying() {
  // Leaves INSTANCE alone when another manager has already taken it over.
  if (INSTANCE == this) INSTANCE = nullptr;
}

void PlayingDataManager::Reset(int mapId, int mapVersion, int carId, int carSkinId, int characterId,
                               const std::vector<Car*>& cars) {
  if (running && playingData) {
    playingData->state = PlayingData::STATE_FINISH;
    running = false;
  }
  const GameData* profile = GameData::DATA.get();
  // With an incomplete profile nothing new starts: the clock, the previous run and the car list
  // stay as they were.
  if (!profile || profile->playerId.empty() || profile->name.empty() || profile->countryCode.empty()) return;
  timeGame = 0.0f;
  playingData = std::make_shared<PlayingData>();
  playingData->rate = rate;
  playingData->playerId = profile->playerId;
  playingData->name = profile->name;
  playingData->countryCode = profile->countryCode;
  playingData->characterId = characterId;
  playingData->mapId = mapId;
  playingData->mapVersion = mapVersion;
  playingData->carId = carId;
  playingData->carSkinId = carSkinId;
  SetListCar(cars);
  running = true;
}

bool PlayingDataManager::Stop(int state) {
  if (!running || !playingData) return false;
  // The run stays in playingData after the stop; a second Stop returns false, so the first end
  // state holds.
  playingData->state = state;
  running = false;
  return true;
}

void PlayingDataManager::AddPlayingDataAction(int type, float timeRun) {
  if (!running && !playingData) return;
  if (!playingData) return;
  playingData->AddPlayingDataAction(PlayingDataAction(type, timeGame, timeGame + timeRun));
}

void PlayingDataManager::SetListCar(const std::vector<Car*>& cars) {
  listCar = cars;
  carHandles.assign(cars.begin(), cars.end());
}

std::vector<Car*> PlayingDataManager::LiveBots() const {
  std::vector<Car*> bots;
  for (const Handle<Car>& h : carHandles)
    if (Car* car = h.Get(); car && car->isBot && car->playingData) bots.push_back(car);
  return bots;
}

void PlayingDataManager::RunPlayingData(Car* car) {
  // Rewinds the sample cursor only; actions already marked as run stay marked.
  if (car && car->playingData) car->playingData->ResetPlayingData();
}

void PlayingDataManager::FixedUpdate() { Step(Racing(), Time::fixedDeltaTime); }

void PlayingDataManager::Step(bool racing, float stepSeconds) {
  if (racing) timeGame += stepSeconds;
  Car* player = Car::INSTANCE;
  if (!running || !playingData || !player || !racing) {
    // Bots move only while the player's run is recorded.
    for (const Handle<Car>& h : carHandles)
      if (Car* car = h.Get(); car && car->isBot) car->HoldStill();
    return;
  }
  // index also carries over between runs: a recording that starts at index 7 with rate 5 takes its
  // first sample at 10. The max keeps a rate of 0 from dividing by zero.
  if (index % std::max(rate, 1) == 0) {
    Transform* body = player->carRigidBody ? player->carRigidBody->transform() : player->transform();
    Vector3 pos = body->GetPosition();
    PlayingDataInstant sample(Vec2(pos.x, pos.y), Mathf::Repeat360(body->GetRotation()));
    const RaceReports* race = RaceReports::current;
    // A deadTime of 0 means not stamped yet, so only the first sampling step in GAMEOVER writes
    // these values.
    if (playingData->deadTime == 0.0f && race && race->RaceState() == GameState::GAMEOVER) {
      playingData->deadTime = timeGame;
      playingData->timePlay = race->RaceTime();
      playingData->distance = race->RaceDistance();
    }
    playingData->AddPlayingDataInstant(sample);
    // The bots' ground fits look at a world nothing moves in meanwhile: one sync for them all.
    const Physics2D::QueryBatch fits;
    for (Car* bot : LiveBots()) ReplayStep(bot);
  }
  for (const Handle<Car>& h : carHandles)
    if (Car* car = h.Get(); car && car->isBot && car->playingData) car->FollowPlayingData(stepSeconds);
  ++index;
}

void PlayingDataManager::ReplayStep(Car* bot) {
  PlayingData& run = *bot->playingData;
  // At most one action starts per sample; a second one that is due waits for the next sample.
  if (PlayingDataAction* action = run.GetPlayingDataActionThisMoment(timeGame)) bot->RunPlayingDataAction(*action);
  if (const PlayingDataInstant* sample = run.GetPlayingDataInstantThisMoment()) {
    // The cursor now points at the sample after this one, which exists.
    bot->RunPlayingDataInstant(*sample, run.GetPlayingDataInstant(run.indexGet), std::max(rate, 1));
  } else {
    bot->FinishRunPlayingData();
  }
  // Both tests stay true once the clock has passed deadTime, so the event call repeats on later
  // samples.
  if (run.IsDead(timeGame))
    bot->PlayingDataEventDead();
  else if (run.IsWin(timeGame))
    bot->PlayingDataEventWin();
}

void PlayingDataManager::SaveRevive() {
  for (Car* car : LiveBots()) dicIndexGetRevive[car->PlayerId()] = car->playingData->indexGet;
}

void PlayingDataManager::BegineRevive() {
  for (Car* car : LiveBots()) {
    auto it = dicIndexGetRevive.find(car->PlayerId());
    if (it == dicIndexGetRevive.end()) continue;
    // A saved cursor of 12 gives sample 11, the last one handed out, and leaves the cursor at 12.
    // A saved 0 gives none, and that bot is skipped.
    const PlayingDataInstant* sample = car->playingData->SetIndexGet(it->second);
    if (!sample || !car->carRigidBody) continue;
    car->PlaceOnRecordedPose(*sample);
    car->carRigidBody->SetConstraints(RigidbodyConstraints2D::FREEZE_POSITION | RigidbodyConstraints2D::FREEZE_ROTATION);
  }
}

void PlayingDataManager::StartRevive() {
  for (Car* car : LiveBots())
    if (car->carRigidBody) car->carRigidBody->SetConstraints(RigidbodyConstraints2D::NONE);
}
