/*
 * Reports interface events: every Send overload turns its enums into numbers and ends in Emit,
 * which checks the switch, calls the local sink and sends the message.
 */
#include "online/CSLogUIEvent.h"

#include "data/AppConfig.h"
#include "online/ConnectionManager.h"
#include "online/LogContext.h"
#include "platform/GameObject.h"
#include "screens/MySceneManager.h"

namespace {
ESceneId CurrentSceneId() {
  // Looked up, not created: a log must not bring the scene manager into being.
  const MySceneManager* scenes = GameObject::FindObjectOfType<MySceneManager>();
  // Every scene but HOME is reported as GAME, and so is having no scene manager.
  return scenes && scenes->currentScene == EScene::HOME ? ESceneId::HOME : ESceneId::GAME;
}
}  // namespace

CSLogUIEvent::CSLogUIEvent() {
  LogContext context = LogContext::Now();
  playerId = std::move(context.playerId);
  mode = context.mode;
  level = context.level;
}

void CSLogUIEvent::Send(EViewId viewId, EUIId uiId) { Send(viewId, uiId, std::string()); }

void CSLogUIEvent::Send(EViewId viewId, EUIId uiId, const std::string& des) {
  Emit(static_cast<int>(CurrentSceneId()), static_cast<int>(viewId), static_cast<int>(uiId), des);
}

void CSLogUIEvent::Send(ESceneId sceneId, EViewId viewId, EUIId uiId) {
  Emit(static_cast<int>(sceneId), static_cast<int>(viewId), static_cast<int>(uiId), std::string());
}

// An empty sink turns the local hook off, since Emit tests it before calling.
void CSLogUIEvent::SetSink(Sink s) { sink = std::move(s); }

void CSLogUIEvent::Emit(int sceneId, int viewId, int uiId, const std::string& des) {
  // The switch silences the sink as well as the message to the server.
  if (!AppConfig::CONFIG->logUIEvent) return;
  if (sink) sink(sceneId, viewId, uiId, des);
  CSLogUIEvent message;
  message.sceneId = sceneId;
  message.viewId = viewId;
  message.uiId = uiId;
  message.des = des;
  ConnectionManager::SendMessage(message);
}
