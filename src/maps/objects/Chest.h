#pragma once
#include <string>

#include "data/LevelAdventureChestRewardConfig.h"
#include "platform/Behaviour.h"

class Collider2D;
class AudioSource;
class SkeletonAnimation;

// A treasure chest of an adventure map (tag "Chest"). When it starts it finds its reward in the
// selected adventure map's configuration (hidden without one, or when this race already took
// it) and stands open when an earlier race on the map collected it. It reports how far ahead of
// the player's car it is every frame.
//
// The look is the chest skeleton ("Skeletons/Chest"): a skin per chest type, "Idle" on track 0
// while closed, "Open" on track 1 and "OpenIdle" on track 2.
class Chest : public Behaviour {
 public:
  static constexpr const char* TAG = "Chest";
  static constexpr const char* SKIN_CHEAP = "Cheap";
  static constexpr const char* SKIN_SILVER = "Silver";
  static constexpr const char* SKIN_GOLDEN = "Golden";
  static constexpr const char* SKELETON = "Skeletons/Chest";
  static constexpr const char* ANIMATION_IDLE = "Idle";
  static constexpr const char* ANIMATION_OPEN = "Open";
  static constexpr const char* ANIMATION_OPEN_IDLE = "OpenIdle";
  static constexpr float OPEN_IDLE_DELAY = 1.5f;  // seconds after "Open"

  std::string chestId;  // the reward's id in the adventure configuration
  Collider2D* collider = nullptr;
  SkeletonAnimation* look = nullptr;
  AudioSource* audioCollect = nullptr;
  LevelAdventureChestRewardConfig rewardConfig;

  // Resets the skeleton and dresses it for the reward's chest type; an unknown type sets no skin.
  void Init(const LevelAdventureChestRewardConfig& reward);
  // Opens it: collider off, sound, "Open" at once and "OpenIdle" looping 1.5 s later. A chest
  // opened in an earlier race (instantly) stands open without the show.
  void Collect(bool instantly = false);

  const std::string& Skin() const { return skin; }
  // The animation playing on a track; empty when none.
  const std::string& Animation(int track) const;
  bool IsOpen() const { return open; }
  bool IsSetUp() const { return setUp; }

  void Start() override;
  void Update() override;

 private:
  void SetUp();
  void Hide();
  int Type() const { return static_cast<int>(rewardConfig.chestRewardConfig.type); }

  std::string skin;
  bool open = false;
  bool setUp = false;
};
