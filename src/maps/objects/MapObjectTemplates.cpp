// The templates of everything a map places: pickups, gates, checkpoints, props and hazards.
// Sizes follow the pictures (100 picture pixels to the metre); the map text may resize the
// areas (lava, ice, water, supports) and turn and order the props.
#include "maps/objects/MapObjectTemplates.h"

#include "maps/objects/Chest.h"
#include "platform/anim/SkeletonAnimation.h"
#include "maps/objects/Coin.h"
#include "maps/objects/Fuel.h"
#include "maps/objects/Gate.h"
#include "maps/objects/Revive.h"
#include "maps/objects/SpriteColliderFit.h"
#include "maps/objects/Star.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipRecipes.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicle/Bridge.h"
#include "vehicle/Water.h"

// The position in this list is the slot number, so reordering or removing an entry shifts the type
// of those after it. GATE fills slots 0 and 1 because start and finish differ only in the setter
// called on them later.
const std::vector<std::string>& MapObjectTemplates::List() {
  static const std::vector<std::string> LIST = {GATE,  GATE,      COIN,    FUEL,  REVIVE, PLANK,
                                                CHANCHONG, BOX, STONE,   BRIDGE, LAVA,  ICE,
                                                WATER, TRUCAU,    TRUNK,   TRUNKLONG, THANCAU};
  return LIST;
}

namespace {

// Draw orders inside the Default layer: terrain draws at 0.
constexpr int ORDER_BEHIND_GROUND = -5;
// Higher orders draw in front. Builders add or subtract one for neighbours: bridge posts at 3
// cover the planks at 2, and water at 9 covers props but stays under pickups.
constexpr int ORDER_PROP = 2;
constexpr int ORDER_PICKUP = 10;

// Without a tag argument the object stays "Untagged", as the decorations and the bridge's own root
// do.
GameObject* Root(GameObject* parent, const char* name, const char* tag = "Untagged") {
  GameObject* o = GameObject::Create(name, parent);
  o->tag = tag;
  return o;
}

// The pivot is a fraction of the picture that lands on the object's origin: {0.5, 0} stands the
// picture on its point, {0.5, 1} hangs it below.
SpriteRenderer* Sprite(GameObject* o, const std::string& picture, Vector2 size, int order,
                       Vector2 pivot = {0.5f, 0.5f}) {
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = picture;
  s->drawSize = size;
  s->pivot = pivot;
  s->sortingOrder = order;
  return s;
}

// The offset moves the centre of the box, so a box that should rest on the origin needs an offset
// of half its height.
BoxCollider2D* Box(GameObject* o, Vector2 size, bool trigger, Vector2 offset = {0, 0}) {
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetIsTrigger(trigger);
  return box;
}

AudioSource* Sound(GameObject* o, const char* clip) {
  auto* audio = o->AddComponent<AudioSource>();
  audio->SetClip(ClipLibrary::Get(clip));
  return audio;
}

// A pickup: trigger on the root, the picture on a child so it can float away on its own.
SpriteRenderer* PickupIcon(GameObject* root, const std::string& picture, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* icon = GameObject::Create("Icon", root);
  return Sprite(icon, picture, size, ORDER_PICKUP, pivot);
}

// Fills the three parallel arrays in the order of Coin::VALUES, because SetValue uses one index
// for all of them.
GameObject* BuildCoin(GameObject* parent) {
  GameObject* o = Root(parent, "Coin", Coin::TAG);
  auto* coin = o->AddComponent<Coin>();
  auto* collider = o->AddComponent<CircleCollider2D>();
  collider->SetRadius(0.45f);
  collider->SetIsTrigger(true);
  coin->collider = collider;
  for (size_t i = 0; i < Coin::VALUES.size(); ++i) {
    const std::string stem = "Sprites/Items/Coin_" + std::to_string(Coin::VALUES[i]);
    coin->sprites[i] = stem;
    coin->spriteX2s[i] = stem + "_x2";
    // Only the 500 coin is drawn at 1.0 m; 5, 25 and 100 get 0.8 m. The trigger radius stays 0.45
    // m for all four.
    coin->sizes[i] = Coin::VALUES[i] >= 500 ? 1.0f : 0.8f;
  }
  // Starts with the picture of the 5 coin, which matches the default of Coin::value.
  coin->icon = PickupIcon(o, coin->sprites[0], {0.8f, 0.8f});
  coin->audioCollect = Sound(o, ClipRecipes::COIN);
  return o;
}

GameObject* BuildFuel(GameObject* parent) {
  GameObject* o = Root(parent, "Fuel", Fuel::TAG);
  auto* fuel = o->AddComponent<Fuel>();
  // The trigger has the same size as the icon, and it sits on the root so it stays put while the
  // icon moves.
  fuel->collider = Box(o, {0.9f, 1.05f}, true);
  fuel->icon = PickupIcon(o, "Sprites/Items/Fuel", {0.9f, 1.05f});
  fuel->audioCollect = Sound(o, ClipRecipes::FUEL);
  return o;
}

GameObject* BuildStar(GameObject* parent) {
  GameObject* o = Root(parent, "Star", Star::TAG);
  auto* star = o->AddComponent<Star>();
  auto* collider = o->AddComponent<CircleCollider2D>();
  collider->SetRadius(0.5f);
  collider->SetIsTrigger(true);
  star->collider = collider;
  star->icon = PickupIcon(o, "Sprites/Items/Star", {0.9f, 0.9f});
  star->audioCollect = Sound(o, ClipRecipes::STAR);
  GameObject* fx = GameObject::Create("Sparkle", o);
  auto* sparkle = fx->AddComponent<ParticleSystem>();
  // The preset comes first, since applying it later could overwrite the values set below.
  sparkle->ApplyPreset(ParticlePreset::SPARKS);
  sparkle->emissionRate = 6.0f;
  sparkle->emitterRadius = 0.6f;
  sparkle->startSpeed = 0.4f;
  sparkle->gravity = {0, 0};
  sparkle->lifetime = 0.8f;
  sparkle->startSize = 0.16f;
  sparkle->endSize = 0.02f;
  sparkle->startColor = Color::FromRgb(0xFFF3A0);
  // The end colour has zero alpha, so a spark fades out as it shrinks from 0.16 to 0.02.
  sparkle->endColor = Color::FromRgb(0xFFD23F, 0.0f);
  sparkle->sortingOrder = ORDER_PICKUP + 1;
  star->fxStar = fx;
  return o;
}

GameObject* BuildChest(GameObject* parent) {
  GameObject* o = Root(parent, "Chest", Chest::TAG);
  auto* chest = o->AddComponent<Chest>();
  // A height of 1.2 with the centre raised by 0.6 spans 0 to 1.2 m, so the box stands on the
  // chest's point.
  chest->collider = Box(o, {1.3f, 1.2f}, true, {0.0f, 0.6f});
  // The skeleton's root is the bottom of the box; its art is 180 units for the 1.4 m chest.
  GameObject* look = GameObject::Create("Look", o);
  // The look is a separate child, so the root's layer is copied to it by hand.
  look->layer = o->layer;
  chest->look = look->AddComponent<SkeletonAnimation>();
  // About 0.0078 m per skeleton unit. A skeleton drawn at another size needs a new divisor here,
  // or the look no longer matches the 1.3 m trigger.
  chest->look->unitScale = 1.4f / 180.0f;
  chest->look->sortingOrder = ORDER_PICKUP;
  chest->look->SetSkeleton(Chest::SKELETON);
  chest->audioCollect = Sound(o, ClipRecipes::BOX_OPEN);
  return o;
}

// Stands on its point, posts a little in the ground for slopes. The finish trigger reaches high so
// a car jumping over still finishes.
GameObject* BuildGate(GameObject* parent) {
  GameObject* o = Root(parent, "Gate", Gate::TAG);
  auto* gate = o->AddComponent<Gate>();
  // The trigger spans from 5 m below the point (25 - 30) to 55 m above it.
  gate->collider = Box(o, {1.0f, 60.0f}, true, {0.0f, 25.0f});
  gate->startGate = GameObject::Create("StartLook", o);
  // A pivot of 0.08 on a 5.2 m picture sinks the posts about 0.42 m. Order -4 hides that part
  // behind the terrain yet keeps the gate in front of the supports at -5.
  Sprite(gate->startGate, "Sprites/Items/GateStart", {4.2f, 5.2f}, ORDER_BEHIND_GROUND + 1, {0.5f, 0.08f});
  gate->endGate = GameObject::Create("FinishLook", o);
  Sprite(gate->endGate, "Sprites/Items/GateFinish", {4.2f, 5.2f}, ORDER_BEHIND_GROUND + 1, {0.5f, 0.08f});
  // A child of the finish look, so it is shown and hidden with it; Gate::SetEndGate sets its
  // height.
  gate->endGateChild = GameObject::Create("FinishMarker", gate->endGate);
  // The template shows the start look until SetStartGate or SetEndGate picks a role. The trigger
  // is not switched here; those two setters do that.
  gate->endGate->SetActive(false);
  return o;
}

GameObject* BuildRevive(GameObject* parent) {
  GameObject* o = Root(parent, "Revive", Revive::TAG);
  auto* revive = o->AddComponent<Revive>();
  // Spans from 5 m below the point to 35 m above it, so a car in the air still passes through it.
  Box(o, {1.0f, 40.0f}, true, {0.0f, 15.0f});
  // The pivot lies 0.18 of the width from the left, about 0.25 m in, so the picture extends mostly
  // to the right of the point.
  revive->spriteRenderer = Sprite(o, "Sprites/Items/Revive", {1.4f, 2.6f}, ORDER_PICKUP, {0.18f, 0.0f});
  return o;
}

// Solid props are ground for the car ("Land").
GameObject* SolidProp(GameObject* parent, const char* name, const char* picture, Vector2 size, Vector2 collider,
                      int order = ORDER_PROP) {
  // No Rigidbody2D is added, unlike the crate and the bridge planks, which are meant to move.
  GameObject* o = Root(parent, name, "Land");
  Sprite(o, picture, size, order);
  Box(o, collider, false);
  return o;
}

// The collider is slightly smaller than the picture, here by 0.04 m in length and 0.08 m in
// height; both trunks are trimmed in a similar way.
GameObject* BuildPlank(GameObject* parent) {
  return SolidProp(parent, "Plank", "Sprites/Objects/Plank", {3.0f, 0.38f}, {2.96f, 0.3f});
}
GameObject* BuildTrunk(GameObject* parent) {
  return SolidProp(parent, "Trunk", "Sprites/Objects/Trunk", {2.0f, 0.56f}, {1.96f, 0.5f});
}
GameObject* BuildTrunkLong(GameObject* parent) {
  return SolidProp(parent, "TrunkLong", "Sprites/Objects/TrunkLong", {4.0f, 0.56f}, {3.96f, 0.5f});
}
GameObject* BuildThanCau(GameObject* parent) {
  // A truss deck: drive on its top chord.
  GameObject* o = SolidProp(parent, "ThanCau", "Sprites/Objects/ThanCau", {4.0f, 0.8f}, {4.0f, 0.3f});
  // A 0.3 m box centred at 0.25 covers 0.1 to 0.4 m, and 0.4 is the top edge of the 0.8 m picture.
  // The truss below the deck therefore has no collider.
  o->GetComponent<BoxCollider2D>()->SetOffset({0.0f, 0.25f});
  return o;
}

// A boulder standing on its point.
GameObject* BuildStone(GameObject* parent) {
  GameObject* o = Root(parent, "Stone", "Land");
  Sprite(o, "Sprites/Objects/Stone", {1.6f, 1.2f}, ORDER_PROP, {0.5f, 0.0f});
  auto* collider = o->AddComponent<PolygonCollider2D>();
  // The outline runs counter-clockwise in metres from the foot of the stone. It must stay within
  // the 1.6 by 1.2 picture, so resizing one means redoing the other.
  collider->SetPoints({{-0.74f, 0.04f}, {0.74f, 0.04f}, {0.72f, 0.5f}, {0.5f, 0.95f}, {0.1f, 1.16f},
                       {-0.35f, 1.1f}, {-0.65f, 0.75f}});
  return o;
}

// A crate the car can push about.
GameObject* BuildBox(GameObject* parent) {
  GameObject* o = Root(parent, "Box", "Land");
  Sprite(o, "Sprites/Objects/Box", {1.0f, 1.0f}, ORDER_PROP);
  Box(o, {0.98f, 0.98f}, false);
  // The body is what lets the crate move; its mass of 8 compares with 3 for a bridge plank.
  auto* body = o->AddComponent<Rigidbody2D>();
  body->SetMass(8.0f);
  return o;
}

// Supports drawn behind the ground; the map text gives their size.
GameObject* Decoration(GameObject* parent, const char* name, const char* picture, Vector2 size,
                       Vector2 pivot = {0.5f, 0.5f}) {
  // No collider and no tag: cars pass in front of it without contact.
  GameObject* o = Root(parent, name);
  Sprite(o, picture, size, ORDER_BEHIND_GROUND, pivot);
  return o;
}
GameObject* BuildChanChong(GameObject* parent) {
  return Decoration(parent, "ChanChong", "Sprites/Objects/ChanChong", {2.0f, 2.0f});
}
GameObject* BuildTruCau(GameObject* parent) {
  // A pier hanging down from its point under a deck.
  return Decoration(parent, "TruCau", "Sprites/Objects/TruCau", {1.0f, 4.0f}, {0.5f, 1.0f});
}

GameObject* BuildLava(GameObject* parent) {
  GameObject* o = Root(parent, "Lava", "Lava");
  Sprite(o, "Sprites/Objects/Lava", {4.0f, 2.0f}, ORDER_PROP);
  // A trigger, so lava is detected by its tag and does not hold the car up.
  Box(o, {4.0f, 2.0f}, true);
  o->AddComponent<SpriteColliderFit>()->shrinkHeight = 0.3f;
  return o;
}

GameObject* BuildIce(GameObject* parent) {
  GameObject* o = Root(parent, "Ice", "Ice");
  Sprite(o, "Sprites/Objects/Ice", {4.0f, 1.0f}, ORDER_PROP);
  // Solid, unlike lava and water: the car drives on top, and the "Ice" tag sets it apart from
  // "Land".
  Box(o, {4.0f, 1.0f}, false);
  o->AddComponent<SpriteColliderFit>();
  return o;
}

GameObject* BuildWater(GameObject* parent) {
  GameObject* o = Root(parent, "Water", "Water");
  auto* water = o->AddComponent<Water>();
  // Water needs both the renderer and the trigger handed over here, so a new part of the look must
  // be wired to the component as well.
  water->spriteRenderer = Sprite(o, "Sprites/Objects/Water", {4.0f, 2.0f}, ORDER_PICKUP - 1);
  // Slightly see-through, because at this order it is drawn over the props standing in it.
  water->spriteRenderer->color = Color(1, 1, 1, 0.85f);
  // The trigger is lower than the picture by SURFACE_DROP. With no offset it is centred, so half
  // of that drop is at the top and half at the bottom.
  water->triggerCollider = Box(o, {4.0f, 2.0f - Water::SURFACE_DROP}, true);
  return o;
}

// One plank of a hanging bridge. Not named "Plank": the map text must not see it as a prop.
GameObject* BuildBridgeRope(GameObject* parent) {
  GameObject* o = Root(parent, "Rope", "Land");
  Sprite(o, "Sprites/Objects/BridgePlank", {1.0f, 0.28f}, ORDER_PROP);
  Box(o, {1.0f, 0.24f}, false);
  // Each plank has a body of its own, so the planks can move separately.
  o->AddComponent<Rigidbody2D>()->SetMass(3.0f);
  return o;
}

// A hanging bridge with a post at each end; the map text spans it (Bridge::Init).
GameObject* BuildBridge(GameObject* parent) {
  GameObject* o = Root(parent, "Bridge");
  auto* bridge = o->AddComponent<Bridge>();
  // Only the path is stored; it must match the BRIDGE_ROPE registration at the end of the file.
  bridge->ropeTemplate = MapObjectTemplates::BRIDGE_ROPE;
  bridge->ropeParent = GameObject::Create("Ropes", o);
  bridge->from = GameObject::Create("From", o);
  bridge->to = GameObject::Create("To", o);
  // A 6 m span to begin with.
  bridge->to->transform().localPosition = {6.0f, 0.0f, 0.0f};
  for (GameObject* end : {bridge->from, bridge->to}) {
    GameObject* post = GameObject::Create("Post", end);
    post->transform().localPosition = {0.0f, -0.4f, 0.0f};
    // The pivot is 0.4 m up the 1.6 m post and sits 0.4 m below the bridge end, so the post
    // reaches from 0.8 m under the end to 0.8 m over it.
    Sprite(post, "Sprites/Objects/BridgePost", {0.4f, 1.6f}, ORDER_PROP + 1, {0.5f, 0.25f});
  }
  return o;
}

}  // namespace

// Each path is tied to its builder here. An entry in List() needs a registration too, while GATE
// needs just one for its two slots.
REGISTER_TEMPLATE(MapObjectTemplates::GATE, BuildGate);
REGISTER_TEMPLATE(MapObjectTemplates::COIN, BuildCoin);
REGISTER_TEMPLATE(MapObjectTemplates::FUEL, BuildFuel);
REGISTER_TEMPLATE(MapObjectTemplates::REVIVE, BuildRevive);
REGISTER_TEMPLATE(MapObjectTemplates::PLANK, BuildPlank);
REGISTER_TEMPLATE(MapObjectTemplates::CHANCHONG, BuildChanChong);
REGISTER_TEMPLATE(MapObjectTemplates::BOX, BuildBox);
REGISTER_TEMPLATE(MapObjectTemplates::STONE, BuildStone);
REGISTER_TEMPLATE(MapObjectTemplates::BRIDGE, BuildBridge);
REGISTER_TEMPLATE(MapObjectTemplates::LAVA, BuildLava);
REGISTER_TEMPLATE(MapObjectTemplates::ICE, BuildIce);
REGISTER_TEMPLATE(MapObjectTemplates::WATER, BuildWater);
REGISTER_TEMPLATE(MapObjectTemplates::TRUCAU, BuildTruCau);
REGISTER_TEMPLATE(MapObjectTemplates::TRUNK, BuildTrunk);
REGISTER_TEMPLATE(MapObjectTemplates::TRUNKLONG, BuildTrunkLong);
REGISTER_TEMPLATE(MapObjectTemplates::THANCAU, BuildThanCau);
// Star, chest and bridge plank are registered but left out of List(), so they take up no map-text
// slot.
REGISTER_TEMPLATE(MapObjectTemplates::STAR, BuildStar);
REGISTER_TEMPLATE(MapObjectTemplates::CHEST, BuildChest);
REGISTER_TEMPLATE(MapObjectTemplates::BRIDGE_ROPE, BuildBridgeRope);
