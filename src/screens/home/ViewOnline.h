#pragma once
#include "core/BaseBehaviour.h"
#include "core/Events.h"

class GameObject;
class ViewDailyCup;

// The online tab: the daily-cup list while the game server is connected, a no-connection panel
// otherwise, chosen again on every connection change.
class ViewOnline : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "ViewOnline";

  GameObject* viewNoConnection = nullptr;
  ViewDailyCup* viewDailyCup = nullptr;

  void Show();
  void Hide();
  void CheckConnection();

 protected:
  void DeclareEvents(EventTable& events) override;

 private:
  void OnServerConnectionChange(const ServerConnectionChangeEvent& e);
};
