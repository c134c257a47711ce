#include <cstdio>

#include "app/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Storage.h"
#include "screens/DemoRaceScene.h"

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

  DemoRace::autopilot = cmd.autopilot;

  EngineOptions options;
  options.headless = cmd.headless;
  options.maxFrames = cmd.frames;
  options.firstScene = "SPLASH";
  Engine engine(options);
  if (!engine.Ok()) {
    std::fprintf(stderr, "dunehop: %s\n", engine.Error().c_str());
    return 1;
  }
  if (!cmd.screenshot.empty()) RenderSystem::RequestScreenshotOnLastFrame(cmd.screenshot);
  int code = engine.Run();
  Storage::Close();
  return code;
}
