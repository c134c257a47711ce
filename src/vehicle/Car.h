#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class Tire;
class Character;
class CharacterInCar;
class GasButton;
class Rigidbody2D;
class Collider2D;
class SpriteRenderer;
class ParticleSystem;
class IndividualSound;
class CarUpgradeLoader;
class PlayingData;
class PlayingDataInstant;
class PlayingDataAction;
class GameObject;

// Turns the two pedals into motion of a physics car: a body with wheels on motorised wheel
// joints. Burns fuel per physics step, caps its speed, counts flips and air time, applies the
// boosters. Bots use the same class, moved by a recorded run instead of the pedals.
class Car : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "Car";
  static inline Car* INSTANCE = nullptr;  // the player's car of the current race
  // Physics layers: every part of every car is on LAYER_CAR, so cars pass through each other;
  // the driver's loose figure is on LAYER_DRIVER and passes through cars and itself.
  static constexpr int LAYER_DRIVER = 8;
  static constexpr int LAYER_CAR = 9;

  // Template values.
  bool isMobile = false;
  int carId = 0;
  GameObject* centerOfMass = nullptr;
  Rigidbody2D* carRigidBody = nullptr;
  Collider2D* carCollider = nullptr;
  std::vector<Tire*> listTire;
  std::vector<Character*> listCharacter;
  std::vector<GameObject*> listBodyMain;
  std::vector<SpriteRenderer*> listSpriteRenderer;
  float maxFuel = 100.0f;
  static constexpr float FUEL_PER_STEP = 0.1f;
  float dFuel = FUEL_PER_STEP;    // fuel burnt per physics step while racing (0 while tuning)
  float maxSpeed = 34.0f;         // m/s
  float rotateForceUp = 10.0f;    // N·m, gas pedal torque while the front wheel is in the air
  float rotateForceDown = 10.0f;  // N·m, brake pedal torque while the back wheel is in the air
  float motorPower = 1400.0f;     // target wheel-motor speed, degrees per second
  float decelerationSpeed = 0.3f;
  float waterFriction = 20.0f;
  bool isMoonLander = false;
  float downJetForce = 1000.0f;
  ParticleSystem* fxBoosterSpeed = nullptr;
  ParticleSystem* fxBoosterJump = nullptr;
  ParticleSystem* fxDownJetFront = nullptr;
  ParticleSystem* fxDownJetBack = nullptr;
  ParticleSystem* fxFire = nullptr;
  ParticleSystem* fxWater = nullptr;
  std::vector<ParticleSystem*> listFxRenderer;
  bool stopAudioFx = false;
  // Through IndividualSound, so the effects switch silences them.
  IndividualSound* audioGas = nullptr;
  IndividualSound* audioCrash = nullptr;
  IndividualSound* audioPlayerDie = nullptr;
  IndividualSound* audioBooster = nullptr;
  CarUpgradeLoader* upgradeLoader = nullptr;
  CharacterInCar* characterInCar = nullptr;
  bool isReplayCar = false;
  bool slowInWater = true;

  // Run values.
  Vector3 carStartPos;
  float currentSpeed = 0.0f;  // m/s, negative while braking
  float currentMaxSpeed = 0.0f;
  float currentRatioMaxSpeed = 1.0f;
  float currentSpeedHorizontal = 0.0f;
  float currentMotoPower = 0.0f;
  float currentFuel = 0.0f;
  float horizontalTemp = 0.0f;  // pedal: gas 0..1, brake negative, 0 without a pedal
  bool carInWater = false;
  Vector2 carSize;
  Tire* backTire = nullptr;
  Tire* frontTire = nullptr;
  float timeFly = 0.0f;
  float totalTimeFly = 0.0f;
  float lastTimeFlyShowBonus = 0.0f;
  bool inFlipTop = true;
  bool inFlipBottom = false;
  bool flipToPay = false;  // turned upside down; counts once the car comes out of it alive
  int numFlip = 0;
  int numInAir = 0;
  bool isAddBoosterSpeed = false;
  bool isAddBoosterJump = false;
  float boosterSpeedForce = 0.0f;
  float boosterSpeedTime = 0.0f;
  Vector3 boosterJumpForce;
  float boosterJumpTime = 0.0f;
  float multiplyer = 3.0f;
  float minP = 1.0f;
  float maxP = 2.4f;
  GasButton* btnGas = nullptr;
  GasButton* btnBrake = nullptr;
  bool bodyInGround = false;
  bool isBot = false;
  std::shared_ptr<PlayingData> playingData;
  bool isDead = false;
  bool isFinish = false;
  int64_t lastTimeSayHello = 0;

  void SetMainCar();
  // Applies the configuration, the upgrades (and the tuning panel, when on) to this car again.
  void LoadUpgrades();
  void SetBotCar(std::shared_ptr<PlayingData> run, int botIndex);
  void ReleaseCarAxis();
  float CarDistance() const;  // metres along x from the start, never negative
  float MotorSpeed() const;   // back wheel's motor speed, degrees per second
  void UseBoosterSpeed(float force, float timeAddForce);
  void UseBoosterJump(Vector3 force, float timeAddForce);
  void UseBoosterFuel();
  void CollectFuel();
  void Dead(bool outOfFuel);
  void CarFinish();
  void PauseCar();
  void BodyInGround(bool inGround);
  void CarInWater(bool inWater);
  void CarInLava();
  bool IsCarInIce() const;
  bool CarInFly() const;
  void Rotate();
  void EngineSound(bool on);
  void ChangeSkin(int skin);
  std::string PlayerId() const;
  std::string CountryCode() const;
  float SmokeTargetSpeed() const { return maxSpeed * 0.9f; }
  void SayHello(float force);
  void SetInFront();
  // A bot's body is kinematic and follows its recorded samples; its wheels sit on the ground
  // under it. Nothing of a bot touches the world, so it costs the solver nothing and can never
  // push what the player drives on. At a sample the body arrives there in this step and then
  // paces toward next (stepsToNext steps away) so it reaches it at the following sample.
  void RunPlayingDataInstant(const PlayingDataInstant& instant, const PlayingDataInstant* next = nullptr,
                             int stepsToNext = 1);
  // One physics step of a bot's replay: body and wheels move toward where they are due.
  void FollowPlayingData(float stepSeconds);
  // The bot stands where it is (the replay holds, or its run is over).
  void HoldStill();
  // Puts a bot on a recorded pose at once, wheels on the ground.
  void PlaceOnRecordedPose(const PlayingDataInstant& instant);
  void RunPlayingDataAction(const PlayingDataAction& action);
  void PlayingDataEventDead();
  void PlayingDataEventWin();
  void FinishRunPlayingData();

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroying() override;

 private:
  bool IsRacingPlayer() const;
  void CaptureStartPosition();
  void ReadPedals();
  void UpdateDownJets();
  void UpdateAirTime();
  void UpdateFlip();
  void ApplyBoosters();
  void BurnFuel();
  void CapSpeed();
  Routine SilenceEngineLater();
  Routine StopEffectLater(ParticleSystem* effect, float seconds);
  void BecomeReplayCar();
  void FitWheels(Vector2 bodyPosition, float bodyDegrees, bool to);
  Handle<GameObject> nameTag;  // the name tag's object, which leaves the car for the race canvas

  // A bot's way from its last sample to the next, per physics step.
  struct ReplayWheel {
    float travelFrom = 0.0f;  // suspension travel at the last sample and at the next, metres
    float travelTo = 0.0f;
    bool groundedTo = false;  // ground state of the next sample's fit
    bool iceTo = false;
    float spin = 0.0f;        // degrees per second, kept while the wheel is in the air
  };
  struct ReplayPath {
    Vector2 from;
    float fromDegrees = 0.0f;
    Vector2 stepMove;          // metres per step
    float stepTurn = 0.0f;     // degrees per step
    int step = 0;              // steps since the sample
    int steps = 1;             // steps to the next sample
    bool moving = false;
    bool fitted = false;       // travelTo holds the fit of the pose the body is at or heads for
  };
  ReplayPath replay;
  std::vector<ReplayWheel> replayWheels;  // one per listTire
};
