#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/DevDialogs.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/LevelAdventureConfig.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelAdventureData.h"
#include "online/ConnectionManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/net/SocketIoClient.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "race/GameController.h"
#include "screens/BaseScene.h"
#include "screens/MySceneManager.h"
#include "screens/DemoRaceScene.h"
#include "vehicle/Autopilot.h"

namespace {
// The race the command line asks for, set up as the home screen would before opening it.
// The race the command line asks for, set after the start sequence has loaded the profile (which
// would otherwise replace the selection).
void PrepareRace(const CommandLine& cmd) {
  const int level = cmd.level > 0 ? cmd.level : 1;
  if (cmd.mode == "cup") {
    Common::mode = GameMode::CUP;
    Common::currentLevel = level;
    Common::currentLevelName = "Level " + std::to_string(level);
  } else if (cmd.mode == "adventure") {
    Common::mode = GameMode::ADVENTURE;
    Common::currentLevel = level;
    if (LevelAdventureData::DATA) LevelAdventureData::DATA->selectedLevel = level;
    const auto* map = GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level);
    Common::currentLevelName = map && !map->name.empty() ? map->name : "Map " + std::to_string(level);
  } else {
    Common::mode = GameMode::DAILY_CUP;
    auto info = std::make_shared<DailyCupInfo>();
    info->id = level;
    info->name = "Daily Cup";
    if (!cmd.mapFile.empty()) {
      std::ifstream in(cmd.mapFile, std::ios::binary);
      if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        info->data = text.str();
      } else {
        Log::Error("dunehop: cannot read the map file " + cmd.mapFile);
      }
    }
    Common::dailyCupInfo = info;
    Common::currentLevel = info->id;
    Common::currentLevelName = info->name;
  }
}
}  // namespace

int main(int argc, char** argv) {
  CommandLine cmd;
  if (auto err = cmd.Parse(argc, argv)) {
    std::fprintf(stderr, "dunehop: %s\n%s", err->c_str(), CommandLine::Usage());
    return 2;
  }
  if (cmd.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }

  if (!cmd.dataDir.empty()) DataDir::Set(cmd.dataDir);
  Storage::Open(DataDir::Get());

  // Headless runs (tests, tools) stay off the network unless a server is named.
  if (!cmd.headless || !cmd.serverUrl.empty()) ConnectionManager::SetSocketFactory(SocketIoClient::Factory());
  ConnectionManager::SetServerUrlOverride(cmd.serverUrl);

  DemoRace::autopilot = cmd.autopilot;
  Autopilot::enabled = cmd.autopilot;
  GameController::quitAfterGameOver = cmd.untilGameOver;
  Constant::ENABLE_VIEW_TEST = cmd.testPanels;
  EngineOptions options;
  options.headless = cmd.headless;
  options.maxFrames = cmd.frames;
  const bool race = !cmd.mode.empty() && cmd.mode != "demo";
  options.firstScene = cmd.mode.empty() ? "SPLASH" : race ? "" : DemoRace::SCENE;
  Engine engine(options);
  if (!engine.Ok()) {
    std::fprintf(stderr, "dunehop: %s\n", engine.Error().c_str());
    return 1;
  }
  if (race) {
    BaseScene::InitGame();
    PrepareRace(cmd);
    if (MySceneManager* scenes = MySceneManager::Instance()) scenes->currentScene = EScene::GAME;
    SceneManager::LoadSceneNow("GAME");
  }
  if (cmd.clockHours != 0.0) DevDialogs::ShiftClock(cmd.clockHours);
  if (!cmd.dialog.empty()) DevDialogs::OpenOnHome(cmd.dialog);
  if (!cmd.screenshot.empty()) RenderSystem::RequestScreenshotOnLastFrame(cmd.screenshot);
  int code = engine.Run();
  ConnectionManager::OnDestroy();
  Storage::Close();
  return code;
}
