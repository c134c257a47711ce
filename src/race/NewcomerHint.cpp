/*
 * Update watches the race and the player's car, and the first rear-up it accepts starts Show,
 * which pops the text in and hides it after a wait. A flag holds the limit per race, and a count
 * in PlayerPrefs holds the limit per profile.
 */
#include "race/NewcomerHint.h"

#include "core/Common.h"
#include "core/Enums.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "race/GameController.h"
#include "vehicle/Car.h"

bool NewcomerHint::IsNewcomerRace() {
  if (Common::mode == GameMode::CUP) return Common::currentLevel <= LAST_CUP_LEVEL;
  if (Common::mode == GameMode::ADVENTURE) return Common::currentLevel <= 1;
  return false;
}

bool NewcomerHint::Rearing(const Autopilot::Situation& seen, float pedal) {
  return pedal > 0.0f && !seen.inAir && seen.Pitch() >= PITCH_BACK;
}

bool NewcomerHint::TakeAllowance() {
  const int shown = PlayerPrefs::GetInt(PREF_KEY, 0);
  // With MAX_SHOWS at 3, stored counts 0, 1 and 2 pass and go up by one; 3 is refused and stays.
  if (shown >= MAX_SHOWS) return false;
  PlayerPrefs::SetInt(PREF_KEY, shown + 1);
  return true;
}

void NewcomerHint::Update() {
  GameController* race = GameController::INSTANCE;
  const bool playing = race != nullptr && race->state == GameState::PLAYING;
  // A restart is a new race: the tip may come once more (within the profile's allowance).
  if (playing && !wasPlaying && race->timePlay < 0.5f) shownThisRace = false;
  // Stored before the early returns, so the next frame still compares with this one when no tip is
  // due.
  wasPlaying = playing;
  if (!playing || shownThisRace || text == nullptr) return;
  Car* car = Car::INSTANCE;
  if (car == nullptr || car->isBot || car->carRigidBody == nullptr || car->horizontalTemp <= 0.0f) return;
  if (!IsNewcomerRace() || !Rearing(Autopilot::Observe(*car), car->horizontalTemp)) return;
  // Set before the allowance is asked, so a used-up profile costs one PlayerPrefs read per race,
  // not one per frame.
  shownThisRace = true;
  if (TakeAllowance()) StartRoutine(Show());
}

Routine NewcomerHint::Show() {
  text->text = TEXT;
  Transform* t = text->transform();
  t->localScale = {0, 0, 1};
  text->gameObject()->SetActive(true);
  Tweens::Scale(t, {1, 1, 1}, 0.12f)->SetLink(text->gameObject());
  co_await WaitForSeconds(SHOW_SECONDS);
  text->gameObject()->SetActive(false);
}
