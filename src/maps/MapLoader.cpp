/*
 * Builds the race scene for the current mode: map pieces, the main car, bots and the layered
 * background. LoadMap clears what an earlier load left and hands over to the loader of the mode,
 * which sets up its map before creating a car. In adventure the pieces lie in a row and a routine
 * shows those near the car; the other modes use one piece at the origin. InitMapPath is the step
 * they share: it sets gravity, background and piece length, and the adventure layout depends on
 * that length.
 */
#include "maps/MapLoader.h"

#include <exception>
#include <iterator>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "maps/LevelTemplates.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/MapStyles.h"
#include "maps/ParallaxBg.h"
#include "maps/objects/MapScenery.h"
#include "modes/CupController.h"
#include "modes/LevelAdventureData.h"
#include "online/PlayingData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "core/RaceReports.h"
#include "modes/DailyCupInfo.h"
#include "vehicle/Car.h"
#include "vehicle/CharacterInCar.h"

namespace {

// The background is drawn for a camera half-height of this many metres and scaled to the race
// camera's.
constexpr float REFERENCE_HALF_HEIGHT = 8.0f;

struct LayerLook {
  Vector2 tile;  // metres at the reference camera
  float startY;  // metres from the camera centre, negative below
  // Higher values belong to farther layers: 0.95 for the sky, 0.55 for the near trees.
  float parallax;
};
// Ordered far to near. The index is also the sorting order and the place of the picture in a
// style's background list. The hills show how startY is chosen: a 14 m picture centred at -1 has
// its bottom at -8, the lower edge of a view with half-height 8.
constexpr LayerLook LAYERS[3] = {
    {{40.0f, 20.0f}, 0.0f, 0.95f},   // sky: sun and clouds, almost still
    {{56.0f, 14.0f}, -1.0f, 0.8f},   // far hills or skyline: bottom on the view's bottom
    {{48.0f, 12.0f}, -2.5f, 0.55f},  // near trees, houses or rocks: bottom a little below it
};

// Car 0 stands in while there is no game data.
int SelectedCarId() { return GameData::DATA ? GameData::DATA->carData.selectedCarId : 0; }

}  // namespace

// The background root is created without a parent, so it is not among this object's children and
// has to be destroyed here.
void MapLoader::OnDestroying() {
  if (GameObject* background = ownBackground.Get()) GameObject::Destroy(background);
}

bool MapLoader::LoadMap() {
  const int64_t start = AppUtils::CurrentTimeMiliseconds();
  listCar.clear();
  // Routines stop before the children go, so the piece switching cannot run on a half-cleared map.
  // The loop below needs the immediate destroy, since it ends only when childCount reaches 0.
  StopAllRoutines();
  changeMapPathRoutine = {};
  while (gameObject()->childCount() > 0) GameObject::DestroyImmediate(gameObject()->GetChild(0));
  listMapPath.clear();
  currentMapPath = nullptr;

  bool loaded = false;
  // An exception from a loader counts as a failed load. Objects it had already put under this one
  // stay until the next LoadMap clears them.
  try {
    switch (Common::mode) {
      case GameMode::ADVENTURE: loaded = LoadAdventure(); break;
      case GameMode::CUP: loaded = LoadCup(); break;
      case GameMode::DAILY_CUP: loaded = LoadDailyCup(); break;
    }
  } catch (const std::exception& e) {
    AppUtils::LogError(std::string("LoadMap failed: ") + e.what());
    loaded = false;
  }
  if (!loaded) return false;
  AppUtils::Log("Time load map: " + std::to_string(AppUtils::CurrentTimeMiliseconds() - start));
  return true;
}

bool MapLoader::LoadAdventure() {
  const LevelAdventureItemConfig* config =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetCurrentLevelAdventureConfig() : nullptr;
  if (config == nullptr) {
    AppUtils::LogError("LoadMap failed: no adventure map " +
                       std::to_string(LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : -1));
    return false;
  }
  // Without a piece 0 nothing would set currentMapPathLength, which places the pieces and the car.
  if (config->numPath <= 0) {
    AppUtils::LogError("LoadMap failed: adventure map " + std::to_string(config->level) + " has no pieces");
    return false;
  }
  Physics2D::SetGravity({0.0f, config->gravityY});
  const int map = LevelAdventureData::DATA->selectedLevel;
  for (int i = 0; i < config->numPath; ++i) {
    const std::string path = LevelTemplates::AdventurePiecePath(map, i);
    if (!Resources::HasTemplate(path)) {
      AppUtils::LogError("LoadMap failed: no adventure piece '" + path + "'");
      return false;
    }
    GameObject* object = Resources::Instantiate(path, gameObject());
    MapPath* piece = object ? object->GetComponent<MapPath>() : nullptr;
    if (piece == nullptr) {
      if (object) AppUtils::LogError("LoadMap failed: '" + path + "' is not a map piece");
      return false;  // otherwise the piece's own import logged why
    }
    // Piece 0 sets the spacing for the whole row, so this must come before the position is
    // computed. With a length of 100, pieces 0, 1 and 2 go to x = -100, 0 and 100. InitMapPath
    // leaves piece 0 at the origin, and the lines below move it to its place in the row.
    if (i == 0) InitMapPath(piece);
    object->transform().localScale = {1, 1, 1};
    object->transform().SetPosition({currentMapPathLength * static_cast<float>(i - 1), 0.0f, 0.0f});
    object->SetActive(i < 3);
    listMapPath.push_back(piece);
  }
  // The car's x is that of piece 0, one piece length left of the origin.
  Car* car = CreateCar(SelectedCarId(), -currentMapPathLength);
  if (car == nullptr) return false;
  car->SetMainCar();
  listCar.push_back(car);
  // Differs from the index 0 of a car on the first piece, so the routine's first check sets the
  // visible pieces even if the car has not left it.
  currentMapPathIndex = -1;
  changeMapPathRoutine = StartRoutine(ChangeMapPath());
  return true;
}

bool MapLoader::LoadCup() {
  const int level = Common::currentLevel;
  AppUtils::Log("LoadMap cup level " + std::to_string(level) + ", round " + std::to_string(CupController::currentRound));
  const std::string path = LevelTemplates::CupLevelPath(level);
  if (!Resources::HasTemplate(path)) {
    AppUtils::LogError("LoadMap failed: no cup level '" + path + "'");
    return false;
  }
  GameObject* object = Resources::Instantiate(path, gameObject());
  MapPath* piece = object ? object->GetComponent<MapPath>() : nullptr;
  if (piece == nullptr) {
    if (object) AppUtils::LogError("LoadMap failed: '" + path + "' is not a map piece");
    return false;
  }
  InitMapPath(piece);

  Car* car = CreateCar(SelectedCarId(), 0.0f);
  if (car == nullptr) return false;
  car->SetMainCar();
  listCar.push_back(car);
  // The main car enters both listCar and the cup ahead of the bots, so it is the first entry of
  // listCar.
  CupController::AddPlayer(car, false);
  // Without a remote configuration no bots are asked for, but LoadBot still runs and reports the
  // car list.
  LoadBot(piece->GetListPlayingData(RemoteConfig::CONFIG ? RemoteConfig::CONFIG->numBotRacing : 0));
  // Done after the bots are added, so their characters are covered too.
  for (Car* racer : listCar)
    if (racer->characterInCar) racer->characterInCar->SetSiblingIndex();
  return true;
}

bool MapLoader::LoadDailyCup() {
  const auto info = Common::dailyCupInfo;
  if (info == nullptr || info->data.empty()) return false;  // nothing to race: not an error
  const std::string base = mapPathBase.empty() ? LevelTemplates::BASE : mapPathBase;
  GameObject* object = Resources::HasTemplate(base) ? Resources::Instantiate(base, gameObject()) : nullptr;
  MapPath* piece = object ? object->GetComponent<MapPath>() : nullptr;
  if (piece == nullptr) {
    AppUtils::LogError("LoadMap failed: no base map piece '" + base + "'");
    return false;
  }
  object->transform().localPosition = {0, 0, 0};
  object->transform().localScale = {1, 1, 1};
  // The text comes from the cup's info and not from a level template, so import, music and scenery
  // are handled here. The import must precede InitMapPath, which reads gravity, map id and length
  // from the piece.
  if (!MapPathToTxtData::ImportMap(*piece, info->data)) return false;  // ImportMap logged why
  if (piece->sound == 0) piece->sound = MapStyles::ForMap(piece->mapId).music;
  MapScenery::Decorate(*piece);
  InitMapPath(piece);
  // A negative carRequired means the cup sets no car, and the selected one is used.
  Car* car = CreateCar(info->carRequired >= 0 ? info->carRequired : SelectedCarId(), 0.0f);
  if (car == nullptr) return false;
  car->SetMainCar();
  listCar.push_back(car);
  return true;
}

Car* MapLoader::CreateCar(int carId, float x) {
  const std::string path = "Cars/Car" + std::to_string(carId);
  if (!Resources::HasTemplate(path)) {
    AppUtils::LogError("LoadMap failed: no car template '" + path + "'");
    return nullptr;
  }
  GameObject* object = Resources::Instantiate(path, gameObject());
  if (object == nullptr) return nullptr;  // Resources logged why
  object->transform().SetPosition({x, CAR_START_Y, 0.0f});
  object->transform().SetRotation(0.0f);
  object->transform().localScale = {1, 1, 1};
  Car* car = object->GetComponent<Car>();
  if (car == nullptr) {
    AppUtils::LogError("LoadMap failed: '" + path + "' has no Car");
    // Removed at once, so an object without a Car does not stay in the scene; the caller gets
    // null.
    GameObject::DestroyImmediate(object);
  }
  return car;
}

// Adds one car per recorded run. A failure ends the loop but not the load: bots added before it
// stay, later runs are left out, and LoadCup carries on.
void MapLoader::LoadBot(const std::vector<std::shared_ptr<PlayingData>>& listPlayingData) {
  try {
    for (size_t i = 0; i < listPlayingData.size(); ++i) {
      const std::shared_ptr<PlayingData>& run = listPlayingData[i];
      if (run == nullptr) continue;  // keeps its index: bot i is always run i
      run->Decode();
      Car* car = CreateCar(run->carId, 0.0f);
      if (car == nullptr) throw std::runtime_error("bot " + std::to_string(i) + " has no car " + std::to_string(run->carId));
      // The index is the run's, not the car's place in listCar: with runs 0 and 2 present and run
      // 1 null, the bots stand at places 1 and 2 after the main car but get indexes 0 and 2.
      car->SetBotCar(run, static_cast<int>(i));
      listCar.push_back(car);
      if (Common::mode == GameMode::CUP) CupController::AddPlayer(car, true);
    }
  } catch (const std::exception& e) {
    AppUtils::LogError(std::string("LoadBot stopped: ") + e.what());
  }
  // Reported once after the loop, also when it stopped early, so the report gets the list as it
  // ended up.
  if (RaceReports::current) RaceReports::current->ListCarChanged(listCar);
}

// Makes a piece the current one. It must already hold its imported data, because gravity,
// background and length are taken from it.
void MapLoader::InitMapPath(MapPath* mapPath) {
  if (mapPath == nullptr) return;
  currentMapPath = mapPath;
  GameObject* object = mapPath->gameObject();
  object->transform().localScale = {1, 1, 1};
  object->transform().SetPosition({0, 0, 0});
  object->SetActive(true);
  Physics2D::SetGravity({0.0f, mapPath->gravityY});
  ShowBackground(mapPath);
  currentMapPathLength = mapPath->mapLength;
}

void MapLoader::HandlerChangeMapPath() {
  if (Car::INSTANCE == nullptr || Car::INSTANCE->IsDestroyed()) return;
  ShowMapPathsAround(Car::INSTANCE->CarDistance());
}

void MapLoader::ShowMapPathsAround(float carDistance) {
  // Guards the division below, for example before a piece has been set up.
  if (currentMapPathLength <= 0.0f) return;
  // With 100 m pieces a distance of 250 gives index 2, so pieces 1 to 3 are shown and the others
  // hidden. The cast drops the fraction towards zero, so a car at -30 still counts as on piece 0.
  const int index = static_cast<int>(carDistance / currentMapPathLength);
  // Pieces are touched only when the car has moved to another index, not at every check.
  if (index == currentMapPathIndex) return;
  currentMapPathIndex = index;
  for (size_t a = 0; a < listMapPath.size(); ++a) {
    MapPath* piece = listMapPath[a];
    if (piece == nullptr || piece->IsDestroyed()) continue;
    const int i = static_cast<int>(a);
    if (index - 1 <= i && i <= index + 1)
      piece->Show();
    else
      piece->Hide();
  }
}

// Has no end of its own; StopAllRoutines in LoadMap ends it before a new map is built. It waits
// first, so the first check comes one interval after the start.
Routine MapLoader::ChangeMapPath() {
  while (true) {
    co_await WaitForSeconds(CHANGE_MAP_PATH_INTERVAL);
    HandlerChangeMapPath();
  }
}

// Builds the layers and their side copies. A sky sprite supplied through imgBackground is reused
// with its own position and scale; the other layers are made under one root kept in ownBackground,
// so they can be destroyed together.
void MapLoader::CreateBackground() {
  const Camera* camera = Camera::main();
  // A camera half-height of 12 gives a scale of 1.5, so the 40 x 20 m sky picture covers 60 x 30
  // m.
  const float scale = camera ? camera->orthographicSize / REFERENCE_HALF_HEIGHT : 1.0f;
  GameObject* root = nullptr;
  for (size_t layer = 0; layer < std::size(LAYERS); ++layer) {
    const LayerLook& look = LAYERS[layer];
    SpriteRenderer* sprite = layer == 0 ? imgBackground : nullptr;
    GameObject* object = sprite ? sprite->gameObject() : nullptr;
    if (object == nullptr) {
      if (root == nullptr) {
        root = GameObject::Create("Background", nullptr);
        ownBackground = root;
      }
      object = GameObject::Create("Layer" + std::to_string(layer), root);
      object->SetActive(false);  // the layer takes its start position when it wakes below
      object->transform().SetPosition({0.0f, look.startY * scale, 0.0f});
      object->transform().localScale = {scale, scale, 1.0f};
      sprite = object->AddComponent<SpriteRenderer>();
      if (layer == 0) {
        imgBackground = sprite;
        // Notes that imgBackground now points at a layer made here, which goes away with the root
        // and must then be forgotten.
        skyIsOwn = true;
      }
    }
    sprite->sortingLayer = Renderer::LAYER_BACKGROUND;
    sprite->sortingOrder = static_cast<int>(layer);
    sprite->drawSize = look.tile;
    // A copy on each side: the layer wraps by one picture width.
    for (float side : {-1.0f, 1.0f}) {
      GameObject* tile = GameObject::Create(side < 0 ? "TileLeft" : "TileRight", object);
      // The offset is in the layer's own units and grows with its scale: the sky's copies sit at
      // -40 and 40.
      tile->transform().localPosition = {side * look.tile.x, 0.0f, 0.0f};
      auto* copy = tile->AddComponent<SpriteRenderer>();
      copy->sortingLayer = Renderer::LAYER_BACKGROUND;
      copy->sortingOrder = static_cast<int>(layer);
      copy->drawSize = look.tile;
    }
    ParallaxBg* parallax = object->GetComponent<ParallaxBg>();
    if (parallax == nullptr) parallax = object->AddComponent<ParallaxBg>();
    parallax->parallaxEffect = look.parallax;
    // The wrap width is in world metres, so the scale is included: 40 at scale 1.5 gives 60.
    // Reading it from the object also covers a supplied sky with a scale of its own.
    parallax->baseLength = look.tile.x * object->transform().GetLossyScale().x;
    parallax->fixBgCamera = false;
    // A layer made here wakes at this point, with its position, scale and parallax values in
    // place.
    object->SetActive(true);
    backgroundLayers.push_back(parallax);
  }
}

// Leaves out layers whose object is gone, so a result shorter than LAYERS tells ShowBackground to
// rebuild. The far-to-near order is kept.
std::vector<ParallaxBg*> MapLoader::BackgroundLayers() const {
  std::vector<ParallaxBg*> layers;
  for (const Handle<ParallaxBg>& layer : backgroundLayers)
    if (ParallaxBg* live = layer.Get()) layers.push_back(live);
  return layers;
}

// While all layers are alive they are kept from one load to the next, and only the pictures, the
// sky's pinning and the camera colour change.
void MapLoader::ShowBackground(MapPath* mapPath) {
  std::vector<ParallaxBg*> layers = BackgroundLayers();
  if (layers.size() != std::size(LAYERS)) {
    // First map of the race, or a layer went with its scene object: start the set anew.
    if (GameObject* old = ownBackground.Get()) GameObject::DestroyImmediate(old);
    // A sky made here was destroyed with the old root, so the pointer is dropped and
    // CreateBackground makes another. A supplied sky keeps its pointer and is used again.
    if (skyIsOwn) imgBackground = nullptr;
    skyIsOwn = false;
    backgroundLayers.clear();
    CreateBackground();
    layers = BackgroundLayers();
  }
  const MapStyles::Style& style = MapStyles::ForMap(mapPath->mapId);
  for (size_t layer = 0; layer < layers.size() && layer < style.background.size(); ++layer) {
    GameObject* object = layers[layer]->gameObject();
    std::vector<SpriteRenderer*> sprites;
    object->GetComponentsInChildren(sprites, true);
    // The side copies need the same picture as their layer, or the wrap would show.
    for (SpriteRenderer* sprite : sprites) sprite->sprite = style.background[layer];
  }
  // Only the sky may be pinned to the camera; the hills always scroll.
  if (!layers.empty()) layers[0]->SetFixBgCamera(mapPath->isFixedCamera);
  if (Camera* camera = Camera::main()) camera->backgroundColor = style.sky;
}
