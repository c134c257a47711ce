#include "race/RaceHud.h"

#include <string>

#include "data/Clock.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/FuelGaugeLook.h"
#include "race/GameController.h"
#include "race/HudBlink.h"
#include "race/ItemCarDistanceBar.h"
#include "race/NewcomerHint.h"
#include "race/ViewDistanceBar.h"
#include "race/ViewRunNotify.h"
#include "vehicle/GasButton.h"

namespace {

// Type on the race screen: white with the pictures' outline ink, one accent per meaning.
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color SOFT_WHITE{1, 1, 1, 0.8f};
constexpr Color INK = Color::FromRgb(0x2B2B3A);
constexpr Color COIN_GOLD = Color::FromRgb(0xFFD23F);
constexpr Color AIR_CYAN = Color::FromRgb(0x5CE1FF);
constexpr Color SHADE{0.0f, 0.0f, 0.0f, 0.55f};

const Vector2 TOP_LEFT{0, 1}, TOP_CENTER{0.5f, 1}, TOP_RIGHT{1, 1};
const Vector2 CENTER{0.5f, 0.5f};
const Vector2 BOTTOM_LEFT{0, 0}, BOTTOM_RIGHT{1, 0};
const Vector2 LEFT_MIDDLE{0, 0.5f}, RIGHT_MIDDLE{1, 0.5f};

constexpr const char* UI = "Sprites/UI/";
std::string Ui(const char* name) { return std::string(UI) + name; }

GameObject* Element(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                    Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return o;
}

// An element centred at pos in its parent.
GameObject* Centered(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
  return Element(parent, name, CENTER, CENTER, pos, size);
}

// An element placed by its top-left corner in a parent's picture coordinates (x right, y down),
// the way the catalogue gives positions inside a picture.
GameObject* InPicture(GameObject* parent, const std::string& name, Vector2 topLeft, Vector2 size) {
  return Element(parent, name, TOP_LEFT, TOP_LEFT, {topLeft.x, -topLeft.y}, size);
}

GameObject* Stretched(GameObject* parent, const std::string& name) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform::Of(o)->Stretch();
  return o;
}

void Scale(GameObject* o, float s) { o->transform().localScale = {s, s, 1}; }

Image* Picture(GameObject* o, const std::string& sprite, bool hit = false) {
  Image* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->raycastTarget = hit;
  return img;
}

Image* Fill(GameObject* o, Color color, bool hit = false) {
  Image* img = o->AddComponent<Image>();
  img->color = color;
  img->raycastTarget = hit;
  return img;
}

Text* Label(GameObject* o, const std::string& text, float size, Color color, TextAnchor align = TextAnchor::MIDDLE_CENTER,
            bool outline = true, bool bold = true) {
  Text* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  t->alignment = align;
  t->wrap = false;
  t->raycastTarget = false;
  if (outline) {
    t->outline = true;
    t->outlineColor = INK;
    t->outlineWidth = size >= 60 ? 5.0f : 3.0f;
  }
  return t;
}

// --- top left: fuel gauge, coins, the nearest star --------------------------------------------

void BuildTopLeft(GameObject* canvas, GameController* c) {
  constexpr float GAUGE_SCALE = 0.75f;
  GameObject* gauge = Element(canvas, "ViewFuel", TOP_LEFT, TOP_LEFT, {14, -12}, {380, 72});
  Scale(gauge, GAUGE_SCALE);
  Picture(Stretched(gauge, "Frame"), Ui("FuelGaugeFrame"));
  Image* fill = Picture(InPicture(gauge, "Fill", {54, 22}, {308, 32}), Ui("FuelGaugeFill"));
  fill->type = Image::Type::FILLED;
  fill->fillMethod = ImageFill::Method::HORIZONTAL;
  fill->fillOrigin = ImageFill::ORIGIN_LEFT;
  auto* look = gauge->AddComponent<FuelGaugeLook>();
  look->fill = fill;
  look->spriteNormal = Ui("FuelGaugeFill");
  look->spriteLow = Ui("FuelGaugeFillLow");
  look->lowBelow = GameController::LOW_FUEL;
  c->progressFuel = fill;

  // The next fuel can ahead, written over the gauge's right end.
  GameObject* toFuel = InPicture(gauge, "TextDistanceCarToFuel", {212, 20}, {140, 36});
  c->textDistanceCarToFuel = Label(toFuel, "", 26, WHITE, TextAnchor::MIDDLE_RIGHT);
  toFuel->SetActive(false);

  GameObject* coins = Element(canvas, "ViewCoin", TOP_LEFT, TOP_LEFT, {20, -70}, {300, 50});
  Picture(Element(coins, "Icon", LEFT_MIDDLE, LEFT_MIDDLE, {0, 0}, {48, 48}), Ui("IconCoin"));
  c->textCoin = Label(Element(coins, "TextCoin", LEFT_MIDDLE, LEFT_MIDDLE, {56, 1}, {240, 48}), "0", 32, WHITE,
                      TextAnchor::MIDDLE_LEFT);

  GameObject* star = Element(canvas, "ViewNearByStar", TOP_LEFT, TOP_LEFT, {20, -124}, {200, 44});
  Picture(Element(star, "Icon", LEFT_MIDDLE, LEFT_MIDDLE, {2, 0}, {42, 42}), Ui("IconStar"));
  c->textDistanceCarToStar = Label(Element(star, "Text", LEFT_MIDDLE, LEFT_MIDDLE, {54, 0}, {140, 40}), "", 26, WHITE,
                                   TextAnchor::MIDDLE_LEFT);
  c->viewNearByStar = star;
  star->SetActive(false);
}

// --- top centre: the distance bar, the distance run, the notice line, the low-fuel warning -----

constexpr float MARKER_SCALE = 0.8f;  // of the bar's own scale

GameObject* BarMarker(GameObject* parent, const std::string& name, const std::string& sprite) {
  // A pin standing on the bar with its tip on the marker's place.
  GameObject* m = Element(parent, name, LEFT_MIDDLE, {0.5f, 2.0f / 80.0f}, {0, 0}, {64, 80});
  Scale(m, MARKER_SCALE);
  Picture(m, sprite);
  m->SetActive(false);
  return m;
}

void BuildDistanceBar(GameObject* canvas, GameController* c) {
  constexpr float BAR_SCALE = 0.75f;
  constexpr float STRIP_LEFT = 18.0f, STRIP_WIDTH = 644.0f;  // the strip inside the frame's rounded ends
  constexpr float ORIGIN = STRIP_LEFT + 128.0f;               // the player: 50 m from the strip's left end
  // Low enough that the marker pins standing on it stay on screen.
  GameObject* root = Element(canvas, "ViewDistanceBar", TOP_CENTER, TOP_CENTER, {0, -42}, {680, 64});
  Scale(root, BAR_SCALE);
  auto* bar = root->AddComponent<ViewDistanceBar>();

  // The road: picture tiles of 50 m each, scrolling together, clipped to the frame's inside.
  GameObject* strip = InPicture(root, "Strip", {STRIP_LEFT, 12}, {STRIP_WIDTH, 40});
  strip->AddComponent<RectMask>();
  for (int i = 0; static_cast<float>(i) * ViewDistanceBar::BASE_DISTANCE_VIEW_OBJECT < STRIP_WIDTH; ++i) {
    const float x = static_cast<float>(i) * ViewDistanceBar::BASE_DISTANCE_VIEW_OBJECT;
    Image* tile = Picture(Element(strip, "Tile", LEFT_MIDDLE, LEFT_MIDDLE, {x, 0}, {128, 40}), Ui("DistanceBarTile"));
    if (i == 0)
      bar->imgDistanceBar = tile;
    else
      bar->listTile.push_back(tile);
  }
  // What lies behind the player is shaded.
  Fill(Element(strip, "Behind", LEFT_MIDDLE, LEFT_MIDDLE, {0, 0}, {ORIGIN - STRIP_LEFT, 40}), Color{0, 0, 0, 0.3f});
  Picture(Stretched(root, "Frame"), Ui("DistanceBarFrame"));

  // Markers stand on the bar's top edge, placed along x from the player's place.
  GameObject* markers = InPicture(root, "Markers", {ORIGIN, 14}, {0, 0});
  RectTransform::Of(markers)->pivot = {0, 0.5f};
  bar->viewBest = BarMarker(markers, "ViewBest", Ui("MarkerBest"));
  bar->viewFuel = BarMarker(markers, "ViewFuel", Ui("MarkerFuel"));
  bar->viewStar = BarMarker(markers, "ViewStar", Ui("MarkerStar"));
  bar->viewChest = BarMarker(markers, "ViewChest", Ui("MarkerChest_0"));
  bar->imgChest = bar->viewChest->GetComponent<Image>();
  bar->spriteChests = {Ui("MarkerChest_0"), Ui("MarkerChest_1"), Ui("MarkerChest_2")};
  bar->carParent = Element(markers, "CarParent", LEFT_MIDDLE, CENTER, {0, 0}, {0, 0});
  bar->itemCarDistanceTemplate = ItemCarDistanceBar::TEMPLATE;
  // The player: a gold knob on the bar, over the opponents.
  Picture(Element(markers, "Me", LEFT_MIDDLE, CENTER, {0, -18}, {44, 44}), Ui("ButtonRound_Yellow"));
  c->viewDistanceBar = bar;

  // The distance run and the target, under the bar.
  GameObject* distance = Element(canvas, "ViewDistance", TOP_CENTER, TOP_CENTER, {0, -90}, {400, 44});
  c->textDistance = Label(Element(distance, "TextDistance", CENTER, RIGHT_MIDDLE, {-8, 0}, {200, 44}), "0m", 34, WHITE,
                          TextAnchor::MIDDLE_RIGHT);
  Label(Element(distance, "Slash", CENTER, CENTER, {0, -2}, {16, 40}), "/", 26, SOFT_WHITE);
  c->textBestDistance = Label(Element(distance, "TextBestDistance", CENTER, LEFT_MIDDLE, {8, -2}, {200, 40}), "0m", 24,
                              SOFT_WHITE, TextAnchor::MIDDLE_LEFT);

  GameObject* warning = Element(canvas, "WarningLowFuel", TOP_CENTER, TOP_CENTER, {0, -138}, {300, 62});
  Image* pill = Picture(Stretched(warning, "Pill"), Ui("ButtonPill_Red"));
  pill->type = Image::Type::SLICED;
  pill->border = {48, 48, 48, 48};
  pill->borderScale = 0.55f;
  Picture(Element(warning, "Icon", LEFT_MIDDLE, LEFT_MIDDLE, {18, 2}, {40, 40}), Ui("IconFuel"));
  Label(Element(warning, "Text", CENTER, CENTER, {18, 3}, {230, 50}), "LOW FUEL", 28, WHITE);
  auto* blink = warning->AddComponent<HudBlink>();
  blink->period = 0.6f;
  blink->minAlpha = 0.25f;
  c->warningLowFuel = warning;
  warning->SetActive(false);

  // The server's notice line, at the bottom between the gauges and the boosters.
  GameObject* strip2 = Element(canvas, "ViewRunNotify", {0.5f, 0}, {0.5f, 0}, {0, 4}, {520, 28});
  auto* notify = strip2->AddComponent<ViewRunNotify>();
  GameObject* body = Stretched(strip2, "Body");
  Fill(body, Color{0.09f, 0.09f, 0.13f, 0.6f});
  body->AddComponent<RectMask>();
  GameObject* text = Element(body, "TextNotify", LEFT_MIDDLE, LEFT_MIDDLE, {0, 0}, {1400, 28});
  notify->textNotify = Label(text, "", 18, WHITE, TextAnchor::MIDDLE_LEFT, false, false);
  notify->body = body;
  body->SetActive(false);
}

// --- top right: pause and the live rank -------------------------------------------------------

void BuildTopRight(GameObject* canvas, GameController* c) {
  GameObject* pause = Element(canvas, "BtnPause", TOP_RIGHT, TOP_RIGHT, {-18, -12}, {84, 84});
  Image* icon = Picture(pause, Ui("IconPause"), true);
  auto* button = pause->AddComponent<Button>();
  button->targetGraphic = icon;
  button->pressedScale = 0.9f;
  c->btnPause = button;

  GameObject* rank = Element(canvas, "ViewRank", TOP_RIGHT, TOP_RIGHT, {-112, -8}, {140, 160});
  Scale(rank, 0.62f);
  Picture(Stretched(rank, "Badge"), Ui("RankBadge"));
  // The rank sits in the medal's disc, centred at (70, 68) of the picture.
  c->textMyRank = Label(Element(rank, "TextMyRank", TOP_LEFT, CENTER, {70, -68}, {120, 60}), "", 40, WHITE);
  c->viewRank = rank;
  rank->SetActive(false);
}

// --- centre: countdown, required rank, notices ------------------------------------------------

void BuildCentre(GameObject* canvas, GameController* c) {
  // Right of centre: at the start the player's car and its name tag stand left of centre.
  GameObject* count = Centered(canvas, "TextCountDown", {170, 70}, {880, 200});
  c->textCountDown = Label(count, "", 132, WHITE);
  c->textCountDown->outlineWidth = 7.0f;
  c->textCountDown->shadow = true;
  c->textCountDown->shadowColor = Color{0, 0, 0, 0.35f};
  c->textCountDown->shadowOffset = {0, -8};
  c->textCountDown->wrap = false;
  c->textCountDown->bestFit = true;  // long map names shrink rather than spill over the car
  c->textCountDown->bestFitMinSize = 60.0f;
  count->SetActive(false);

  GameObject* required = Centered(canvas, "TextRequired", {170, -40}, {880, 48});
  c->textRequired = Label(required, "", 30, COIN_GOLD);
  required->SetActive(false);

  GameObject* flip = Centered(canvas, "TextCarFlip", {0, 35}, {700, 120});
  c->textCarFlip = Label(flip, "", 54, COIN_GOLD);
  c->textCarFlip->outlineWidth = 5.0f;
  c->textCarFlip->lineSpacing = 0.9f;
  flip->SetActive(false);

  GameObject* air = Centered(canvas, "TextCarInAir", {0, -70}, {700, 120});
  c->textCarInAir = Label(air, "", 46, AIR_CYAN);
  c->textCarInAir->outlineWidth = 5.0f;
  c->textCarInAir->lineSpacing = 0.9f;
  air->SetActive(false);

  GameObject* bonus = Centered(canvas, "TextDistanceBonus", {0, -110}, {600, 60});
  c->textDistanceBonus = Label(bonus, "", 34, COIN_GOLD);
  bonus->SetActive(false);

  GameObject* hint = Centered(canvas, "TextHint", {0, 160}, {1000, 56});
  Text* hintText = Label(hint, "", 36, WHITE);
  hintText->outlineWidth = 5.0f;
  hint->SetActive(false);
  GameObject::Create(NewcomerHint::TYPE_NAME, canvas)->AddComponent<NewcomerHint>()->text = hintText;
}

// Over everything but the pause button, which resumes.
void BuildPauseOverlay(GameObject* canvas, GameController* c) {
  GameObject* paused = Stretched(canvas, "ViewPaused");
  Fill(paused, Color{0.04f, 0.05f, 0.09f, 0.62f}, true);
  GameObject* ribbon = Centered(paused, "Ribbon", {0, 40}, {640, 130});
  Picture(ribbon, Ui("Ribbon"));
  Label(InPicture(ribbon, "Title", {120, 12}, {400, 90}), "PAUSED", 60, WHITE);
  Label(Centered(paused, "Hint", {0, -70}, {800, 40}), "Tap pause again to go on", 26, SOFT_WHITE, TextAnchor::MIDDLE_CENTER,
        true, false);
  c->viewPaused = paused;
  paused->SetActive(false);
}

// --- bottom: pedals, gauges, boosters ---------------------------------------------------------

GasButton* BuildPedal(GameObject* canvas, const char* name, Vector2 corner, Vector2 pos, const char* sprite,
                      const char* pressed) {
  GameObject* pedal = Element(canvas, name, corner, corner, pos, {180, 230});
  Image* plate = Picture(pedal, Ui(sprite), true);
  auto* gas = pedal->AddComponent<GasButton>();
  gas->imgSprite = plate;
  gas->spriteNormal = Ui(sprite);
  gas->spritePress = Ui(pressed);
  return gas;
}

Clock* BuildGauge(GameObject* canvas, const char* name, Vector2 pos, const char* dial, float maxValue) {
  GameObject* root = Element(canvas, name, BOTTOM_RIGHT, {0.5f, 0}, pos, {220, 220});
  Scale(root, 200.0f / 220.0f);
  Picture(Stretched(root, "Dial"), Ui(dial));
  // The needle is drawn pointing up in the dial's box; value 0 is 120 degrees to the left.
  GameObject* rest = Stretched(root, "NeedleRest");
  RectTransform::Of(rest)->pivot = CENTER;
  rest->transform().localRotation = 120.0f;
  GameObject* needle = Stretched(rest, "Needle");
  RectTransform::Of(needle)->pivot = CENTER;
  Picture(needle, Ui("GaugeNeedle"));
  auto* clock = root->AddComponent<Clock>();
  clock->clockWise = needle;
  clock->minAngle = 0.0f;
  clock->maxAngle = 240.0f;
  clock->maxValue = maxValue;
  return clock;
}

Button* BuildBooster(GameObject* canvas, const char* name, Vector2 pos, const char* icon, Text** stock) {
  GameObject* root = Element(canvas, name, BOTTOM_LEFT, {0, 0}, pos, {100, 100});
  Image* face = Picture(root, Ui(icon), true);
  auto* button = root->AddComponent<Button>();
  button->targetGraphic = face;
  button->pressedScale = 0.9f;
  GameObject* badge = Element(root, "Badge", TOP_RIGHT, CENTER, {-14, -12}, {40, 40});
  Picture(badge, Ui("ButtonRound_Grey"));
  *stock = Label(Element(badge, "Count", CENTER, CENTER, {0, 2}, {40, 36}), "0", 20, WHITE);
  return button;
}

void BuildBottom(GameObject* canvas, GameController* c) {
  BuildPedal(canvas, GasButton::BRAKE_NAME, BOTTOM_LEFT, {24, 24}, "PedalBrake", "PedalBrake_Pressed");
  c->btnGas = BuildPedal(canvas, GasButton::GAS_NAME, BOTTOM_RIGHT, {-24, 24}, "PedalGas", "PedalGas_Pressed");
  // The gas pedal's hint ring for the first race; the first press hides it.
  GameObject* ring = Element(canvas, "CircleTouchBtnGas", BOTTOM_RIGHT, CENTER, {-114, 139}, {280, 280});
  Label(Element(ring, "Ring", CENTER, CENTER, {0, 28}, {280, 280}), "\u25EF", 250, Color{1, 1, 1, 0.9f},
        TextAnchor::MIDDLE_CENTER, false, false);
  auto* pulse = ring->AddComponent<HudBlink>();
  pulse->period = 1.0f;
  pulse->minAlpha = 0.35f;
  pulse->pulseScale = 1.1f;
  c->circleTouchBtnGas = ring;
  ring->SetActive(false);

  // Engine speed in degrees per second of the back wheel's motor; the race sets the scale to
  // the car's motor.
  c->clockRpm = BuildGauge(canvas, "ClockRpm", {-24 - 180 - 112, 20}, "GaugeDialRpm", 1750.0f);
  c->clockBoost = BuildGauge(canvas, "ClockBoost", {-24 - 180 - 112 - 208, 20}, "GaugeDialSpeed", 1.0f);

  // Boosters in a row above the brake pedal.
  c->btnBoosterSpeed = BuildBooster(canvas, "BtnBoosterSpeed", {24, 268}, "IconBoosterSpeed", &c->textBoosterSpeed);
  c->btnBoosterJump = BuildBooster(canvas, "BtnBoosterJump", {24 + 118, 268}, "IconBoosterJump", &c->textBoosterJump);
  c->btnBoosterFuel = BuildBooster(canvas, "BtnBoosterFuel", {24 + 236, 268}, "IconBoosterFuel", &c->textBoosterFuel);
  // The speed booster's cool-down: its own picture darkened, clearing clockwise.
  GameObject* cool = Stretched(c->btnBoosterSpeed->gameObject(), "ImgLoadingBoosterSpeed");
  cool->transform().SetSiblingIndex(0);
  Image* overlay = Picture(cool, Ui("IconBoosterSpeed"));
  overlay->color = SHADE;
  overlay->type = Image::Type::FILLED;
  overlay->fillMethod = ImageFill::Method::RADIAL_360;
  overlay->fillOrigin = ImageFill::RADIAL_TOP;
  c->imgLoadingBoosterSpeed = overlay;
  cool->SetActive(false);
}

}  // namespace

void RaceHud::Build(GameObject* canvas, GameController* c) {
  BuildTopLeft(canvas, c);
  BuildDistanceBar(canvas, c);
  BuildCentre(canvas, c);
  BuildBottom(canvas, c);
  BuildPauseOverlay(canvas, c);
  // Pause comes last: drawn over the pause overlay and hit before it.
  BuildTopRight(canvas, c);
}
