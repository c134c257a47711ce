#pragma once
#include <functional>
#include <string>

#include "core/Enums.h"

// Logs a press of a logged control to the game server. The scene id is HOME while the home
// scene is current, else GAME. Until the server connection is running the events go to the
// installed sink only (tests read them there).
class CSLogUIEvent {
 public:
  using Sink = std::function<void(int sceneId, int viewId, int uiId, const std::string& des)>;

  static void Send(EViewId viewId, EUIId uiId);
  static void Send(EViewId viewId, EUIId uiId, const std::string& des);
  static void Send(ESceneId sceneId, EViewId viewId, EUIId uiId);

  static void SetSink(Sink sink);

 private:
  static void Emit(int sceneId, int viewId, int uiId, const std::string& des);
  static inline Sink sink;
};
