// The ten car models "Cars/Car0" .. "Cars/Car9", built from resources/Cars/Car<id>.json.
#include <string>

#include "platform/Resources.h"
#include "vehicle/CarBuilder.h"

namespace {

constexpr int CAR_MODEL_COUNT = 10;

const bool registeredCars = [] {
  for (int id = 0; id < CAR_MODEL_COUNT; ++id)
    Resources::RegisterTemplate("Cars/Car" + std::to_string(id),
                                [id](GameObject* parent) { return CarBuilder::Build(id, parent); });
  return true;
}();

}  // namespace
