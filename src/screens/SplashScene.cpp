#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/SceneCanvas.h"
#include "screens/SplashController.h"
#include "screens/TextLoading.h"
#include "screens/ViewLoading.h"
#include "screens/widgets/ProgressBarView.h"
#include "screens/widgets/UiKit.h"
#include "screens/widgets/ViewDownloadProgress.h"

namespace {
constexpr float TIME_LOADING = 2.6f;        // seconds the bar takes
constexpr float TIME_DELAY_FINISH = 0.35f;  // seconds on the full bar before moving on

constexpr Vector2 BOTTOM_CENTER{0.5f, 0.0f};
constexpr Vector2 BAR_SIZE{680, 64};  // the frame picture's own size
constexpr Vector2 FILL_SIZE{652, 36};
constexpr float BAR_Y = 118.0f;  // the bar's centre above the bottom edge

// The country-side sky with its far hills and near trees, each layer across the whole width.
void BuildBackdrop(GameObject* view) {
  Image* sky = UiKit::AddImage(view, "Sky", "Sprites/Map/Bg_0_0", UiKit::CENTER, {0, 0}, {0, 0});
  RectTransform::Of(sky->gameObject())->Stretch();
  const struct {
    const char* name;
    const char* sprite;
    float height;
    float bottom;
  } layers[] = {{"Hills", "Sprites/Map/Bg_0_1", 330, 0}, {"Near", "Sprites/Map/Bg_0_2", 300, -40}};
  for (const auto& layer : layers) {
    Image* image = UiKit::AddImage(view, layer.name, layer.sprite, BOTTOM_CENTER, {0, 0}, {0, 0});
    RectTransform* rt = RectTransform::Of(image->gameObject());
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0.0f};
    rt->sizeDelta = {0, layer.height};
    rt->SetAnchoredPosition({0, layer.bottom});
  }
  Image* logo = UiKit::AddImage(view, "Logo", "Sprites/UI/Logo", UiKit::CENTER, {0, 96}, {792, 360});
  logo->preserveAspect = true;
}

// An element with its pivot at the part's joint, placed at a joint of its parent (canvas units
// from the parent's pivot) and turned by angle degrees.
Image* AddPart(GameObject* parent, Vector2 parentPivot, const char* sprite, Vector2 size, Vector2 pivot, Vector2 at,
               float angle) {
  Image* part = UiKit::AddImage(parent, sprite, sprite, parentPivot, at, size);
  RectTransform::Of(part->gameObject())->pivot = pivot;
  RectTransform::Of(part->gameObject())->SetAnchoredPosition(at);
  part->gameObject()->transform().localRotation = angle;
  part->raycastTarget = false;
  return part;
}

// Dusty in the seated pose of car 0, drawn behind the body: torso, head and the near arm.
void BuildDriver(GameObject* car, float px) {
  constexpr float LEAN = 10.0f;  // car 0's driverLean
  Image* torso = AddPart(car, UiKit::CENTER, "Sprites/Character/Characters/Character0/Body", Vector2{0.38f, 0.64f} * px,
                         {0.5f, 0.156f}, Vector2{-0.2f, -0.14f} * px, LEAN);
  GameObject* t = torso->gameObject();
  constexpr Vector2 TORSO_PIVOT{0.5f, 0.156f};
  Image* head = AddPart(t, TORSO_PIVOT, "Sprites/Character/Characters/Character0/Head", Vector2{0.6f, 0.6f} * px,
                        {0.5f, 0.133f}, Vector2{0.0f, 0.46f} * px, -LEAN);
  AddPart(head->gameObject(), {0.5f, 0.133f}, "Sprites/Character/Characters/Character0/Hat", Vector2{0.6f, 0.6f} * px,
          {0.5f, 0.133f}, Vector2{0.0f, 0.0f}, 0.0f);
  Image* upper = AddPart(t, TORSO_PIVOT, "Sprites/Character/Characters/Character0/RightArm", Vector2{0.14f, 0.34f} * px,
                         {0.5f, 0.824f}, Vector2{0.02f, 0.38f} * px, 55.0f - LEAN);
  AddPart(upper->gameObject(), {0.5f, 0.824f}, "Sprites/Character/Characters/Character0/RightHand", Vector2{0.15f, 0.39f} * px,
          {0.467f, 0.846f}, Vector2{0.0f, -0.22f} * px, 100.0f - 55.0f);
}

// A buggy of car 0, in canvas units of PX_PER_METRE, its wheels' lowest point at its origin.
GameObject* BuildRider(GameObject* parent, ViewLoading* view) {
  constexpr float PX_PER_METRE = 36.0f;
  GameObject* rider = UiKit::AddElement(parent, "Rider", BOTTOM_CENTER, {0, 0}, {0, 0});
  GameObject* car = UiKit::AddElement(rider, "Car", UiKit::CENTER, {0, 0.98f * PX_PER_METRE}, {0, 0});
  BuildDriver(car, PX_PER_METRE);
  Image* body = UiKit::AddImage(car, "Body", "Sprites/Car/Skins/Car_0_0", UiKit::CENTER,
                                {0.04f * PX_PER_METRE, 0.48f * PX_PER_METRE}, {3.18f * PX_PER_METRE, 1.8f * PX_PER_METRE});
  body->raycastTarget = false;
  const struct {
    const char* name;
    Vector2 at;
    float radius;
  } wheels[] = {{"WheelBack", {-1.0f, -0.52f}, 0.46f}, {"WheelFront", {1.02f, -0.56f}, 0.42f}};
  for (const auto& w : wheels) {
    float radius = w.radius * PX_PER_METRE;
    Image* wheel = UiKit::AddImage(car, w.name, "Sprites/Car/Wheel_0", UiKit::CENTER, w.at * PX_PER_METRE,
                                   {2 * radius, 2 * radius});
    wheel->raycastTarget = false;
    view->riderWheels.push_back({wheel->gameObject(), radius});
  }
  return rider;
}

void BuildLoading(GameObject* parent, SplashController* controller) {
  GameObject* root = UiKit::AddElement(parent, "ViewLoading", BOTTOM_CENTER, {0, BAR_Y}, BAR_SIZE);
  auto* view = root->AddComponent<ViewLoading>();

  Image* back = UiKit::AddSliced(root, "Back", "Sprites/UI/PanelInner", 28, 0.9f, UiKit::CENTER, {0, 0},
                                 BAR_SIZE - Vector2{6, 6});
  back->color = Color::FromRgb(0x2b2b3a, 0.72f);
  Image* fill = UiKit::AddImage(root, "Fill", "Sprites/UI/FuelGaugeFill", UiKit::CENTER, {0, 0}, FILL_SIZE);
  fill->type = Image::Type::FILLED;
  fill->fillMethod = ImageFill::Method::HORIZONTAL;
  fill->fillOrigin = ImageFill::ORIGIN_LEFT;
  fill->fillAmount = 0.0f;
  UiKit::AddImage(root, "Frame", "Sprites/UI/DistanceBarFrame", UiKit::CENTER, {0, 0}, BAR_SIZE);

  auto* bar = root->AddComponent<ProgressBarView>();
  bar->timeLoading = TIME_LOADING;
  bar->timeDelayFinish = TIME_DELAY_FINISH;
  bar->progressBar = fill;
  // The sound effects are synthesised on a worker meanwhile; home is not shown before they are.
  bar->workDone = [] { return ClipLibrary::EffectsBuilt(); };
  view->progressBarView = bar;

  // The buggy drives along the top of the bar, from its left end to its right end.
  GameObject* track = UiKit::AddElement(root, "Track", {0.5f, 1.0f}, {0, 0}, {FILL_SIZE.x, 0});
  view->rider = BuildRider(track, view);
  view->riderStartX = -FILL_SIZE.x / 2;
  view->riderEndX = FILL_SIZE.x / 2;
  RectTransform* riderRect = RectTransform::Of(view->rider);
  riderRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  riderRect->SetAnchoredPosition({view->riderStartX, -4});

  // "Loading" centred under the bar; the dots grow to its right without moving it.
  Text* caption = UiKit::AddLabel(parent, "TextLoading", "Loading", 34, BOTTOM_CENTER, {0, BAR_Y - 70}, {300, 50});
  caption->bestFit = false;
  caption->alignment = TextAnchor::MIDDLE_LEFT;
  float wordWidth = caption->PreferredSize().x;
  RectTransform::Of(caption->gameObject())->SetAnchoredPosition({150 - wordWidth / 2, BAR_Y - 70});
  caption->gameObject()->AddComponent<TextLoading>();

  controller->viewLoading = view;
}

void BuildSplash(Scene& /*scene*/) {
  // The controller wakes last, once its references are set, so it is added to an inactive
  // object; nothing else in this scene reads the profile.
  GameObject* controllerObject = GameObject::Create(SplashController::TYPE_NAME);
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<SplashController>();

  SceneCanvas ui = SceneCanvas::Create();
  GameObject* view = UiKit::AddStretched(ui.allView, "ViewSplash");
  BuildBackdrop(view);
  BuildLoading(view, controller);
  ViewDownloadProgress::Create(view, {1.0f, 0.0f}, {-200, 40});

  controllerObject->SetActive(true);
}
}  // namespace

REGISTER_SCENE("SPLASH", BuildSplash);
