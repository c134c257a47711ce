#pragma once
#include "core/BaseBehaviour.h"
#include "core/Events.h"
#include "platform/Handle.h"

class Car;
class CarConfig;
class GameObject;
class Image;
class Text;

// One car of the garage carousel: the car model as the race draws it, with its paint, and over
// a car the player does not own a lock and its price.
class ItemCar : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ItemCar";
  static constexpr float WIDTH = 640.0f;   // canvas units per carousel element
  static constexpr float HEIGHT = 300.0f;

  GameObject* carParent = nullptr;  // carries the CarPicture the model draws through
  GameObject* lockBadge = nullptr;
  Text* textPrice = nullptr;
  const CarConfig* carConfig = nullptr;
  Handle<Car> currentCar;

  // A carousel element under parent, not yet filled.
  static ItemCar* Create(GameObject* parent);

  void Init(const CarConfig* config);
  int CarId() const;
  // Shows or hides the lock and price by the profile.
  void RefreshLock();
  // The model hops once (the car greeting the player).
  void SayHello();

 protected:
  void DeclareEvents(EventTable& events) override;

 private:
  void OnChangeSkinCarEvent(const ChangeSkinCarEvent& e);
};
