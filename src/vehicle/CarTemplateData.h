#pragma once
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Math.h"

// The geometry of one car model as the artist describes it in resources/Cars/Car<id>.json:
// body picture frame and outline, wheels, centre of mass, the driver's seat and head, exhaust
// and suspension axis. Body-local metres, y up, the car facing +x.
struct CarTemplateData {
  struct SpriteFrame {
    float width = 3.0f;    // metres drawn
    float height = 1.5f;
    float offsetX = 0.0f;  // picture centre relative to the body's origin
    float offsetY = 0.3f;
  };
  struct Wheel {
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.4f;
    bool isBack = false;
    bool isFront = false;
    bool hasMotor = true;
  };

  // A crawler's track, drawn between the first and last wheel: a skeleton with the looping
  // animations "Forward" and "Backward" (see SnowMobileChain).
  struct Track {
    std::string skeleton;  // resource path, e.g. "Skeletons/SnowMobileChain"
  };

  static constexpr int MAX_OUTLINE_POINTS = 16;
  static constexpr int MAX_ROOF_POINTS = 8;  // one physics polygon

  std::string name;
  SpriteFrame bodySprite;
  std::vector<std::vector<float>> bodyOutline;  // [x, y] pairs, counter-clockwise
  // A roof or roll cage above the body outline, convex and counter-clockwise (none: empty). The
  // car rests on it upside down, and touching the ground with it is a head hit.
  std::vector<std::vector<float>> roofOutline;
  std::vector<Wheel> wheels;
  std::string wheelSprite;
  std::vector<float> centerOfMass{0.0f, -0.2f};
  std::vector<float> seat{-0.2f, -0.1f};
  std::vector<float> headOffset{-0.05f, 0.67f};  // head centre relative to the seat
  float headRadius = 0.22f;
  float driverLean = 8.0f;                        // degrees
  std::vector<float> handTarget{0.25f, 0.2f};
  std::vector<float> exhaust{-1.4f, 0.0f};
  float suspensionAngle = 90.0f;                  // degrees in the body's frame
  int skinCount = 4;
  bool isMoonLander = false;
  std::vector<float> downJetFront{1.2f, -0.4f};
  std::vector<float> downJetBack{-1.2f, -0.4f};
  Track track;

  bool hasTrack() const { return !track.skeleton.empty(); }

  // The built-in car: used whole when a model's file is missing or unusable.
  static CarTemplateData Default(int carId);
  // Reads resources/Cars/Car<id>.json. A missing file, a text that is not JSON or geometry that
  // cannot make a car logs one line and gives Default(carId); bad single values keep defaults.
  static CarTemplateData Load(int carId);
  // Empty when the geometry can build a car; else what is wrong.
  std::string Problem() const;

  std::vector<Vector2> Outline() const;
  std::vector<Vector2> RoofOutline() const;
  static Vector2 Point(const std::vector<float>& xy, Vector2 fallback);
};

JSON_FIELDS(CarTemplateData::SpriteFrame, width, height, offsetX, offsetY)
JSON_FIELDS(CarTemplateData::Wheel, x, y, radius, isBack, isFront, hasMotor)
JSON_FIELDS(CarTemplateData::Track, skeleton)
JSON_FIELDS(CarTemplateData, name, bodySprite, bodyOutline, roofOutline, wheels, wheelSprite, centerOfMass, seat, headOffset,
            headRadius, driverLean, handTarget, exhaust, suspensionAngle, skinCount, isMoonLander, downJetFront,
            downJetBack, track)
