#pragma once

class GameController;
class GameObject;

// Builds the race screen's heads-up display on a 1280x720 canvas and hands every element to
// the race controller: coins, distance and target top left with the fuel gauge and its
// low-fuel warning, the distance bar top centre, pause and live rank top right, the pedals in
// the bottom corners, the rpm and throttle gauges between them, the boosters above the gas
// pedal, and the countdown and bonus notices in the middle. Elements are anchored to their
// corner, so other window shapes keep the corners and spread the middle.
class RaceHud {
 public:
  static void Build(GameObject* canvas, GameController* controller);
};
