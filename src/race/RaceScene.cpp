#include "maps/MapLoader.h"
#include "online/PlayingDataManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/RaceHud.h"
#include "race/RaceHudAnimations.h"
#include "screens/SceneCanvas.h"
#include "vehicle/ViewDebug.h"
#include "vehicle/GasButton.h"

namespace {
constexpr int SPACE_CANVAS_ORDER = 5;  // drivers' name tags, under the HUD
constexpr int HUD_CANVAS_ORDER = 10;
constexpr int DIALOG_CANVAS_ORDER = 20;  // the end-of-race and pause dialogs, over the HUD

GameObject* MakeCanvas(const char* name, int order) {
  GameObject* o = GameObject::Create(name);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  return o;
}

// The race scene: the camera that follows the player's car, the background, the map loader,
// the canvases (HUD, and the dialogs above it) and the race controller wired to every HUD
// element.
void BuildRace(Scene& /*scene*/) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 4.0f;
  camera->backgroundColor = Color::FromRgb(0x8FD3F4);
  cameraObject->transform().localPosition = {0, 0, -10};
  auto* follow = cameraObject->AddComponent<CameraFollow>();
  follow->camera = camera;
  follow->cameraMinSize = 4.0f;
  follow->cameraMaxSize = 5.0f;
  follow->speedZoom = 1.0f;
  follow->speedMove = 3.0f;

  // Made before the loader, so that it goes first when the scene is left: the cars' name tags
  // live in it, and a car that goes after them finds its tag already gone.
  GameObject* space = MakeCanvas("SpaceCanvas", SPACE_CANVAS_ORDER);

  // The background lives outside the loader: a map load clears the loader's children.
  GameObject* background = GameObject::Create("Background");
  auto* backgroundRenderer = background->AddComponent<SpriteRenderer>();
  backgroundRenderer->sortingLayer = "Background";

  GameObject* loaderObject = GameObject::Create("MapLoader");
  loaderObject->SetActive(false);
  auto* loader = loaderObject->AddComponent<MapLoader>();
  loader->imgBackground = backgroundRenderer;

  GameObject* hud = MakeCanvas("GameCanvas", HUD_CANVAS_ORDER);
  // Dialogs open in their own canvas: the footage switch that hides the HUD leaves them alone.
  SceneCanvas::Create(DIALOG_CANVAS_ORDER);
  // Records the player's run and drives the bots.
  GameObject::Create("PlayingDataManager")->AddComponent<PlayingDataManager>();

  // The controller wakes with every reference set.
  GameObject* controllerObject = GameObject::Create("GameController");
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<GameController>();
  controller->mapLoader = loader;
  controller->spaceCanvas = space->GetComponent<Canvas>();
  RaceHud::Build(hud, controller);
  controller->animator = RaceHudAnimations::Add(hud);
  ViewDebug::Build(hud);
  // Footage without the HUD keeps the pedals, so the car can still be driven by touch.
  for (const auto& child : hud->children())
    if (child->name != GasButton::GAS_NAME && child->name != GasButton::BRAKE_NAME)
      controller->listObHideDebug.push_back(child.get());

  loaderObject->SetActive(true);
  controllerObject->SetActive(true);
}
}  // namespace

REGISTER_SCENE("GAME", BuildRace);
