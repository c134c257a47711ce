#include "vehicle/Character.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicle/Car.h"

namespace {

constexpr float FOOT_DEPTH = 0.12f;      // the boot reaches this far below the ankle, metres

// Size (metres) and pivot of a driver picture, from its SVG viewBox: the drawing's origin is
// the part's joint.
struct PictureFrame {
  Vector2 size;
  Vector2 pivot;
};

std::optional<PictureFrame> ParseFrame(const std::string& path) {
  std::optional<std::string> text = Resources::LoadText(path + ".svg");
  if (!text) return std::nullopt;
  const size_t at = text->find("viewBox=\"");
  if (at == std::string::npos) return std::nullopt;
  float minX = 0, minY = 0, w = 0, h = 0;
  if (std::sscanf(text->c_str() + at + 9, "%f %f %f %f", &minX, &minY, &w, &h) != 4 || w <= 0 || h <= 0)
    return std::nullopt;
  return PictureFrame{{w / Character::PIXELS_PER_METRE, h / Character::PIXELS_PER_METRE},
                      {-minX / w, (h + minY) / h}};
}

// Every car builds its driver twice (the default figure, then the chosen one), fourteen
// pictures each: the frames are read once per resource folder.
std::optional<PictureFrame> ReadFrame(const std::string& path) {
  static std::map<std::string, std::optional<PictureFrame>> known;
  const std::string key = Resources::Root() + '\n' + path;
  auto it = known.find(key);
  if (it == known.end()) it = known.emplace(key, ParseFrame(path)).first;
  return it->second;
}

Vector2 FromAngle(float degrees, float length) {
  const float r = degrees * Mathf::DEG2RAD;
  return {std::cos(r) * length, std::sin(r) * length};
}

// Rotation of a limb picture (hanging down from its joint) that points it along a direction.
float LimbRotation(float directionDegrees) { return directionDegrees + 90.0f; }

float DirectionOf(Vector2 v) { return std::atan2(v.y, v.x) * Mathf::RAD2DEG; }

GameObject* AddPartObject(GameObject* parent, const char* name, Vector2 position, float rotation) {
  GameObject* o = GameObject::Create(name, parent);
  o->layer = Car::LAYER_DRIVER;
  o->transform().localPosition = position;
  o->transform().localRotation = rotation;
  return o;
}

SpriteRenderer* AddPicture(GameObject* o, int order) {
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->sortingOrder = order;
  return sprite;
}

// A moving part of the figure: a picture, and a body, collider and hinge that sleep while the
// driver sits. The hinge (when it has a parent part) joins the part to it at the part's origin.
struct Limb {
  GameObject* object;
  SpriteRenderer* picture;
};

Limb AddLimb(GameObject* figure, const char* name, Vector2 position, float rotation, int order, float mass) {
  GameObject* o = AddPartObject(figure, name, position, rotation);
  SpriteRenderer* picture = AddPicture(o, order);
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::KINEMATIC);
  rb->SetSimulated(false);
  rb->SetMass(mass);
  return {o, picture};
}

void AddBox(GameObject* o, Vector2 size, Vector2 offset) {
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetEnabled(false);
}

void Hinge(GameObject* o, Rigidbody2D* to, JointAngleLimits2D limits, bool on) {
  auto* hinge = o->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(to);
  hinge->SetAnchor({0.0f, 0.0f});
  hinge->SetUseLimits(true);
  hinge->SetLimits(limits);
  hinge->SetEnabled(on);
}

}  // namespace

std::string Character::PartPath(int id, const std::string& part) {
  return "Sprites/Character/Characters/Character" + std::to_string(id) + "/" + part;
}

const std::vector<std::string>& Character::PartNames() {
  static const std::vector<std::string> names = {"Body",      "Butt",        "Head",     "Hat",          "LeftArm",
                                                 "LeftHand",  "RightArm",    "RightHand", "LeftFemoral", "LeftCalf",
                                                 "LeftFoot",  "RightFemoral", "RightCalf", "RightFoot"};
  return names;
}

Character* Character::CreateSeated(GameObject* carBody, const Pose& pose, int sortingOrder) {
  GameObject* figure = GameObject::Create("Driver", carBody);
  figure->layer = Car::LAYER_DRIVER;
  figure->transform().localPosition = pose.seat;
  auto* character = figure->AddComponent<Character>();
  character->mainBody = figure;

  // Arms by two-bone reach from the shoulder to the wheel, elbow below the line.
  const Vector2 shoulder = FromAngle(90.0f + pose.lean, TORSO_SHOULDER);
  const Vector2 neck = FromAngle(90.0f + pose.lean, TORSO_NECK);
  Vector2 reach = pose.handTarget - pose.seat - shoulder;
  const float distance = Mathf::Clamp(reach.Magnitude(), std::fabs(UPPER_ARM - LOWER_ARM) + 0.01f, UPPER_ARM + LOWER_ARM - 0.005f);
  const float toHand = DirectionOf(reach);
  const float cosShoulder = (UPPER_ARM * UPPER_ARM + distance * distance - LOWER_ARM * LOWER_ARM) / (2.0f * UPPER_ARM * distance);
  const float upperArmDirection = toHand - std::acos(Mathf::Clamp(cosShoulder, -1.0f, 1.0f)) * Mathf::RAD2DEG;
  const Vector2 elbow = shoulder + FromAngle(upperArmDirection, UPPER_ARM);
  const Vector2 hand = shoulder + FromAngle(toHand, distance);
  const float lowerArmDirection = DirectionOf(hand - elbow);
  // Legs stretched forward into the footwell; the shins fold up where the floor is near.
  const float thighDirection = 8.0f;
  const float kneeHeight = UPPER_LEG * std::sin(thighDirection * Mathf::DEG2RAD);
  const float room = pose.seat.y + kneeHeight - FOOT_DEPTH - pose.floorY;  // knee above the floor, less the boot
  const float shinDrop = Mathf::Clamp(room / LOWER_LEG, std::sin(15.0f * Mathf::DEG2RAD), std::sin(70.0f * Mathf::DEG2RAD));
  const float shinDirection = -std::asin(shinDrop) * Mathf::RAD2DEG;
  const Vector2 knee = FromAngle(thighDirection, UPPER_LEG);
  const Vector2 farSide{0.04f, 0.01f};

  // Draw order, back to front: far leg, far arm, torso (butt under it), head, hat, near leg,
  // near arm. Pictures on one order draw in the order they are made.
  const int o = sortingOrder;
  auto* c = character;
  const Limb lFemoral = AddLimb(figure, "LeftFemoral", farSide, LimbRotation(thighDirection), o, 0.12f);
  const Limb lCalf = AddLimb(figure, "LeftCalf", farSide + knee, LimbRotation(shinDirection), o, 0.1f);
  c->leftFoot = AddPicture(AddPartObject(lCalf.object, "LeftFoot", {0.0f, -ANKLE}, 0.0f), o);
  const Limb lArm = AddLimb(figure, "LeftArm", farSide + shoulder, LimbRotation(upperArmDirection), o + 1, 0.08f);
  const Limb lHand = AddLimb(figure, "LeftHand", farSide + elbow, LimbRotation(lowerArmDirection), o + 1, 0.08f);
  const Limb torso = AddLimb(figure, "Body", {0.0f, 0.0f}, pose.lean, o + 3, 0.5f);
  c->butt = AddPicture(AddPartObject(torso.object, "Butt", {0.0f, 0.0f}, 0.0f), o + 2);
  const Limb headLimb = AddLimb(figure, "Head", neck, 0.0f, o + 4, 0.3f);
  c->hat = AddPicture(AddPartObject(headLimb.object, "Hat", {0.0f, 0.0f}, 0.0f), o + 5);
  const Limb rFemoral = AddLimb(figure, "RightFemoral", {0.0f, 0.0f}, LimbRotation(thighDirection), o + 6, 0.12f);
  const Limb rCalf = AddLimb(figure, "RightCalf", knee, LimbRotation(shinDirection), o + 6, 0.1f);
  c->rightFoot = AddPicture(AddPartObject(rCalf.object, "RightFoot", {0.0f, -ANKLE}, 0.0f), o + 6);
  const Limb rArm = AddLimb(figure, "RightArm", shoulder, LimbRotation(upperArmDirection), o + 7, 0.08f);
  const Limb rHand = AddLimb(figure, "RightHand", elbow, LimbRotation(lowerArmDirection), o + 7, 0.08f);
  c->body = torso.picture;
  c->head = headLimb.picture;
  c->leftArm = lArm.picture;
  c->leftHand = lHand.picture;
  c->rightArm = rArm.picture;
  c->rightHand = rHand.picture;
  c->leftFemoral = lFemoral.picture;
  c->leftCalf = lCalf.picture;
  c->rightFemoral = rFemoral.picture;
  c->rightCalf = rCalf.picture;

  // Colliders for the loose figure: the torso and limbs as boxes along them, the head round.
  AddBox(torso.object, {0.3f, TORSO_NECK}, {0.0f, TORSO_NECK * 0.5f});
  auto* skull = headLimb.object->AddComponent<CircleCollider2D>();
  skull->SetRadius(0.19f);
  skull->SetOffset({0.02f, 0.22f});
  skull->SetEnabled(false);
  for (const Limb* l : {&lArm, &rArm}) AddBox(l->object, {0.1f, UPPER_ARM}, {0.0f, -UPPER_ARM * 0.5f});
  for (const Limb* l : {&lHand, &rHand}) AddBox(l->object, {0.1f, LOWER_ARM}, {0.0f, -LOWER_ARM * 0.5f});
  for (const Limb* l : {&lFemoral, &rFemoral}) AddBox(l->object, {0.13f, UPPER_LEG}, {0.0f, -UPPER_LEG * 0.5f});
  for (const Limb* l : {&lCalf, &rCalf}) AddBox(l->object, {0.11f, ANKLE + 0.06f}, {0.04f, -(ANKLE + 0.06f) * 0.5f});

  // Joints between the parts (limits about the seated angles), off until the ragdoll; the torso
  // is hinged to the car, which is what holds the loose figure in its seat until it is cut.
  auto bodyOf = [](const Limb& l) { return l.object->GetComponent<Rigidbody2D>(); };
  Hinge(headLimb.object, bodyOf(torso), {-40, 40}, false);
  for (const Limb* l : {&lArm, &rArm}) Hinge(l->object, bodyOf(torso), {-120, 90}, false);
  Hinge(lHand.object, bodyOf(lArm), {-10, 130}, false);
  Hinge(rHand.object, bodyOf(rArm), {-10, 130}, false);
  for (const Limb* l : {&lFemoral, &rFemoral}) Hinge(l->object, bodyOf(torso), {-70, 60}, false);
  Hinge(lCalf.object, bodyOf(lFemoral), {-100, 30}, false);
  Hinge(rCalf.object, bodyOf(rFemoral), {-100, 30}, false);
  Hinge(torso.object, carBody->GetComponent<Rigidbody2D>(), {-10, 10}, true);

  c->allBody = {torso.object, headLimb.object, lArm.object, lHand.object, rArm.object, rHand.object,
                lFemoral.object, lCalf.object, rFemoral.object, rCalf.object};
  c->allBodyNeedRemoveHingeJoint = {torso.object};
  c->listSpriteRenderer = c->Parts();
  c->InitCharacter(0);
  return character;
}

std::vector<SpriteRenderer*> Character::Parts() const {
  return {body,     butt,        head,     hat,       leftArm,  leftHand,     rightArm,
          rightHand, leftFemoral, leftCalf, leftFoot, rightFemoral, rightCalf, rightFoot};
}

void Character::InitCharacter(int id) {
  characterId = id;
  const std::vector<SpriteRenderer*> parts = Parts();
  const std::vector<std::string>& names = PartNames();
  for (size_t i = 0; i < parts.size(); ++i) {
    SpriteRenderer* part = parts[i];
    if (part == nullptr) continue;
    const std::string path = PartPath(id, names[i]);
    std::optional<PictureFrame> frame = ReadFrame(path);
    if (!frame) {
      part->sprite.clear();  // a missing picture leaves the part bare
      continue;
    }
    part->sprite = path;
    part->drawSize = frame->size;
    part->pivot = frame->pivot;
  }
}

void Character::Start() {
  if (!isBot) SetMainChar();
}

void Character::SetMainChar() {
  InitCharacter(GameData::DATA ? GameData::DATA->characterData.selectedCharacterId : 0);
}

void Character::SetBotChar(int id, int dSortingLayer) {
  isBot = true;
  for (SpriteRenderer* sprite : listSpriteRenderer) {
    if (sprite == nullptr) continue;
    sprite->color = BOT_COLOR;
    sprite->sortingOrder -= dSortingLayer;
  }
  InitCharacter(id);
}

void Character::SetInFront() {
  for (SpriteRenderer* sprite : listSpriteRenderer) {
    if (sprite == nullptr) continue;
    sprite->sortingLayer = Renderer::LAYER_FOREGROUND;
    sprite->sortingOrder += 1000;
  }
}

void Character::DeclareEvents(EventTable& events) {
  BaseBehaviour::DeclareEvents(events);
  events.On(&Character::OnEventChangeCharacter);
}

void Character::OnEventChangeCharacter(const ChangeCharacterEvent& e) {
  if (isBot || isDead) return;
  InitCharacter(e.characterId);
}

namespace {

bool OnDriverLayer(const Rigidbody2D* body) { return body != nullptr && body->gameObject()->layer == Car::LAYER_DRIVER; }

}  // namespace

void Character::Dead() {
  if (isDead) return;
  isDead = true;
  Rigidbody2D* carBody = gameObject()->transform().parent() ? gameObject()->transform().parent()->gameObject()->GetComponent<Rigidbody2D>() : nullptr;
  for (GameObject* o : allBody) {
    if (o == nullptr) continue;
    // Out from under the car body, which would carry it along: the car's root stays put.
    o->transform().SetParent(ragdollParent ? &ragdollParent->transform() : nullptr, true);
    for (HingeJoint2D* hinge : o->GetComponents<HingeJoint2D>()) {
      if (hinge->connectedBody() == nullptr)
        hinge->SetEnabled(false);
      else if (OnDriverLayer(hinge->connectedBody()))
        hinge->SetEnabled(true);
    }
    for (Collider2D* collider : o->GetComponents<Collider2D>()) {
      collider->SetEnabled(true);
      collider->SetIsTrigger(false);
    }
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
      rb->SetBodyType(RigidbodyType2D::DYNAMIC);
      rb->SetGravityScale(RAGDOLL_GRAVITY_SCALE);
      rb->SetSimulated(true);
      // It leaves the seat as fast as the seat was going.
      if (carBody != nullptr) {
        rb->SetVelocity(carBody->GetPointVelocity(o->transform().GetPosition()));
        rb->SetAngularVelocity(carBody->angularVelocity());
      }
    }
    if (isBreakOut) {
      std::vector<SpriteRenderer*> pictures;  // the part's and what rides on it (hat, foot, butt)
      o->GetComponentsInChildren(pictures, true);
      for (SpriteRenderer* sprite : pictures) sprite->sortingOrder += BREAK_OUT_ORDER;
    }
  }
  for (GameObject* o : allBodyNeedRemoveHingeJoint) {
    if (o == nullptr) continue;
    for (HingeJoint2D* hinge : o->GetComponents<HingeJoint2D>()) hinge->SetEnabled(OnDriverLayer(hinge->connectedBody()));
  }
  if (isBot) StartRoutine(ComeToRestLater());
}

namespace {

constexpr float REST_CHECK_SECONDS = 0.25f;
constexpr int REST_CHECKS = 2;  // slow at this many checks in a row
// No part faster than this counts as lying there; a figure on a slope twitches and creeps on
// at about half of it for as long as it is simulated.
constexpr float REST_SPEED = 1.0f;  // m/s

}  // namespace

bool Character::LiesStill() const {
  for (GameObject* o : allBody) {
    const Rigidbody2D* rb = o != nullptr ? o->GetComponent<Rigidbody2D>() : nullptr;
    if (rb == nullptr || !rb->simulated()) continue;
    if (rb->velocity().SqrMagnitude() > REST_SPEED * REST_SPEED) return false;
  }
  return true;
}

Routine Character::ComeToRestLater() {
  float waited = 0.0f;
  for (int still = 0; still < REST_CHECKS && waited < BOT_RAGDOLL_SECONDS; waited += REST_CHECK_SECONDS) {
    co_await WaitForSeconds(REST_CHECK_SECONDS);
    still = LiesStill() ? still + 1 : 0;
  }
  for (GameObject* o : allBody) {
    Rigidbody2D* rb = o != nullptr ? o->GetComponent<Rigidbody2D>() : nullptr;
    if (rb == nullptr) continue;
    rb->SetVelocity({});
    rb->SetAngularVelocity(0.0f);
    rb->SetSimulated(false);
  }
}
