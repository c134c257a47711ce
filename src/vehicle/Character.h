#pragma once
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/Events.h"
#include "platform/Math.h"

class GameObject;
class SpriteRenderer;

// The driver seated in a car: fourteen pictures of a driver ("Sprites/Character/Characters/
// Character<id>/<Part>") on a jointed figure. Every moving part of the figure carries its own
// body, collider and hinge joint from the start, asleep while the driver sits (bodies not
// simulated, colliders and joints between parts off); the driver's body is hinged to the car.
// When the driver is killed those same joints and bodies switch over: the parts go loose and
// dynamic, their joints to each other come on and the one to the car goes off, so the figure
// falls out of the car and tumbles on the ground (the driver's layer never touches cars).
class Character : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "Character";
  static constexpr float PIXELS_PER_METRE = 100.0f;  // scale the driver pictures are drawn at
  static constexpr Color BOT_COLOR{0.7f, 0.7f, 0.7f, 1.0f};
  static constexpr float RAGDOLL_GRAVITY_SCALE = 0.5f;
  static constexpr int BREAK_OUT_ORDER = 100;  // the loose figure draws this far above the car
  // A bot's loose figure is simulated until it lies about still (or this long at most), then
  // stays where it lies: a figure twitching on the ground for the rest of the race costs as much
  // as a car.
  static constexpr float BOT_RAGDOLL_SECONDS = 8.0f;

  // Joints of the figure in metres (hip at the seat; limbs hang from their joint).
  static constexpr float TORSO_NECK = 0.46f;      // hip to neck along the torso
  static constexpr float TORSO_SHOULDER = 0.38f;  // hip to shoulder along the torso
  static constexpr float UPPER_ARM = 0.22f;       // shoulder to elbow
  static constexpr float LOWER_ARM = 0.25f;       // elbow to the middle of the hand
  static constexpr float UPPER_LEG = 0.32f;       // hip to knee
  static constexpr float LOWER_LEG = 0.27f;       // knee to ankle (the collider)
  static constexpr float ANKLE = 0.31f;           // knee to the foot picture's origin

  // How the driver sits, in the car body's local metres and degrees.
  struct Pose {
    Vector2 seat{0.0f, 0.0f};         // the hip
    float lean = 8.0f;                // torso leaning back, degrees
    Vector2 handTarget{0.4f, 0.25f};  // where the hands hold the wheel
    float floorY = -1.0f;             // the car's floor: the feet stay above it
  };

  std::vector<SpriteRenderer*> listSpriteRenderer;  // the fourteen pictures, in the parts' order
  GameObject* mainBody = nullptr;                   // the figure's root under the car body
  std::vector<GameObject*> allBody;                 // the parts with a body of their own
  std::vector<GameObject*> allBodyNeedRemoveHingeJoint;  // the parts hinged to the car
  bool isBreakOut = true;
  SpriteRenderer* body = nullptr;
  SpriteRenderer* butt = nullptr;
  SpriteRenderer* head = nullptr;
  SpriteRenderer* hat = nullptr;
  SpriteRenderer* leftArm = nullptr;  // left: the far side
  SpriteRenderer* leftHand = nullptr;
  SpriteRenderer* rightArm = nullptr;  // right: the near side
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
  GameObject* ragdollParent = nullptr;  // where the loose parts go (the car's root, which stays put)

  // Builds a seated driver under the car body (whose Rigidbody2D it is hinged to); its pictures
  // draw from sortingOrder up to sortingOrder + 7.
  static Character* CreateSeated(GameObject* carBody, const Pose& pose, int sortingOrder);
  // Resource path of one picture of a driver ("Body", "Head", "LeftArm", ...).
  static std::string PartPath(int characterId, const std::string& part);
  // The fourteen picture names in the order of listSpriteRenderer.
  static const std::vector<std::string>& PartNames();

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
  std::vector<SpriteRenderer*> Parts() const;
  bool LiesStill() const;
  Routine ComeToRestLater();
};
