/*
 * Builds a simple home screen in code and starts a cup race from its one button. BuildHome makes
 * sure the profile is loaded, then creates the camera, the canvas and the views from back to
 * front. The button's listener stores the mode and level in Common and then asks for the race
 * scene, so both values are in place before that scene is built. The level shown and the level
 * started come from the same function.
 */
#include <string>

#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/MySceneManager.h"
#include "sound/SoundManager.h"

namespace {
constexpr Color SKY = Color::FromRgb(0x8FD3F4);
constexpr Color SAND = Color::FromRgb(0xE9B96E);
constexpr Color DUNE = Color::FromRgb(0xD39A4F);
constexpr Color INK = Color::FromRgb(0x10141A);
constexpr Color PLAY_GREEN = Color::FromRgb(0x3CC15A);

GameObject* Box(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  // A single anchor point makes size the real size and pos an offset from that point of the
  // parent.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return o;
}

// Without hit the picture ignores the pointer, so decoration cannot take a press from the button.
Image* Fill(GameObject* o, Color c, bool hit = false) {
  Image* img = o->AddComponent<Image>();
  img->color = c;
  img->raycastTarget = hit;
  return img;
}

Text* Label(GameObject* o, const std::string& s, float size, Color c, bool outline) {
  Text* t = o->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->color = c;
  t->bold = true;
  t->wrap = false;
  t->raycastTarget = false;
  t->outline = outline;
  t->outlineColor = INK;
  // The 112 title gets the thick outline; the 60 caption is not above the limit and gets the thin
  // one.
  t->outlineWidth = size > 60 ? 5.0f : 2.0f;
  return t;
}

// The cup level the player should race next.
int NextCupLevel() { return LevelData::DATA ? LevelData::DATA->levelNeedPlay : 1; }

void StartNextCupRace() {
  Common::mode = GameMode::CUP;
  Common::currentLevel = NextCupLevel();
  Common::currentLevelName = "Level " + std::to_string(Common::currentLevel);
  // Without a manager the race still loads, but no previous scene is recorded for BackScene.
  if (MySceneManager* scenes = MySceneManager::Instance())
    scenes->ChangeScene(EScene::GAME);
  else
    SceneManager::LoadScene(MySceneManager::SceneName(EScene::GAME));
}

// A stand-in home screen until the real one exists: the title, the logo and one big button that
// starts the next cup level.
void BuildHome(Scene& /*scene*/) {
  // Needed when this scene opens without the start sequence having loaded the profile. The
  // configuration goes first, as in that sequence.
  if (!GameData::DATA) {
    GameConfig::Init();
    GameData::Load();
  }
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->AddComponent<Camera>()->backgroundColor = SKY;

  GameObject* canvasObject = GameObject::Create("MainCanvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* root = GameObject::Create("HomePlaceholder", canvasObject);
  RectTransform::Of(root)->Stretch();

  // Dunes across the bottom.
  GameObject* far = Box(root, "DuneFar", {0.5f, 0}, {0, 110}, {4000, 220});
  // This dune fills 0 to 220 units above the bottom edge and the near one 0 to 100, drawn later
  // and so in front, which leaves a band of 120 visible.
  Fill(far, DUNE);
  GameObject* near = Box(root, "DuneNear", {0.5f, 0}, {0, 50}, {4000, 100});
  Fill(near, SAND);
  GameObject* sun = Box(root, "Sun", {0.84f, 0.8f}, {0, 20}, {220, 220});
  Label(sun, "\u25CF", 260, Color::FromRgb(0xFFE27A), false);

  // The logo carries the title; the text stands in only without the picture.
  GameObject* logo = Box(root, "Logo", {0.5f, 0.5f}, {0, 120}, {660, 300});
  if (SpriteCache::Exists("Sprites/UI/Logo")) {
    Image* picture = logo->AddComponent<Image>();
    picture->sprite = "Sprites/UI/Logo";
    picture->preserveAspect = true;
    picture->raycastTarget = false;
  } else {
    Label(logo, "DUNE HOP", 112, Color::FromRgb(0xFFC93C), true);
  }

  GameObject* play = Box(root, "BtnPlay", {0.5f, 0.5f}, {0, -150}, {360, 124});
  Image* face = play->AddComponent<Image>();
  face->sprite = "Sprites/UI/ButtonPill_Green";
  face->type = Image::Type::SLICED;
  face->border = {48, 48, 48, 48};
  // White leaves the picture's own colours unchanged; without the picture the plain face is tinted
  // green.
  face->color = SpriteCache::Exists(face->sprite) ? Color::White() : PLAY_GREEN;
  Label(Box(play, "Caption", {0.5f, 0.5f}, {0, 8}, {360, 100}), "PLAY", 60, Color::White(), true);
  // Read once while building, whereas the click asks for the level again.
  Label(Box(play, "Level", {0.5f, 0}, {0, -26}, {360, 32}), "LEVEL " + std::to_string(NextCupLevel()), 24, INK, false);
  auto* button = play->AddComponent<Button>();
  button->targetGraphic = face;
  button->pressedScale = 0.94f;
  button->onClick.AddListener(StartNextCupRace);

  SoundManager::PlayMusic(ESound::MUSIC_HOME);
}
}  // namespace

REGISTER_SCENE("HOME", BuildHome);
