#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../platform/physics/PhysicsTestSupport.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/LevelAdventureData.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "race/GameController.h"
#include "vehicle/Autopilot.h"
#include "vehicle/Car.h"
#include "vehicle/Character.h"
#include "vehicle/GasButton.h"
#include "vehicle/Tire.h"

// A headless race without its screen: the shipped configuration, a race controller that only
// takes reports (it prepares no race, and its object sleeps so the end-of-race flow never
// leaves the scene), the two pedals, and helpers for ground and cars.
class VehicleTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Constant::Reset();
    Common::Reset();
    Input::Reset();
    GameConfig::Init();
    GameData::DATA.reset();
    LevelAdventureData::DATA.reset();
    Autopilot::enabled = false;
    Physics2D::SetGravity({0.0f, -10.0f});

    GameObject* controllerObject = GameObject::Create("GameController");
    controller = controllerObject->AddComponent<GameController>();
    controller->readyOnStart = false;
    controllerObject->SetActive(false);
    GameController::INSTANCE = controller;
    RaceReports::current = controller;
    controller->state = GameState::READY;

    gas = GameObject::Create(GasButton::GAS_NAME)->AddComponent<GasButton>();
    brake = GameObject::Create(GasButton::BRAKE_NAME)->AddComponent<GasButton>();
  }

  void TearDown() override {
    engine.reset();
    GameController::INSTANCE = nullptr;
    RaceReports::current = nullptr;
    Car::INSTANCE = nullptr;
    GameData::DATA.reset();
    LevelAdventureData::DATA.reset();
    Autopilot::enabled = false;
    Input::Reset();
    Constant::Reset();
    Common::Reset();
    GameConfig::CONFIG = std::make_shared<GameConfig>();
    PhysicsTest::TearDown();
  }

  // A flat chain of 1 m segments (as terrain is) with its top at y.
  EdgeCollider2D* ChainGround(float y = 0.0f, float from = -40.0f, float to = 200.0f, const std::string& tag = "Land") {
    std::vector<Vector2> points;
    for (float x = from; x <= to + 1e-3f; x += 1.0f) points.push_back({x, y});
    return Chain(points, tag);
  }
  EdgeCollider2D* Chain(std::vector<Vector2> points, const std::string& tag = "Land") {
    GameObject* o = GameObject::Create("Ground");
    o->tag = tag;
    auto* edge = o->AddComponent<EdgeCollider2D>();
    edge->SetPoints(std::move(points));
    return edge;
  }

  // The template "Cars/Car<id>" with its body's origin at position.
  Car* SpawnCar(int carId, Vector2 position) {
    GameObject* object = Resources::Instantiate("Cars/Car" + std::to_string(carId));
    EXPECT_NE(object, nullptr) << "Cars/Car" << carId;
    if (object == nullptr) return nullptr;
    object->transform().SetPosition(position);
    return object->GetComponent<Car>();
  }
  // The player's car, released and racing.
  Car* RacingCar(int carId, Vector2 position) {
    Car* car = SpawnCar(carId, position);
    if (car == nullptr) return nullptr;
    car->SetMainCar();
    Play(car);
    return car;
  }
  void Play(Car* car) {
    controller->state = GameState::PLAYING;
    car->ReleaseCarAxis();
  }

  static Rigidbody2D& Body(Car* car) { return *car->carRigidBody; }
  static Vector3 BodyPosition(Car* car) { return car->carRigidBody->gameObject()->transform().GetPosition(); }
  // Holds the car in place without gravity (air-time and flip rules without a fall).
  void Weightless() { Physics2D::SetGravity({0.0f, 0.0f}); }

  GameController* controller = nullptr;
  GasButton* gas = nullptr;
  GasButton* brake = nullptr;
};
