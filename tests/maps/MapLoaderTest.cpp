/*
 * Loads cup, daily cup and adventure maps through MapLoader and checks the resulting scene:
 * terrain, objects, gravity, background and cars. Map text comes from fixture files, from files a
 * test writes into a temporary resource overlay, or from the daily cup info. LoadMap reads the
 * mode, level and settings from globals, so a test sets those first and the fixture restores the
 * replaced ones afterwards. Log lines are captured, as a failed load is expected to return false
 * and leave its reason in one error line. The adventure tests add a map of five chained pieces.
 */
#include "maps/MapLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "maps/LevelTemplates.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/ParallaxBg.h"
#include "maps/SplineShapeTerain.h"
#include "maps/objects/Chest.h"
#include "maps/objects/Coin.h"
#include "maps/objects/Fuel.h"
#include "maps/objects/Gate.h"
#include "maps/objects/Star.h"
#include "modes/CupController.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelAdventureData.h"
#include "online/PlayingData.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicle/Car.h"


namespace fs = std::filesystem;

namespace {

// Holds maps kept with the tests. UseFixtures makes it the overlay in place of the temporary
// directory.
const std::string FIXTURES = std::string(DUNEHOP_RESOURCE_DIR) + "/../tests/fixtures/maps";
constexpr int FIXTURE_LEVEL = 901;  // tests/fixtures/maps/Levels/Cups/Level901.json
constexpr int ADVENTURE_MAP = 77;  // no shipped adventure map has this number, so only the test pieces exist

// A flat road from x = 0 to 200 with a coin, as map text; extra keys go at the end.
std::string FlatMap(const std::string& extra = "") {
  // The four points outline a block with its top at y = 2 and its bottom at y = -10. The extra
  // text is pasted straight after the listOb array, so it has to begin with a comma.
  return R"({"mapId":1,"gravityY":-8,"mapLength":200,"listTerain":[{"pos":{"x":0,"y":0},"listPoint":[)"
         R"("0,2,0,0,0,0,0","200,2,0,0,0,0,0","200,-10,0,0,0,0,0","0,-10,0,0,0,0,0"]}],"listOb":["2,50,4,25"])" +
         extra + "}";
}

// Gives one recorded run as JSON text. Player id and name are derived from the car id, so a test
// can tell from a loaded car which run it came from.
std::string RunText(int carId) {
  PlayingData run;
  run.carId = carId;
  run.playerId = "bot" + std::to_string(carId);
  run.name = "Bot " + std::to_string(carId);
  run.Encode();
  return ToJsonText(run);
}

class MapLoaderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The old pointers are kept before the globals are replaced, in the order in which Saved
    // declares its members.
    saved = {GameData::DATA, RemoteConfig::CONFIG, GameConfig::CONFIG, LevelAdventureData::DATA};
    Common::Reset();
    GameData::DATA = std::make_shared<GameData>();
    GameData::DATA->carData.selectedCarId = 2;
    RemoteConfig::CONFIG = std::make_shared<RemoteConfig>();
    GameConfig::Init();  // the built-in cars
    LevelAdventureData::DATA = std::make_shared<LevelAdventureData>();
    // The test's name is part of the path, so files written by one test are not found by another.
    overlay = fs::temp_directory_path() / ("dunehop-maploader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(overlay);
    Resources::SetOverlay(overlay.string());
    // Errors go to one list and every other level to infos, so a test can demand exactly one error
    // without minding the rest.
    previousSink = Log::SetSink([this](LogLevel level, const std::string& line) {
      (level == LogLevel::ERROR ? errors : infos).push_back(line);
    });
    loader = GameObject::Create("MapLoader")->AddComponent<MapLoader>();
  }
  void TearDown() override {
    // The scene goes first, while the settings and the log sink it was built with are still in
    // place. The sink captures this fixture and must be replaced before the fixture is gone.
    EngineTest::TearDown();
    Log::SetSink(previousSink);
    Resources::SetOverlay("");
    fs::remove_all(overlay);
    Common::Reset();
    CupController::ResetLevel();
    GameData::DATA = saved.data;
    RemoteConfig::CONFIG = saved.remote;
    GameConfig::CONFIG = saved.config;
    LevelAdventureData::DATA = saved.adventure;
  }

  // Takes a resource path without its extension, as LevelTemplates returns it, and creates the
  // folders on the way.
  void Write(const std::string& path, const std::string& text) {
    fs::path file = overlay / (path + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void UseFixtures() { Resources::SetOverlay(FIXTURES); }
  // A new cup race, as the race controller starts one.
  void Cup(int level) {
    // LoadMap picks the map by mode and level. The reset gives each load a cup without the racers
    // of the load before.
    Common::mode = GameMode::CUP;
    Common::currentLevel = level;
    CupController::ResetLevel();
  }
  std::vector<int> CarIds() const {
    std::vector<int> ids;
    for (Car* car : loader->listCar) ids.push_back(car->carId);
    return ids;
  }
  template <typename T>
  std::vector<T*> InPiece() const {
    std::vector<T*> found;
    loader->currentMapPath->gameObject()->GetComponentsInChildren(found, true);
    return found;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : infos)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // Shared pointers keep the original objects alive while the globals point to the test's own.
  struct Saved {
    std::shared_ptr<GameData> data;
    std::shared_ptr<RemoteConfig> remote;
    std::shared_ptr<GameConfig> config;
    std::shared_ptr<LevelAdventureData> adventure;
  } saved;
  fs::path overlay;
  Log::Sink previousSink;
  std::vector<std::string> errors, infos;
  MapLoader* loader = nullptr;
};

TEST_F(MapLoaderTest, ACupLevelLoadsFromItsMapText) {
  UseFixtures();
  Cup(FIXTURE_LEVEL);
  // The message is built only when the check fails. A load could fail without logging, so front()
  // is guarded against an empty list.
  ASSERT_TRUE(loader->LoadMap()) << (errors.empty() ? "" : errors.front());
  MapPath* piece = loader->currentMapPath;
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->gameObject()->parent(), loader->gameObject());
  EXPECT_EQ(piece->mapId, MapId::COUNTRY_SIDE);
  EXPECT_EQ(piece->maxRankToUnlockNextLevel, 2);  // settings the map text leaves out
  EXPECT_EQ(piece->mapVersion, 3);
  EXPECT_NE(piece->sound, 0);
  EXPECT_FLOAT_EQ(loader->currentMapPathLength, 200.0f);
  EXPECT_EQ(Physics2D::gravity().y, -10.0f);

  std::vector<SplineShapeTerain*> terain = InPiece<SplineShapeTerain>();
  ASSERT_EQ(terain.size(), 2u);
  for (SplineShapeTerain* shape : terain) {
    EXPECT_GT(shape->Outline().size(), 20u);
    EXPECT_TRUE(shape->GetComponent<EdgeCollider2D>()->enabled());
    EXPECT_EQ(shape->gameObject()->tag, "Land");
  }
  EXPECT_EQ(InPiece<Coin>().size(), 24u);
  EXPECT_EQ(InPiece<Fuel>().size(), 1u);
  std::vector<Gate*> gates = InPiece<Gate>();
  ASSERT_EQ(gates.size(), 2u);
  // Only one of the two gates may have its collider on at the start. The test does not fix which
  // of them comes first in the list.
  EXPECT_NE(gates[0]->collider->enabled(), gates[1]->collider->enabled()) << "one start gate, one finish gate";

  // With no bots expected here, the only car is the player's, with the id 2 selected in SetUp.
  ASSERT_EQ(CarIds(), std::vector<int>{2});
  EXPECT_EQ(Car::INSTANCE, loader->listCar[0]);
  const Vector3 start = loader->listCar[0]->transform()->GetPosition();
  EXPECT_FLOAT_EQ(start.x, 0.0f);
  EXPECT_FLOAT_EQ(start.y, MapLoader::CAR_START_Y);
  EXPECT_TRUE(Logged("Time load map: "));
  EXPECT_TRUE(errors.empty()) << errors.front();

  // The background shows the map's style and follows the camera from behind.
  ASSERT_EQ(loader->BackgroundLayers().size(), 3u);
  // The first number in the sprite name goes with the map, the second with the layer: this level
  // shows 0_0 to 0_2, the volcano level 6_0 for its back layer.
  EXPECT_EQ(loader->imgBackground->sprite, "Sprites/Map/Bg_0_0");
  EXPECT_EQ(loader->BackgroundLayers()[2]->GetComponent<SpriteRenderer>()->sprite, "Sprites/Map/Bg_0_2");
}

// The second fixture: a volcano level whose sky is pinned to the camera.
TEST_F(MapLoaderTest, AVolcanoLevelPinsItsSkyAndSetsItsGravity) {
  UseFixtures();
  Cup(FIXTURE_LEVEL + 1);
  ASSERT_TRUE(loader->LoadMap()) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(loader->currentMapPath->mapId, MapId::VOLCANO);
  EXPECT_EQ(Physics2D::gravity().y, -9.0f);
  EXPECT_EQ(InPiece<Coin>().size(), 18u);
  EXPECT_EQ(InPiece<Gate>().size(), 2u);
  ASSERT_EQ(loader->BackgroundLayers().size(), 3u);
  // Only the back layer is fixed to the camera; the one in front of it still moves on its own.
  EXPECT_TRUE(loader->BackgroundLayers()[0]->fixBgCamera);
  EXPECT_FALSE(loader->BackgroundLayers()[1]->fixBgCamera);
  EXPECT_EQ(loader->imgBackground->sprite, "Sprites/Map/Bg_6_0");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MapLoaderTest, LoadingAgainRebuildsFromAnEmptyLoader) {
  UseFixtures();
  Cup(FIXTURE_LEVEL);
  ASSERT_TRUE(loader->LoadMap());
  MapPath* first = loader->currentMapPath;
  // The handle turns false once its object is destroyed, which a raw pointer cannot show. The old
  // piece is merely compared by address after the second load and never followed.
  Handle<GameObject> firstCar(loader->listCar[0]->gameObject());
  Cup(FIXTURE_LEVEL);
  ASSERT_TRUE(loader->LoadMap());
  EXPECT_NE(loader->currentMapPath, first);
  EXPECT_FALSE(firstCar);
  // A second load that left anything behind would give more than these two children.
  EXPECT_EQ(loader->gameObject()->childCount(), 2);  // the level and the car
  EXPECT_EQ(loader->BackgroundLayers().size(), 3u);
}

// The cases break the map at different depths: the JSON itself, a line with too few numbers, a
// number that does not parse, an unknown type, a list that is null and a file that is not there.
// In each one LoadMap returns false before a car is added.
TEST_F(MapLoaderTest, ABadMapFailsTheLoadWithOneLoggedLine) {
  struct Case {
    const char* what;
    std::string text;  // empty: no level file at all
  };
  const Case cases[] = {
      {"malformed JSON", R"({"mapId":0,"listOb":["2,10,4,5")"},
      {"a short line", R"({"listOb":["2,10"]})"},
      {"an unparsable number", R"({"listOb":["2,1x0,4,5"]})"},
      {"an unknown object type", R"({"listOb":["17,1,2"]})"},
      {"a null list", R"({"listTerain":null})"},
      {"no level file", ""},
  };
  int level = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    // Each case gets its own level, 101 to 106, so a file written for an earlier case is never
    // picked up by a later one.
    Cup(++level);
    if (!c.text.empty()) Write(LevelTemplates::CupLevelPath(level), c.text);
    EXPECT_FALSE(loader->LoadMap());
    EXPECT_EQ(errors.size(), 1u) << (errors.empty() ? "nothing logged" : errors.back());
    EXPECT_TRUE(loader->listCar.empty());
  }
}

TEST_F(MapLoaderTest, CupBotsAreTheFirstRecordedRunsUpToTheSetting) {
  std::string runs = ",\"listStrPlayingData\":[";
  // A run is stored as a string inside the level file, so its JSON text is wrapped and dumped once
  // more to escape the quotes. The five runs use cars 3 to 7.
  for (int i = 0; i < 5; ++i) runs += (i ? "," : "") + Json(RunText(3 + i)).dump();
  runs += "]";
  Write(LevelTemplates::CupLevelPath(5), FlatMap(runs));
  Cup(5);
  struct Case {
    int numBotRacing;
    std::vector<int> cars;
  };
  // A setting of 3 takes the first three of the five runs, 8 is more than there are and takes all
  // five, and 0 leaves the player alone. The file is the same each time, only the setting changes.
  for (const Case& c : {Case{3, {2, 3, 4, 5}}, Case{8, {2, 3, 4, 5, 6, 7}}, Case{0, {2}}}) {
    SCOPED_TRACE("numBotRacing " + std::to_string(c.numBotRacing));
    RemoteConfig::CONFIG->numBotRacing = c.numBotRacing;
    Cup(5);
    ASSERT_TRUE(loader->LoadMap());
    EXPECT_EQ(CarIds(), c.cars);
    // Starts at 1 because the player's car is always first and has no recorded run to check.
    for (size_t i = 1; i < loader->listCar.size(); ++i) {
      EXPECT_TRUE(loader->listCar[i]->isBot);
      ASSERT_NE(loader->listCar[i]->playingData, nullptr);
      EXPECT_EQ(loader->listCar[i]->playingData->playerId, "bot" + std::to_string(c.cars[i]));
    }
    EXPECT_FALSE(loader->listCar[0]->isBot);
    EXPECT_EQ(Car::INSTANCE, loader->listCar[0]);
    ASSERT_EQ(CupController::listCar.size(), c.cars.size()) << "every racer registered with the cup";
    // The cup must hold the same cars in the same order as the loader.
    for (size_t i = 0; i < c.cars.size(); ++i) EXPECT_EQ(CupController::listCar[i].Get(), loader->listCar[i]);
  }
}

TEST_F(MapLoaderTest, BotsSkipEmptyRunsAndStopAtACarThatCannotBeMade) {
  Write(LevelTemplates::CupLevelPath(6), FlatMap());
  Cup(6);
  ASSERT_TRUE(loader->LoadMap());
  auto run = [](int carId) {
    auto r = std::make_shared<PlayingData>();
    r->carId = carId;
    r->playerId = "p" + std::to_string(carId);
    return r;
  };
  errors.clear();
  // The null run is passed over, but car 99 cannot be made and ends the loop, so the good run for
  // car 5 after it is not loaded. That leaves the player's 2 followed by 1 and 4.
  loader->LoadBot({run(1), nullptr, run(4), run(99), run(5)});
  EXPECT_EQ(CarIds(), (std::vector<int>{2, 1, 4}));
  EXPECT_FALSE(errors.empty());
  // An empty list adds nothing and, as important, does not remove the bots already there.
  loader->LoadBot({});
  EXPECT_EQ(loader->listCar.size(), 3u);
}

// A level file may carry what the map text has no line for; a broken extra is logged and left
// out, the level still loads.
TEST_F(MapLoaderTest, LevelFilesPlaceStarsAndChestsAndTakeTheirSettings) {
  // Two of the extras are broken on purpose: the x of the third star, 2e7, is out of range, and
  // the rank setting is a word where a number belongs. Two stars and the other settings survive.
  Write(LevelTemplates::CupLevelPath(8),
        FlatMap(R"(,"listStar":["30,4.5","60,5","2e7,1"],"listChest":["gold,90,2"],"rewardCarId":6,"isFreeCar":true,)"
                R"("maxRankToUnlockNextLevel":"first")"));
  Cup(8);
  ASSERT_TRUE(loader->LoadMap());
  std::vector<Star*> stars = InPiece<Star>();
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_FLOAT_EQ(stars[1]->transform()->GetPosition().x, 60.0f);
  std::vector<Chest*> chests = InPiece<Chest>();
  ASSERT_EQ(chests.size(), 1u);
  EXPECT_EQ(chests[0]->chestId, "gold");
  EXPECT_EQ(loader->currentMapPath->rewardCarId, 6);
  EXPECT_TRUE(loader->currentMapPath->isFreeCar);
  EXPECT_EQ(loader->currentMapPath->maxRankToUnlockNextLevel, 3) << "the base piece's when unreadable";
  // Stars, chests and the scenery stay out of the map text.
  EXPECT_EQ(MapPathToTxtData::ExportMap(*loader->currentMapPath).listOb, std::vector<std::string>{"2,50,4,25"});
  // The errors come in the order of the work: the settings are read before the stars are placed.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("maxRankToUnlockNextLevel"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("out of range"), std::string::npos) << errors[1];
}

// The daily cup's map text arrives with the cup; its required car wins over the selected one.
TEST_F(MapLoaderTest, ADailyCupRacesItsMapTextInItsRequiredCar) {
  Common::mode = GameMode::DAILY_CUP;
  struct Case {
    int carRequired;
    int car;
  };
  // A requirement of -1 means none, so the selected car 2 is used. Car 0 is a real id and must not
  // be taken for "none".
  for (const Case& c : {Case{-1, 2}, Case{4, 4}, Case{0, 0}}) {
    SCOPED_TRACE("carRequired " + std::to_string(c.carRequired));
    auto info = std::make_shared<DailyCupInfo>();
    info->carRequired = c.carRequired;
    info->data = FlatMap();
    Common::dailyCupInfo = info;
    ASSERT_TRUE(loader->LoadMap()) << (errors.empty() ? "" : errors.back());
    EXPECT_EQ(CarIds(), std::vector<int>{c.car});
    // FlatMap carries mapId 1 and a gravity of -8, so these values show that the text in the info
    // was used and not a level file.
    EXPECT_EQ(loader->currentMapPath->mapId, MapId::DESERT);
    EXPECT_EQ(InPiece<Coin>().size(), 1u);
    EXPECT_EQ(Physics2D::gravity().y, -8.0f);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(MapLoaderTest, ADailyCupWithoutMapTextLoadsNothing) {
  Common::mode = GameMode::DAILY_CUP;
  // After Common::Reset there is no cup info at all, then comes an info without map text. Both
  // fail quietly, in contrast to the text with a line that is too short, which logs an error.
  EXPECT_FALSE(loader->LoadMap());
  Common::dailyCupInfo = std::make_shared<DailyCupInfo>();
  EXPECT_FALSE(loader->LoadMap());
  EXPECT_TRUE(errors.empty()) << "nothing to race is not an error";
  Common::dailyCupInfo->data = R"({"listOb":["3,1"]})";
  EXPECT_FALSE(loader->LoadMap());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(loader->listCar.empty());
}

class AdventureLoad : public MapLoaderTest {
 protected:
  // Sets up one adventure map of five flat pieces, each 200 long, with a single chest reward. The
  // base SetUp has to run first, as it creates the overlay and the GameConfig that is copied here.
  void SetUp() override {
    MapLoaderTest::SetUp();
    auto config = std::make_shared<GameConfig>(*GameConfig::CONFIG);
    LevelAdventureItemConfig map;
    map.level = ADVENTURE_MAP;
    map.numPath = 5;
    map.gravityY = -6.0f;
    LevelAdventureChestRewardConfig chest;
    chest.id = "far chest";
    chest.posX = 450.0f;  // on piece 2, 50 m in
    map.listReward = {chest};
    config->levelAdventureConfig.listLevelAdventureItemConfig = {map};
    GameConfig::Use(config, "test");
    LevelAdventureData::DATA->selectedLevel = ADVENTURE_MAP;
    for (int i = 0; i < 5; ++i) Write(LevelTemplates::AdventurePiecePath(ADVENTURE_MAP, i), FlatMap());
    Common::mode = GameMode::ADVENTURE;
    Common::currentLevel = ADVENTURE_MAP;
    // Drops anything logged during the setup, so the tests count only errors from LoadMap.
    errors.clear();
  }
  // Gives one flag per piece in chain order, so an expected pattern can be compared in one go.
  std::vector<bool> Active() const {
    std::vector<bool> active;
    for (MapPath* piece : loader->listMapPath) active.push_back(piece->gameObject()->activeSelf());
    return active;
  }
};

TEST_F(AdventureLoad, PiecesAreChainedAndTheFirstThreeActive) {
  ASSERT_TRUE(loader->LoadMap()) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(loader->listMapPath.size(), 5u);
  // Piece i stands at 200 * (i - 1), so the chain starts at x = -200 with piece 0 and puts piece 1
  // at the origin.
  for (int i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(loader->listMapPath[static_cast<size_t>(i)]->transform()->GetPosition().x,
                    200.0f * static_cast<float>(i - 1));
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(loader->currentMapPath, loader->listMapPath[0]);
  // The index stays at -1 until a distance is first looked up, although currentMapPath already
  // points to piece 0.
  EXPECT_EQ(loader->currentMapPathIndex, -1);
  EXPECT_EQ(Physics2D::gravity().y, -8.0f) << "the first piece's gravity overrides the map's";
  ASSERT_EQ(loader->listCar.size(), 1u);
  // The car starts where piece 0 begins, so distance 0 corresponds to x = -200.
  EXPECT_FLOAT_EQ(loader->listCar[0]->transform()->GetPosition().x, -200.0f);

  std::vector<Chest*> chests;
  loader->listMapPath[2]->gameObject()->GetComponentsInChildren(chests, true);
  ASSERT_EQ(chests.size(), 1u);
  EXPECT_EQ(chests[0]->chestId, "far chest");
  // The chest's position is a distance from the start: 450 lies 50 into piece 2, which stands at x
  // = 200, hence 250. Its height of 2 is the top of the flat road.
  EXPECT_FLOAT_EQ(chests[0]->transform()->GetPosition().x, 250.0f);
  EXPECT_FLOAT_EQ(chests[0]->transform()->GetPosition().y, 2.0f) << "stood on the ground";
}

// The index is the distance divided by the piece length, rounded down, and that piece stays on
// with one neighbour on each side. 450 / 200 gives piece 2 with 1 and 3, while 399.9 is still
// piece 1. At 950 the last piece, 4, has only piece 3 beside it.
TEST_F(AdventureLoad, TheActivePiecesFollowTheCarDistance) {
  ASSERT_TRUE(loader->LoadMap());
  loader->ShowMapPathsAround(450.0f);
  EXPECT_EQ(loader->currentMapPathIndex, 2);
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, true, true, false}));
  loader->ShowMapPathsAround(399.9f);
  EXPECT_EQ(loader->currentMapPathIndex, 1);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, false, false}));
  loader->ShowMapPathsAround(950.0f);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, true, true}));
}

// Every 5 s the loader looks where the car is: at the start (distance 0) piece 2 goes dark.
TEST_F(AdventureLoad, TheFiveSecondStepChecksTheCar) {
  ASSERT_TRUE(loader->LoadMap());
  // 240 frames are 4 seconds at 60 a second, too early for the check. The next 120 frames pass the
  // 5-second mark, and the lookup at distance 0 keeps piece 0 and its one neighbour.
  Frames(60 * 4);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, false, false}));
  Frames(60 * 2);
  EXPECT_EQ(loader->currentMapPathIndex, 0);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(AdventureLoad, AMissingPieceOrMapFailsTheLoad) {
  // Piece 3 would not be active at the start, yet its absence fails the load, as all the pieces
  // are built up front.
  fs::remove(overlay / (LevelTemplates::AdventurePiecePath(ADVENTURE_MAP, 3) + ".json"));
  EXPECT_FALSE(loader->LoadMap());
  EXPECT_EQ(errors.size(), 1u);
  // The next map number has no entry in the settings. The error list is not cleared in between, so
  // the second failure brings the count to 2.
  LevelAdventureData::DATA->selectedLevel = ADVENTURE_MAP + 1;
  EXPECT_FALSE(loader->LoadMap());
  EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
