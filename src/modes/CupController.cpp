/*
 * Keeps the racers of a cup level and turns their distances and recorded runs into places.
 * AddPlayer registers them, the polling calls refresh their distances and live ranks,
 * MyPlayerFinishRound freezes the results, and BookGameOver passes the player's result to the
 * level ladder. That order matters, because booking refuses an unsettled round and coins are paid
 * by the last computed rank. The map and the list share the same PlayerCup objects, so a change
 * through one shows in the other.
 */
#include "modes/CupController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/LevelData.h"
#include "online/PlayingData.h"
#include "online/PlayingDataManager.h"
#include "vehicle/Car.h"

namespace {

// The race's recording clock while a recorder runs: bots are replayed on it.
float ReplayClock(float timePlay) {
  return PlayingDataManager::INSTANCE != nullptr ? PlayingDataManager::INSTANCE->timeGame : timePlay;
}

double SortKey(const PlayerCup& racer, int round) {
  const CupRound* cupRound = racer.GetCupRound(round);
  // A racer without an entry for this round sorts behind all that have a finite key.
  return cupRound ? cupRound->sortValue : -std::numeric_limits<double>::infinity();
}

std::string Where(const std::string& playerId) {
  return playerId + ", level: " + std::to_string(Common::currentLevel) +
         ", round: " + std::to_string(CupController::currentRound);
}

}  // namespace

// Integer division groups the levels by ten: 1 to 10 give 0, 11 gives 1 and 80 gives 7.
int CupController::GetMapId() { return (Common::currentLevel - 1) / 10; }

// Level 1 is 200 m long and level 80 is 990 m.
float CupController::Distance() { return static_cast<float>(Common::currentLevel * 10 + 190); }

void CupController::ClearRacers() {
  dicPlayerCup.clear();
  listPlayerCup.clear();
}

void CupController::ResetLevel() {
  currentRound = 1;
  ClearRacers();
  listCar.clear();
  isBooked = false;
}

void CupController::NextLevel() {
  // With MAX_ROUND at 1, every call from round 1 moves on to the next level. At level 80 the level
  // stays the same and its round 1 starts over.
  if (currentRound >= MAX_ROUND) {
    Common::currentLevel = std::min(Common::currentLevel + 1, NUM_LEVEL);
    currentRound = 1;
  } else {
    ++currentRound;
  }
  // Racers carry their results from round to round and go only when a new level begins; cars and
  // the booking flag belong to a single race and are dropped each time.
  if (currentRound == 1) ClearRacers();
  listCar.clear();
  isBooked = false;
}

void CupController::AddPlayer(Car* car, bool isBot) {
  if (car == nullptr) throw std::runtime_error("AddPlayer without a car, level: " + std::to_string(Common::currentLevel));
  const std::string playerId = car->PlayerId();
  // Round 1 creates the racer; later rounds only attach the new car to the existing one, which
  // keeps its earlier results. Both checks throw before anything is stored, so a failed call
  // leaves the lists as they were.
  if (currentRound == 1) {
    if (dicPlayerCup.count(playerId) != 0) throw std::runtime_error("Player already exist: " + Where(playerId));
    auto racer = std::make_shared<PlayerCup>();
    racer->playerId = playerId;
    racer->isBot = isBot;
    racer->countryCode = car->CountryCode();
    if (car->isBot) racer->name = car->playingData ? car->playingData->name : std::string();
    else racer->name = GameData::DATA ? GameData::DATA->name : std::string();
    racer->car = car;
    dicPlayerCup[playerId] = racer;
    listPlayerCup.push_back(racer);
  } else {
    auto found = dicPlayerCup.find(playerId);
    if (found == dicPlayerCup.end()) throw std::runtime_error("Car not exist: " + Where(playerId));
    found->second->car = car;
  }
  listCar.emplace_back(car);
}

void CupController::Running(const std::string& playerId, float distance) {
  auto found = dicPlayerCup.find(playerId);
  if (found != dicPlayerCup.end()) found->second->Running(currentRound, distance);
}

void CupController::PollDistances() {
  // Through each racer's own car, not its id: the player's id changes when the server session
  // arrives during a race, and the player's row would then stop at its last distance.
  for (const auto& racer : listPlayerCup)
    if (const Car* car = racer->car.Get()) racer->Running(currentRound, car->CarDistance());
}

void CupController::CalcRankInRound() {
  PollDistances();
  SortAndGetListRankRound();
}

std::vector<std::shared_ptr<PlayerCup>> CupController::SortAndGetListRankRound() {
  // Sorts a copy: listPlayerCup has to keep registration order, which the stable sort relies on to
  // break ties.
  std::vector<std::shared_ptr<PlayerCup>> list = listPlayerCup;
  const int round = currentRound;
  std::stable_sort(list.begin(), list.end(), [round](const auto& a, const auto& b) {
    return SortKey(*a, round) > SortKey(*b, round);
  });
  // The position advances for unfinished racers too, so a finisher sorted third gets place 3 even
  // if someone ahead did not finish.
  int position = 1;
  for (const auto& racer : list) {
    if (CupRound* cupRound = racer->GetCupRound(round))
      cupRound->rank = cupRound->state == RoundState::FINISH ? position : -1;
    // The level rank is taken from round 1, so it must be read after the loop has updated that
    // round's rank.
    const CupRound* first = racer->GetCupRound(1);
    racer->rank = first ? first->rank : -1;
    ++position;
  }
  return list;
}

void CupController::MyPlayerFinishRound(RoundState state, float timePlay) {
  MyPlayerFinishRound(state, timePlay, ReplayClock(timePlay));
}

void CupController::MyPlayerFinishRound(RoundState state, float timePlay, float replayTime) {
  std::shared_ptr<PlayerCup> me = GetMyPlayerCup();
  if (me) {
    const CupRound* myRound = me->GetCupRound(currentRound);
    // A settled round must keep its first result; a repeated call would otherwise overwrite the
    // state and time of every racer.
    if (myRound != nullptr && myRound->state != RoundState::RUNNING) {
      AppUtils::Log("MyPlayerFinishRound: the round is already settled, level " +
                    std::to_string(Common::currentLevel));
      return;
    }
  }
  // Where everyone stands at this moment, not at the last live-rank poll up to half a second ago.
  PollDistances();
  // A racer settled as finished drove the whole course: its car's body stops short of the gate's
  // line by its offset on the start line, and a bot may not have got far (left during the countdown).
  auto wholeCourse = [](PlayerCup& racer) {
    // On level 2 the course is 210 m, so a finisher whose car stopped at 205 m is raised to 210; a
    // larger distance is kept.
    if (CupRound* round = racer.GetCupRound(currentRound)) round->distance = std::max(round->distance, Distance());
  };
  for (const auto& racer : listPlayerCup) {
    if (!racer->isBot) {
      racer->FinishRound(currentRound, state, timePlay);
      if (state == RoundState::FINISH) wholeCourse(*racer);
      continue;
    }
    const Car* car = racer->car.Get();
    const PlayingData* run = car ? car->playingData.get() : nullptr;
    if (run == nullptr) {
      // Without a car or a recording there is no result to take over, so the bot is settled as
      // dead with time 0.
      racer->FinishRound(currentRound, RoundState::DEAD, 0.0f);
      continue;
    }
    // A run that has not reached its recorded death by now counts as finished with its time.
    RoundState botState = RoundState::FINISH;
    if (run->state != PlayingData::STATE_FINISH && run->IsDead(replayTime)) botState = RoundState::DEAD;
    racer->FinishRound(currentRound, botState, run->timePlay);
    if (botState == RoundState::FINISH) wholeCourse(*racer);
  }
  // Every racer's current round is settled by now, so the polling inside leaves the distances
  // alone and only the final ranks are computed.
  CalcRankInRound();
}

std::shared_ptr<PlayerCup> CupController::GetMyPlayerCup() {
  // The player is the first racer registered with isBot false; bots never match, so this is null
  // until the player has been added.
  for (const auto& racer : listPlayerCup)
    if (!racer->isBot) return racer;
  return nullptr;
}

std::shared_ptr<PlayerCup> CupController::GetPlayerCup(const std::string& playerId) {
  auto found = dicPlayerCup.find(playerId);
  return found != dicPlayerCup.end() ? found->second : nullptr;
}

int CupController::GetMyRankInRound() {
  std::shared_ptr<PlayerCup> me = GetMyPlayerCup();
  const CupRound* round = me ? me->GetCupRound(currentRound) : nullptr;
  // Separates a registered player without a place (-1) from one with no entry for the round (0).
  return round ? round->rank : 0;
}

int CupController::GetMyRank() {
  std::shared_ptr<PlayerCup> me = GetMyPlayerCup();
  return me ? me->rank : 0;
}

bool CupController::IsMyDead() {
  std::shared_ptr<PlayerCup> me = GetMyPlayerCup();
  const CupRound* round = me ? me->GetCupRound(currentRound) : nullptr;
  return round != nullptr && round->state == RoundState::DEAD;
}

int64_t CupController::GetMyCoinBonus() {
  if (!GameConfig::CONFIG) return 0;
  // Uses the rank stored by the last ranking, so ask only after the round has been settled.
  return GameConfig::CONFIG->GetMyCoinBonus(Common::currentLevel, GetMyRank());
}

bool CupController::BookGameOver(int maxRankToUnlockNextLevel) {
  if (isBooked) {
    AppUtils::Log("BookGameOver: level " + std::to_string(Common::currentLevel) + " is already booked");
    return false;
  }
  std::shared_ptr<PlayerCup> me = GetMyPlayerCup();
  const CupRound* myRound = me ? me->GetCupRound(currentRound) : nullptr;
  if (myRound == nullptr || myRound->state == RoundState::RUNNING) {
    AppUtils::LogError("BookGameOver: the player's round of level " + std::to_string(Common::currentLevel) +
                       " is not settled");
    return false;
  }
  if (!LevelData::DATA) {
    AppUtils::LogError("BookGameOver: the level ladder is not loaded");
    return false;
  }
  // Set only once all checks have passed, so a refused attempt can be repeated later, for example
  // after the ladder has loaded. ResetLevel and NextLevel clear it for the next race.
  isBooked = true;
  LevelData::DATA->UpdateParamGameOver(Common::currentLevel, GetMyRank(), IsMyDead(), maxRankToUnlockNextLevel);
  return true;
}

std::string CupController::RankText(int rank) {
  // Covers both the -1 of an unfinished racer and the 0 of an unregistered player.
  if (rank < 1) return {};
  switch (rank) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return std::to_string(rank) + "th";
  }
}
