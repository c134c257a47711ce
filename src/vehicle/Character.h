#pragma once
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/Events.h"
#include "platform/Math.h"

class GameObject;
class SpriteRenderer;

// The driver seated in a car, drawn from the driver's pictures ("Sprites/Character/Char_<id>_
// <part>"): torso, head, and an upper and lower arm and leg on each side. The figure carries no
// physics while seated; when the driver is killed it is replaced by a loose ragdoll of the same
// pictures on hinged bodies that falls out of the car.
class Character : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "Character";
  static constexpr float PIXELS_PER_METRE = 100.0f;  // scale the driver pictures are drawn at

  // Joints of the figure in metres (hip at the seat; limbs hang from their joint).
  static constexpr float TORSO_NECK = 0.46f;      // hip to neck along the torso
  static constexpr float TORSO_SHOULDER = 0.38f;  // hip to shoulder along the torso
  static constexpr float UPPER_ARM = 0.22f;       // shoulder to elbow
  static constexpr float LOWER_ARM = 0.25f;       // elbow to the middle of the hand
  static constexpr float UPPER_LEG = 0.32f;       // hip to knee
  static constexpr float LOWER_LEG = 0.27f;       // knee to ankle

  // How the driver sits, in the car body's local metres and degrees.
  struct Pose {
    Vector2 seat{0.0f, 0.0f};        // the hip
    float lean = 8.0f;               // torso leaning back, degrees
    Vector2 handTarget{0.4f, 0.25f}; // where the hands hold the wheel
    float floorY = -1.0f;            // the car's floor: the feet stay above it
  };

  std::vector<SpriteRenderer*> listSpriteRenderer;  // every picture of the seated figure
  GameObject* mainBody = nullptr;                   // the seated figure's root (hidden on death)
  std::vector<GameObject*> allBody;                 // the ragdoll's parts, made by Dead()
  std::vector<GameObject*> allBodyNeedRemoveHingeJoint;
  bool isBreakOut = true;  // the ragdoll draws 100 above the car
  SpriteRenderer* body = nullptr;
  SpriteRenderer* butt = nullptr;
  SpriteRenderer* head = nullptr;
  SpriteRenderer* hat = nullptr;
  SpriteRenderer* leftArm = nullptr;  // the far side
  SpriteRenderer* leftHand = nullptr;
  SpriteRenderer* rightArm = nullptr;  // the near side
  SpriteRenderer* rightHand = nullptr;
  SpriteRenderer* leftFemoral = nullptr;
  SpriteRenderer* leftCalf = nullptr;
  SpriteRenderer* leftFoot = nullptr;
  SpriteRenderer* rightFemoral = nullptr;
  SpriteRenderer* rightCalf = nullptr;
  SpriteRenderer* rightFoot = nullptr;
  bool isBot = false;
  bool isDead = false;
  int characterId = 0;
  GameObject* ragdollParent = nullptr;  // where the ragdoll goes (the car's root); null: the scene

  // Builds a seated driver under the car body; its pictures draw from sortingOrder up to
  // sortingOrder + 6.
  static Character* CreateSeated(GameObject* carBody, const Pose& pose, int sortingOrder);
  // Resource path of one picture of a driver ("Torso", "Head", "UpperArm", ...).
  static std::string PartPath(int characterId, const std::string& part);

  void InitCharacter(int id);
  void SetMainChar();
  void SetBotChar(int id, int dSortingLayer);
  void SetInFront();
  void Dead();
  void UpdateBotChar() {}
  void OnEventChangeCharacter(const ChangeCharacterEvent& e);

 protected:
  void DeclareEvents(EventTable& events) override;
  void Start() override;

 private:
  struct Part {
    SpriteRenderer* renderer;
    const char* picture;  // part name of the picture
    float length;         // joint to far end, metres (0: the head)
  };
  std::vector<Part> Parts() const;
  GameObject* SpawnRagdollPart(const Part& part, GameObject* parent);
  bool dressed = false;
};
