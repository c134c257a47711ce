#include "vehicle/Character.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicle/Car.h"

namespace {

constexpr float BOT_GREY = 0.7f;
constexpr float FAR_SIDE_SHADE = 0.78f;  // the far arm and leg are drawn a little darker
constexpr float FOOT_DEPTH = 0.12f;      // the boot reaches this far below the ankle, metres

// Size (metres) and pivot of a driver picture, from its SVG viewBox: the drawing's origin is
// the part's joint.
struct PictureFrame {
  Vector2 size;
  Vector2 pivot;
};

std::optional<PictureFrame> ReadFrame(const std::string& path) {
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

Vector2 FromAngle(float degrees, float length) {
  const float r = degrees * Mathf::DEG2RAD;
  return {std::cos(r) * length, std::sin(r) * length};
}

// Rotation of a limb picture (hanging down from its joint) that points it along a direction.
float LimbRotation(float directionDegrees) { return directionDegrees + 90.0f; }

float DirectionOf(Vector2 v) { return std::atan2(v.y, v.x) * Mathf::RAD2DEG; }

SpriteRenderer* AddPart(GameObject* figure, const char* name, Vector2 position, float rotation, int order, float shade) {
  GameObject* o = GameObject::Create(name, figure);
  o->layer = figure->layer;
  o->transform().localPosition = position;
  o->transform().localRotation = rotation;
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->sortingOrder = order;
  sprite->color = {shade, shade, shade, 1.0f};
  return sprite;
}

}  // namespace

std::string Character::PartPath(int id, const std::string& part) {
  return "Sprites/Character/Char_" + std::to_string(id) + "_" + part;
}

Character* Character::CreateSeated(GameObject* carBody, const Pose& pose, int sortingOrder) {
  GameObject* figure = GameObject::Create("Driver", carBody);
  figure->layer = carBody->layer;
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

  const int o = sortingOrder;
  character->leftFemoral = AddPart(figure, "LegFar", farSide, LimbRotation(thighDirection), o, FAR_SIDE_SHADE);
  character->leftCalf = AddPart(figure, "ShinFar", farSide + knee, LimbRotation(shinDirection), o, FAR_SIDE_SHADE);
  character->leftArm = AddPart(figure, "ArmFar", farSide + shoulder, LimbRotation(upperArmDirection), o + 1, FAR_SIDE_SHADE);
  character->leftHand = AddPart(figure, "ForearmFar", farSide + elbow, LimbRotation(lowerArmDirection), o + 1, FAR_SIDE_SHADE);
  character->body = AddPart(figure, "Torso", {0.0f, 0.0f}, pose.lean, o + 2, 1.0f);
  character->head = AddPart(figure, "Head", neck, 0.0f, o + 3, 1.0f);
  character->rightFemoral = AddPart(figure, "Leg", {0.0f, 0.0f}, LimbRotation(thighDirection), o + 4, 1.0f);
  character->rightCalf = AddPart(figure, "Shin", knee, LimbRotation(shinDirection), o + 4, 1.0f);
  character->rightArm = AddPart(figure, "Arm", shoulder, LimbRotation(upperArmDirection), o + 5, 1.0f);
  character->rightHand = AddPart(figure, "Forearm", elbow, LimbRotation(lowerArmDirection), o + 6, 1.0f);
  for (const Part& part : character->Parts()) character->listSpriteRenderer.push_back(part.renderer);
  character->InitCharacter(0);
  return character;
}

std::vector<Character::Part> Character::Parts() const {
  // Parents come before their children (see SpawnRagdoll's joints).
  return {{body, "Torso", TORSO_NECK},          {head, "Head", 0.0f},
          {leftArm, "UpperArm", UPPER_ARM},     {leftHand, "LowerArm", LOWER_ARM},
          {rightArm, "UpperArm", UPPER_ARM},    {rightHand, "LowerArm", LOWER_ARM},
          {leftFemoral, "UpperLeg", UPPER_LEG}, {leftCalf, "LowerLeg", LOWER_LEG},
          {rightFemoral, "UpperLeg", UPPER_LEG}, {rightCalf, "LowerLeg", LOWER_LEG}};
}

void Character::InitCharacter(int id) {
  characterId = id;
  dressed = true;
  for (const Part& part : Parts()) {
    if (part.renderer == nullptr) continue;
    const std::string path = PartPath(id, part.picture);
    std::optional<PictureFrame> frame = ReadFrame(path);
    if (!frame) {
      part.renderer->sprite.clear();  // a missing picture leaves the part bare
      continue;
    }
    part.renderer->sprite = path;
    part.renderer->drawSize = frame->size;
    part.renderer->pivot = frame->pivot;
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
    sprite->color = {sprite->color.r * BOT_GREY, sprite->color.g * BOT_GREY, sprite->color.b * BOT_GREY, 1.0f};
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

GameObject* Character::SpawnRagdollPart(const Part& part, GameObject* parent) {
  const Transform& seated = part.renderer->gameObject()->transform();
  GameObject* o = GameObject::Create("Ragdoll" + part.renderer->gameObject()->name, parent);
  o->layer = Car::LAYER_DRIVER;
  o->transform().SetPosition(seated.GetPosition());
  o->transform().SetRotation(seated.GetRotation());

  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->sprite = part.renderer->sprite;
  sprite->drawSize = part.renderer->drawSize;
  sprite->pivot = part.renderer->pivot;
  sprite->color = part.renderer->color;
  sprite->sortingLayer = part.renderer->sortingLayer;
  sprite->sortingOrder = part.renderer->sortingOrder + (isBreakOut ? 100 : 0);

  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0.5f);
  if (part.length == 0.0f) {  // the head
    rb->SetMass(0.3f);
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.19f);
    circle->SetOffset({0.02f, 0.22f});
  } else if (part.renderer == body) {
    rb->SetMass(0.5f);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({0.3f, part.length});
    box->SetOffset({0.0f, part.length * 0.5f});
  } else {
    rb->SetMass(0.12f);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({0.1f, part.length});
    box->SetOffset({0.0f, -part.length * 0.5f});
  }
  return o;
}

void Character::Dead() {
  if (isDead) return;
  isDead = true;
  GameObject* parent = ragdollParent;
  Rigidbody2D* carBody = gameObject()->GetComponentInParent<Rigidbody2D>();

  const std::vector<Part> parts = Parts();
  // Which part each one hangs from, by index into parts: the head, arms and thighs from the
  // torso, forearms and shins from their upper limb.
  static constexpr int PARENT[] = {-1, 0, 0, 2, 0, 4, 0, 6, 0, 8};
  static constexpr JointAngleLimits2D LIMITS[] = {{0, 0},      {-40, 40},  {-150, 60}, {-10, 130}, {-150, 60},
                                                  {-10, 130},  {-70, 50},  {-120, 10}, {-70, 50},  {-120, 10}};
  std::vector<Rigidbody2D*> bodies(parts.size(), nullptr);
  allBody.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].renderer == nullptr || parts[i].renderer->sprite.empty()) continue;
    GameObject* o = SpawnRagdollPart(parts[i], parent);
    allBody.push_back(o);
    bodies[i] = o->GetComponent<Rigidbody2D>();
    if (carBody != nullptr) {
      bodies[i]->SetVelocity(carBody->GetPointVelocity(o->transform().GetPosition()));
      bodies[i]->SetAngularVelocity(carBody->angularVelocity());
    }
    const int p = PARENT[i];
    if (p < 0 || bodies[static_cast<size_t>(p)] == nullptr) continue;
    auto* hinge = o->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(bodies[static_cast<size_t>(p)]);
    hinge->SetAnchor({0.0f, 0.0f});
    hinge->SetUseLimits(true);
    hinge->SetLimits(LIMITS[i]);
  }
  if (mainBody != nullptr) mainBody->SetActive(false);
}
