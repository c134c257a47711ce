#pragma once
#include <array>
#include <string>

#include "platform/Behaviour.h"

class Collider2D;
class SpriteRenderer;
class AudioSource;

// A coin on the map (tag "Coin"). The car's collector takes Value() and then calls Collect().
class Coin : public Behaviour {
 public:
  static constexpr const char* TAG = "Coin";
  // Face values with a picture of their own, in picture order.
  static constexpr std::array<int, 4> VALUES = {5, 25, 100, 500};

  int value = 5;  // face value, before any doubling
  Collider2D* collider = nullptr;
  SpriteRenderer* icon = nullptr;
  std::array<std::string, 4> sprites;    // pictures for VALUES
  std::array<std::string, 4> spriteX2s;  // the same with the double-coin look
  std::array<float, 4> sizes{};          // drawn width and height of each, metres; 0 keeps the icon's
  AudioSource* audioCollect = nullptr;

  // Stores the value and shows its picture (doubled look while RaceReports::x2Coin); a value
  // without a picture keeps the current one.
  void SetValue(int newValue);
  // The value, doubled while RaceReports::x2Coin is set.
  int Value() const;
  // Collider off (never counted twice), sound, float up and fade, then destroyed.
  void Collect();
  bool IsCollected() const { return collected; }

  void Awake() override;

 private:
  bool collected = false;
};
