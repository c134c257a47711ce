#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/storage/StorageTestSupport.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/CupController.h"
#include "modes/DailyCupInfo.h"
#include "modes/RoadRunRequest.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "race/GameController.h"
#include "race/RaceHud.h"
#include "screens/BaseScene.h"
#include "screens/MySceneManager.h"
#include "screens/SceneCanvas.h"
#include "screens/dialogs/DialogWaitingPlayer.h"
#include "services/AdsManager.h"
#include "../services/FakeAdProvider.h"
#include "sound/SoundManager.h"
#include "vehicle/Autopilot.h"
#include "vehicle/Car.h"

namespace race_test {

inline const std::string FIXTURES = std::string(DUNEHOP_RESOURCE_DIR) + "/../tests/fixtures/race";
constexpr int FIXTURE_CUP_LEVEL = 5;  // tests/fixtures/race/Levels/Cups/Level5.json

using FakeAds = services_test::FakeAds;

// The dialog view V when it is open in the scene's dialog container, else null. Never builds one.
template <typename V>
V* OpenDialog() {
  GameObject* allView = SceneCanvas::FindAllView();
  if (!allView) return nullptr;
  for (const auto& child : allView->children())
    if (child->name == V::TYPE_NAME && child->activeSelf() && !child->IsDestroyed())
      if (V* view = child->GetComponent<V>()) return view;
  return nullptr;
}

// Answers the open dialog V with code, as one of its buttons does: the record's callback, then
// the view closes unless the callback showed it again. False when V is not open.
template <typename V>
bool Answer(int code) {
  V* view = OpenDialog<V>();
  if (!view || !view->data) return false;
  Handle<V> alive(view);
  auto record = view->data;
  record->Report(code);
  if (alive && alive->data == record) alive->Close();
  return true;
}

// The first object named name under root, at any depth.
inline GameObject* FindDescendant(GameObject* root, const std::string& name) {
  for (const auto& child : root->children()) {
    if (child->name == name && !child->IsDestroyed()) return child.get();
    if (GameObject* found = FindDescendant(child.get(), name)) return found;
  }
  return nullptr;
}

// Presses the button object named name inside the open dialog V. False when there is none.
template <typename V>
bool Press(const std::string& name) {
  V* view = OpenDialog<V>();
  GameObject* object = view ? FindDescendant(view->gameObject(), name) : nullptr;
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) return false;
  button->Click();
  return true;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every race test: its own save file with a fresh profile, the shipped configuration, a headless
// engine, and the static race state back where a run starts.
class RaceTest : public storage_test::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    Constant::Reset();
    Common::Reset();
    Input::Reset();
    CupController::ResetLevel();
    // A won race leaves the road a drive to play on the next home screen: not this test's.
    RoadRunRequest::Clear();
    Autopilot::enabled = false;
    GameController::quitAfterGameOver = false;
    GameController::x2Coin = false;
    // The fixture has done the application's start; a race scene must not redo it over the
    // test's settings.
    BaseScene::initGame = true;
    FakeAds::Uninstall();
    SoundManager::Reset();
    MySceneManager::ResetInstance();
    RemoteConfig::Load();
    GameConfig::Init();
    GameData::Load();
    engine = std::make_unique<Engine>(EngineOptions{});
  }
  void TearDown() override {
    FakeAds::Uninstall();
    ads.reset();
    engine.reset();
    SoundManager::Reset();
    MySceneManager::ResetInstance();
    Resources::SetOverlay("");
    GameController::INSTANCE = nullptr;
    RaceReports::current = nullptr;
    Car::INSTANCE = nullptr;
    Autopilot::enabled = false;
    CupController::ResetLevel();
    RoadRunRequest::Clear();
    GameData::DATA.reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    Common::Reset();
    Constant::Reset();
    Input::Reset();
    Time::timeScale = 1.0f;
    StorageFixture::TearDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  // Runs frames for that many seconds of game time (1/60 s frames).
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

  // A race controller with the whole HUD and no map: it prepares nothing on its own, so tests
  // drive it by hand.
  GameController* HudController() {
    SceneCanvas::Create(20);  // where its dialogs open
    GameObject* canvas = GameObject::Create("GameCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = GameObject::Create("GameController");
    o->SetActive(false);
    auto* c = o->AddComponent<GameController>();
    c->readyOnStart = false;
    RaceHud::Build(canvas, c);
    o->SetActive(true);
    Frames(1);  // Start: the button handlers
    return c;
  }

  // A car from its template with its body at position, made the player's car.
  Car* PlayerCar(Vector2 position, int carId = 0) {
    GameObject* o = Resources::Instantiate("Cars/Car" + std::to_string(carId));
    EXPECT_NE(o, nullptr);
    if (!o) return nullptr;
    o->transform().SetPosition(position);
    Car* car = o->GetComponent<Car>();
    car->SetMainCar();
    return car;
  }

  // Installs a fake advert provider; rewarded adverts are ready and watched unless changed.
  FakeAds& InstallAds() {
    ads = std::make_shared<FakeAds>();
    return *ads;
  }

  // A daily-cup race on map text, the way the daily-cup view opens one. Unless told to leave it
  // open, the waiting dialog is answered at once, so the countdown starts.
  GameController* StartDailyCup(const std::string& mapText, bool answerWaiting = true) {
    Common::mode = GameMode::DAILY_CUP;
    auto info = std::make_shared<DailyCupInfo>();
    info->id = 1;
    info->name = "Test Cup";
    info->data = mapText;
    Common::dailyCupInfo = info;
    Common::currentLevel = 1;
    Common::currentLevelName = info->name;
    SceneManager::LoadSceneNow("GAME");
    Frames(1);  // Start: GameReady
    if (answerWaiting) Answer<DialogWaitingPlayer>(IDialogWaitingPlayer::ACTION_CLOSE);
    return GameController::INSTANCE;
  }
  // A cup race on the fixture level.
  GameController* StartCup(int level = FIXTURE_CUP_LEVEL) {
    Resources::SetOverlay(FIXTURES);
    Common::mode = GameMode::CUP;
    Common::currentLevel = level;
    Common::currentLevelName = "Level " + std::to_string(level);
    SceneManager::LoadSceneNow("GAME");
    Frames(1);
    return GameController::INSTANCE;
  }
  static std::string ShortMap() { return ReadText(FIXTURES + "/DailyCupShort.json"); }

  // Runs frames until the predicate holds or the time runs out; false on time-out.
  template <typename P>
  bool RunUntil(P predicate, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
      if (predicate()) return true;
      engine->Frame();
    }
    return predicate();
  }

  // The errors logged so far, one a line, for failure messages.
  std::string Errors() const {
    std::string all;
    for (const auto& line : log->errors) all += line + "\n";
    return all;
  }
  bool ErrorLogged(const std::string& part) const {
    for (const auto& line : log->errors)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<Engine> engine;
  std::shared_ptr<FakeAds> ads;
};

}  // namespace race_test
