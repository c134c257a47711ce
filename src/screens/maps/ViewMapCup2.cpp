/*
 * Builds the cup map in code and scrolls it to the level to play. Create lays out a wide content
 * strip holding the road with its tiles, then a marker for each level, then the car icon, and
 * wires them to a Road and a ScrollRect. The order matters: markers take their height from the
 * road's points, and later siblings are drawn over earlier ones. Scrolling finds its marker
 * through the table ItemMapCup2 shares with Road, at Start and whenever the position button is
 * pressed.
 */
#include "screens/maps/ViewMapCup2.h"

#include <cmath>
#include <string>

#include "modes/LevelData.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/maps/ItemMapCup2.h"
#include "screens/maps/Road.h"
#include "screens/widgets/BaseButton.h"
#include "screens/widgets/UiKit.h"

namespace {
// Also sets the shortest drive Road::MoveCar accepts: from a start on the road, a span of 20 units
// or less is refused and one of 40 or more goes through, as long as it ends on the road.
constexpr float POINT_STEP = 20.0f;    // road units between two polyline points
constexpr float ROAD_BASE_Y = -20.0f;  // the road's middle line in the band
constexpr float BADGE_ABOVE_ROAD = 84.0f;
constexpr Vector2 LEFT_MIDDLE{0.0f, 0.5f};
constexpr float TAU = 6.2831853f;

// A gentle rolling road: two waves so that no stretch repeats the one before.
float RoadWave(float x) {
  // The waves add up to at most 20 either way, so y stays between -40 and 0; at x 0 both are zero
  // and y is -20.
  return ROAD_BASE_Y + 14.0f * std::sin(x / 310.0f * TAU * 0.5f) + 6.0f * std::sin(x / 97.0f);
}

GameObject* AtLeftMiddle(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject* o = UiKit::AddElement(parent, name, LEFT_MIDDLE, position, size);
  return o;
}

void BuildMarker(GameObject* levels, Road* road, int level, float x) {
  // The road's points have to be in place by now, since RoadY gives 0 for an empty list.
  const float y = road->RoadY(x);
  GameObject* root = AtLeftMiddle(levels, "Level" + std::to_string(level), {x, y}, {130, 130});
  // Inactive while it is assembled, so that the ItemMapCup2 wakes with its level and widgets set.
  root->SetActive(false);
  auto* item = root->AddComponent<ItemMapCup2>();
  item->level = level;

  // Centred at 42 and 84 tall, the post runs from the road up to the badge's centre; the badge is
  // added later and covers its top.
  Image* post = UiKit::AddImage(root, "Post", "", UiKit::CENTER, {0, BADGE_ABOVE_ROAD * 0.5f}, {10, BADGE_ABOVE_ROAD});
  post->color = UiKit::INK;
  post->raycastTarget = false;

  // The frontier ring pulses behind the badge.
  Image* ring = UiKit::AddImage(root, "Required", "Sprites/UI/LevelRing", UiKit::CENTER, {0, BADGE_ABOVE_ROAD}, {136, 136});
  ring->raycastTarget = false;
  auto* ringAnimator = ring->gameObject()->AddComponent<Animator>();
  AnimationClip pulse("Pulse", true);
  // The last key returns to the first key's 0.9, so the repeat shows no jump.
  pulse.Track("", AnimProperty::LOCAL_SCALE)
      .Key(0.0f, Vector3{0.9f, 0.9f, 1})
      .Key(0.6f, Vector3{1.08f, 1.08f, 1}, Ease::IN_OUT_SINE)
      .Key(1.2f, Vector3{0.9f, 0.9f, 1}, Ease::IN_OUT_SINE);
  ringAnimator->AddState(std::move(pulse));
  item->obRequired = ring->gameObject();

  // Open look.
  Image* badge = UiKit::AddImage(root, "Body", "Sprites/UI/LevelBadge", UiKit::CENTER, {0, BADGE_ABOVE_ROAD}, {100, 100});
  item->body = badge->gameObject();
  item->imgLevel = badge;
  item->spriteLevels = {"Sprites/UI/LevelBadge", "Sprites/UI/LevelBadgeNext"};
  item->textLevel = UiKit::AddLabel(item->body, "TextLevel", std::to_string(level), 40, UiKit::CENTER, {0, 2}, {80, 56});
  Image* tick = UiKit::AddImage(item->body, "Tick", "Sprites/UI/IconCheck", UiKit::CENTER, {34, -34}, {40, 40});
  tick->raycastTarget = false;
  item->tick = tick->gameObject();
  GameObject* medal = UiKit::AddElement(item->body, "Medal", UiKit::CENTER, {-46, 22}, {60, 60});
  item->viewMedal = medal;
  item->imgMedal = UiKit::AddImage(medal, "Icon", "Sprites/UI/Medal1", UiKit::CENTER, {0, 0}, {56, 56});
  item->imgMedal->raycastTarget = false;
  item->spriteMedals = {"Sprites/UI/Medal1", "Sprites/UI/Medal2", "Sprites/UI/Medal3"};
  // The button sits on the open look; the closed look's images ignore touches, so they never press
  // it.
  item->btnClick = item->body->AddComponent<BaseButton>();

  // Closed look.
  Image* locked = UiKit::AddImage(root, "BodyLock", "Sprites/UI/LevelBadgeLock", UiKit::CENTER, {0, BADGE_ABOVE_ROAD},
                                  {92, 92});
  locked->raycastTarget = false;
  item->bodyLock = locked->gameObject();
  Image* lockIcon = UiKit::AddImage(item->bodyLock, "IconLock", "Sprites/UI/IconLock", UiKit::CENTER, {0, 8}, {44, 44});
  lockIcon->preserveAspect = true;
  lockIcon->raycastTarget = false;
  // The closed look carries its own number because the other label is a child of body and
  // disappears with it.
  UiKit::AddLabel(item->bodyLock, "TextLevel", std::to_string(level), 22, UiKit::CENTER, {0, -28}, {60, 26});

  // The adventure map this level opens, on a sign below the road.
  GameObject* sign = UiKit::AddElement(root, "AdventureUnlock", UiKit::CENTER, {0, -58}, {132, 70});
  Image* frame = UiKit::AddSliced(sign, "Frame", "Sprites/UI/PanelInner", 24, 0.5f, UiKit::CENTER, {0, 0}, {132, 70});
  frame->raycastTarget = false;
  item->imgLevelAdventureUnlock =
      UiKit::AddImage(sign, "Map", "", UiKit::CENTER, {0, 8}, {120, 44});
  item->imgLevelAdventureUnlock->raycastTarget = false;
  item->textNameLevelAdventureUnlock = UiKit::AddLabel(sign, "Name", "", 15, UiKit::CENTER, {0, -22}, {120, 18});
  item->obLevelAdventureUnlock = sign;
  root->SetActive(true);
}
}  // namespace

ViewMapCup2* ViewMapCup2::Create(GameObject* parent, int numLevel) {
  GameObject* view = UiKit::AddStretched(parent, "ViewMapCup2");
  view->SetActive(false);
  Image* hit = view->AddComponent<Image>();
  hit->color = {0, 0, 0, 0};  // the scroll view is dragged anywhere in the band

  // The last term leaves 260 units of road after the last marker, so that it is not pressed
  // against the content's edge.
  const float width = FIRST_LEVEL_X + LEVEL_SPACING * static_cast<float>(numLevel - 1) + 260.0f;
  GameObject* content = UiKit::AddElement(view, "Content", LEFT_MIDDLE, {0, 0}, {width, 0});
  RectTransform* contentRect = RectTransform::Of(content);
  // Full height of the view, pinned to its left edge: an anchored x of 0 shows the start of the
  // road, and scrolling right makes it negative.
  contentRect->anchorMin = {0, 0};
  contentRect->anchorMax = {0, 1};
  contentRect->pivot = LEFT_MIDDLE;
  contentRect->sizeDelta = {width, 0};
  contentRect->SetAnchoredPosition({0, 0});

  // Road, then markers, then the car icon on top.
  GameObject* roadObject = AtLeftMiddle(content, "Road", {0, 0}, {width, 10});
  // Road and Levels both have their origin at the content's left middle, so a point's x and y on
  // the road serve unchanged as a marker's position.
  RectTransform::Of(roadObject)->pivot = LEFT_MIDDLE;
  RectTransform::Of(roadObject)->SetAnchoredPosition({0, 0});
  // Stays inactive until iconCar and imgCar are assigned further down: Road::OnAwake adds the
  // animator to the one and sets the sprite of the other.
  roadObject->SetActive(false);
  auto* road = roadObject->AddComponent<Road>();
  // Running one step beyond width puts the last point past the content's end. FindIndexByPos
  // therefore finds a real index for any x up to width instead of falling back to 0.
  for (float x = 0.0f; x <= width + POINT_STEP; x += POINT_STEP) road->listPoint.push_back({x, RoadWave(x)});
  for (size_t k = 0; k + 1 < road->listPoint.size(); ++k) {
    const Vector2 a = road->listPoint[k], b = road->listPoint[k + 1];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Each tile is centred between its two points and made 3 units longer than the gap, so that
    // neighbours overlap and the bends show no seams.
    Image* tile = UiKit::AddImage(roadObject, "Tile", "Sprites/UI/RoadTile", LEFT_MIDDLE, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f},
                                  {length + 3.0f, 46});
    tile->raycastTarget = false;
    // Converts radians to degrees: a rise of 2 over 20 units turns the tile by about 5.7.
    tile->gameObject()->transform().localRotation = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
  }
  road->startPos = road->listPoint.front();

  GameObject* levels = AtLeftMiddle(content, "Levels", {0, 0}, {width, 10});
  RectTransform::Of(levels)->pivot = LEFT_MIDDLE;
  RectTransform::Of(levels)->SetAnchoredPosition({0, 0});
  for (int level = 1; level <= numLevel; ++level)
    BuildMarker(levels, road, level, FIRST_LEVEL_X + LEVEL_SPACING * static_cast<float>(level - 1));

  GameObject* icon = AtLeftMiddle(content, "IconCar", road->startPos, {96, 60});
  // Of the icon's 60 units of height, 9 hang below the road point and 51 stand above it.
  RectTransform::Of(icon)->pivot = {0.5f, 0.15f};  // the wheels sit on the road
  road->iconCar = icon;
  road->imgCar = icon->AddComponent<Image>();
  road->imgCar->preserveAspect = true;
  road->imgCar->raycastTarget = false;
  roadObject->SetActive(true);

  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = contentRect;
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::CLAMPED;

  auto* self = view->AddComponent<ViewMapCup2>();
  self->scrollRect = scroll;
  self->content = content;
  self->road = road;
  // A child of the view, not of the content, so it keeps its corner while the map scrolls.
  self->btnMyPos = UiKit::AddRoundButton(view, "BtnMyPos", "Sprites/UI/IconArrow", "Blue", {1, 0}, {-52, 52}, {72, 72});
  view->SetActive(true);
  return self;
}

void ViewMapCup2::OnAwake() {
  if (btnMyPos) btnMyPos->onClick.AddListener([this] { ScrollToLevelNeedPlay(); });
}

void ViewMapCup2::Start() { ScrollToLevelNeedPlay(); }

void ViewMapCup2::ScrollToLevelNeedPlay() {
  if (!scrollRect || !content) return;
  const int level = LevelData::DATA ? LevelData::DATA->levelNeedPlay : 1;
  auto found = ItemMapCup2::dicItemMapCup.find(level);
  // In a view 1000 wide over content 3000 wide, a marker at 2000 gives 350 - 2000 = -1650. One at
  // 200 gives 150, held at 0, and one at 2900 gives -2550, held at -2000.
  if (found == ItemMapCup2::dicItemMapCup.end()) return;
  // The marker a third of the way in from the left, where the player reads first.
  RectTransform* view = RectTransform::Of(gameObject());
  const float markerX = found->second->transform()->localPosition.x;
  const float target = view->Size().x * 0.35f - markerX;
  // Never above 0, so content narrower than the view stays at the left and the clamp's bounds keep
  // their order.
  const float minX = std::min(0.0f, view->Size().x - RectTransform::Of(content)->Size().x);
  // Stops a fling in progress before the content is placed, or it would drift on from there.
  scrollRect->StopMovement();
  RectTransform::Of(content)->SetAnchoredPosition({std::clamp(target, minX, 0.0f), 0});
}
