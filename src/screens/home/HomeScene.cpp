#include <algorithm>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "modes/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/SceneCanvas.h"
#include "screens/home/HomeController.h"
#include "screens/home/HomeLayout.h"
#include "screens/home/Tab.h"
#include "screens/home/ViewOnline.h"
#include "screens/maps/ViewAdventure.h"
#include "screens/maps/ViewDailyCup.h"
#include "screens/maps/ViewMapCup2.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"
#include "screens/widgets/ViewDownloadProgress.h"
#include "screens/garage/ViewGarage.h"

namespace {
using L = HomeLayout;

constexpr float CAMERA_SIZE = 4.0f;  // half the view's height, metres: 90 canvas units a metre

// Sky, hills and the ground the car stands on, in the map style of the level to play.
void BuildWorld(int style) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = CAMERA_SIZE;
  camera->backgroundColor = Color::FromRgb(0x8FD3F4);
  cameraObject->transform().localPosition = {L::CAMERA_X, L::CAMERA_Y, -10};

  const std::string s = std::to_string(style);
  auto layer = [&](const std::string& name, const std::string& sprite, Vector2 at, Vector2 size, int order) {
    GameObject* o = GameObject::Create(name);
    o->transform().localPosition = {at.x, at.y, 0};
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->drawSize = size;
    r->pivot = {0.5f, 0.0f};
    r->sortingLayer = Renderer::LAYER_BACKGROUND;
    r->sortingOrder = order;
    return r;
  };
  const float w = 18.0f;
  layer("Sky", "Sprites/Map/Bg_" + s + "_0", {L::CAMERA_X, L::CAMERA_Y - CAMERA_SIZE}, {w, 2 * CAMERA_SIZE}, 0);
  layer("HillsFar", "Sprites/Map/Bg_" + s + "_1", {L::CAMERA_X, -0.4f}, {w * 1.4f, 4.2f}, 1);
  layer("HillsNear", "Sprites/Map/Bg_" + s + "_2", {L::CAMERA_X, -0.4f}, {w * 1.2f, 3.0f}, 2);

  GameObject* ground = GameObject::Create("Ground");
  auto* fill = ground->AddComponent<SpriteRenderer>();
  fill->sprite = "Sprites/Map/Ground_" + s;
  fill->drawSize = {w, 3.0f};
  fill->pivot = {0.5f, 1.0f};
  fill->sortingOrder = -10;
  ground->transform().localPosition = {L::CAMERA_X, 0.0f, 0};
  GameObject* edge = GameObject::Create("Edge", ground);
  auto* lip = edge->AddComponent<SpriteRenderer>();
  lip->sprite = "Sprites/Map/Edge_" + s;
  lip->drawSize = {w, w / 8.0f * 0.25f};
  lip->pivot = {0.5f, 0.7f};
  lip->sortingOrder = -9;
  GameObject* body = GameObject::Create("GroundBody");
  body->transform().localPosition = {L::CAMERA_X, -1.0f, 0};
  body->AddComponent<BoxCollider2D>()->SetSize({w, 2.0f});
}
}  // namespace

// The home scene: the world with the car, the interface over it and the controller wired to it.
void BuildHome(Scene& /*scene*/) {
  GameObject* controllerObject = GameObject::Create("HomeController");
  controllerObject->SetActive(false);
  auto* home = controllerObject->AddComponent<HomeController>();
  controllerObject->SetActive(true);  // wakes: the start sequence has run, the profile is there

  const LevelData* ladder = LevelData::DATA.get();
  const int levelNeedPlay = ladder ? ladder->levelNeedPlay : 1;
  BuildWorld(std::clamp((levelNeedPlay - 1) / 10, 0, 9));

  GameObject* carParent = GameObject::Create("CarParent");
  home->carParent = carParent;

  SceneCanvas ui = SceneCanvas::Create();
  HomeLayout::Build(ui.allView, *home);
  home->viewGarage = ViewGarage::Create(ui.allView);
  // A package download that outlasts the splash goes on showing here, over the ground strip.
  ViewDownloadProgress::Create(ui.allView, {0.0f, 0.0f}, {200, 130});
}

REGISTER_SCENE("HOME", BuildHome);
