#pragma once
#include <functional>
#include <string>

#include "core/Enums.h"
#include "online/MessageBase.h"
#include "online/MessageName.h"

// A press of a logged control, while the server's logUIEvent switch is on. The scene id is HOME
// while the home scene is current, else GAME.
class CSLogUIEvent : public MessageOutOf<CSLogUIEvent> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_LOG_UI_EVENT, true};

  // playerId, mode and level from the live profile and the run context.
  CSLogUIEvent();

  std::string playerId;
  int sceneId = 0;
  int viewId = 0;
  int uiId = 0;
  std::string des;  // optional detail (the shop's item id)
  int mode = 0;
  int level = 0;

  static void Send(EViewId viewId, EUIId uiId);
  static void Send(EViewId viewId, EUIId uiId, const std::string& des);
  static void Send(ESceneId sceneId, EViewId viewId, EUIId uiId);

  // Sees every event that passes the switch, before it goes to the connection (tests).
  using Sink = std::function<void(int sceneId, int viewId, int uiId, const std::string& des)>;
  static void SetSink(Sink sink);

 private:
  static void Emit(int sceneId, int viewId, int uiId, const std::string& des);
  static inline Sink sink;
};

JSON_FIELDS(CSLogUIEvent, playerId, sceneId, viewId, uiId, des, mode, level)
