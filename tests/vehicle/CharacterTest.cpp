/*
 * Checks what a racer looks like: the driver figure's pictures and colours, and the name tag with
 * its flag. SetMainCar dresses a car from the player's GameData, SetBotCar from a recorded run,
 * and the tests compare the two. A tag sits under the controller's spaceCanvas and not under its
 * car, so its order, position, visibility and end of life all have to be kept in step with the
 * car. That is why the fixture makes a camera and a canvas before the first car.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleTestSupport.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "online/PlayingData.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicle/CharacterInCar.h"

namespace {

class CharacterTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    // RemoteConfig is global and one test changes its bot count. The old object is kept aside and
    // put back in TearDown, so the change stays inside this suite.
    savedRemote = RemoteConfig::CONFIG;
    RemoteConfig::CONFIG = std::make_shared<RemoteConfig>();
    GameObject::Create("Camera")->AddComponent<Camera>();
    controller->spaceCanvas = GameObject::Create("SpaceCanvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    RemoteConfig::CONFIG = savedRemote;
    VehicleTest::TearDown();
  }
  // Bots stand 4 units apart, at x = 4, 8 and 12 for indices 0 to 2, clear of a player at 0. The
  // same index goes to SetBotCar and decides the tag's place among the bots.
  Car* Bot(int index, int characterId, const std::string& name, const std::string& countryCode = "de") {
    Car* car = SpawnCar(0, {4.0f * static_cast<float>(index + 1), 20.0f});
    auto run = std::make_shared<PlayingData>();
    run->name = name;
    run->countryCode = countryCode;
    run->characterId = characterId;
    car->SetBotCar(run, index);
    return car;
  }
  static std::string HeadPicture(const Car* car) { return car->listCharacter.front()->head->sprite; }

  std::shared_ptr<RemoteConfig> savedRemote;
};

TEST_F(CharacterTest, NameTagsDrawThePlayerAboveTheBotsAndEarlierBotsAboveLaterOnes) {
  RemoteConfig::CONFIG->numBotRacing = 3;
  GameData::DATA = std::make_shared<GameData>();
  GameData::DATA->name = "Maya";
  GameData::DATA->countryCode = "vn";
  Weightless();
  Car* player = SpawnCar(0, {0.0f, 20.0f});
  player->SetMainCar();
  std::vector<Car*> cars{player, Bot(0, 1, "Ann"), Bot(1, 1, "Bob"), Bot(2, 1, "Cy")};
  // Runs after the four tags exist, since the player's place, index 3, needs four children in the
  // canvas.
  for (Car* car : cars) car->characterInCar->SetSiblingIndex();

  // A higher sibling index is drawn later and so on top. With three bots the player gets 3 and bot
  // i gets 3 - 1 - i, so Bob, with index 1, lands on 1.
  const int expected[] = {3, 2, 1, 0};
  GameObject* canvas = controller->spaceCanvas->gameObject();
  ASSERT_EQ(canvas->childCount(), 4);
  for (size_t i = 0; i < cars.size(); ++i) {
    CharacterInCar* tag = cars[i]->characterInCar;
    EXPECT_EQ(tag->siblingIndex, expected[i]);
    EXPECT_EQ(tag->gameObject()->parent(), canvas);
    EXPECT_EQ(canvas->GetChild(expected[i]), tag->gameObject());
  }
  EXPECT_EQ(player->characterInCar->viewTextIcon->text, "Maya");
  EXPECT_EQ(player->characterInCar->viewTextIcon->color, CharacterInCar::PLAYER_NAME_COLOR);
  EXPECT_EQ(player->characterInCar->imgFlag->sprite, "Flags/vn");
  EXPECT_EQ(cars[2]->characterInCar->viewTextIcon->text, "Bob");
  EXPECT_NE(cars[2]->characterInCar->viewTextIcon->color, CharacterInCar::PLAYER_NAME_COLOR);
  EXPECT_EQ(cars[2]->characterInCar->imgFlag->sprite, "Flags/de");
}

// The fixture fails on the missing-picture error line, so this also checks nothing was drawn.
TEST_F(CharacterTest, ARacerFromACountryWithNoFlagShowsNoFlag) {
  Weightless();
  for (const std::string code : {"zz", ""}) {
    SCOPED_TRACE("country '" + code + "'");
    CharacterInCar* tag = Bot(0, 1, "Ann", code)->characterInCar;
    EXPECT_TRUE(tag->imgFlag->sprite.empty());
    // An empty sprite is not enough: the image must also be fully transparent, so that no plain
    // box appears in the flag's place.
    EXPECT_EQ(tag->imgFlag->color.a, 0.0f);
  }
  Frames(2);
}

TEST_F(CharacterTest, TheNameTagFollowsItsCarAndDiesWithIt) {
  Car* car = SpawnCar(0, {0.0f, 20.0f});
  car->SetMainCar();
  Play(car);
  CharacterInCar* tag = car->characterInCar;
  const float above = tag->followPosition.y - BodyPosition(car).y;
  EXPECT_GT(above, 1.0f) << "hangs above the car";
  Seconds(1.0f);  // falling
  EXPECT_LT(BodyPosition(car).y, 17.0f);
  EXPECT_NEAR(tag->followPosition.x, BodyPosition(car).x, 0.05f);
  EXPECT_NEAR(tag->followPosition.y - BodyPosition(car).y, above, 1.5f) << "trails a little behind a falling car";
  Seconds(0.5f);
  Frames(1);
  // Works out the expected place separately, from world to screen to canvas coordinates, and
  // compares it with where the tag put itself.
  Vector3 screen = Camera::main()->WorldToScreenPoint(tag->followPosition);
  Vector2 onCanvas;
  ASSERT_TRUE(RectTransform::Of(controller->spaceCanvas->gameObject())->ScreenToLocalPoint(screen, &onCanvas));
  EXPECT_NEAR(tag->transform()->localPosition.x, onCanvas.x, 0.5f);
  EXPECT_NEAR(tag->transform()->localPosition.y, onCanvas.y, 0.5f);

  // A handle turns false once its object is destroyed, where a plain pointer would dangle. The
  // frame that follows lets the delayed Destroy take effect.
  Handle<GameObject> tagObject = tag->gameObject();
  GameObject::Destroy(car->gameObject());
  Frames(1);
  EXPECT_FALSE(tagObject) << "the tag lives in the canvas but goes with its car";
}

TEST_F(CharacterTest, ABotsTagIsLeftOutFarOffScreenAndComesBackInPlace) {
  Weightless();
  Car* player = SpawnCar(0, {0.0f, 20.0f});
  player->SetMainCar();
  CharacterInCar* tag = Bot(0, 1, "Ann")->characterInCar;
  Transform& camera = Camera::main()->gameObject()->transform();
  // The name and the flag are separate objects, so both must be active for the tag to count as
  // shown.
  auto shown = [&] { return tag->viewTextIcon->gameObject()->activeSelf() && tag->imgFlag->gameObject()->activeSelf(); };
  auto placed = [&] {
    Vector2 onCanvas;
    const Vector3 screen = Camera::main()->WorldToScreenPoint(tag->followPosition);
    return RectTransform::Of(controller->spaceCanvas->gameObject())->ScreenToLocalPoint(screen, &onCanvas) &&
           std::fabs(tag->transform()->localPosition.x - onCanvas.x) < 0.5f &&
           std::fabs(tag->transform()->localPosition.y - onCanvas.y) < 0.5f;
  };
  camera.SetPosition({tag->followPosition.x, tag->followPosition.y, camera.GetPosition().z});
  Frames(1);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(placed());

  // A quarter of a screen beyond the edge still counts as near: a long name reaches in from there.
  const float halfWidth = Camera::main()->orthographicSize * Camera::main()->aspect();
  // Distances are in screen widths from the camera's centre, so the edge is at 0.5 and the limit
  // at 0.5 + 0.25 = 0.75. That keeps 0.7 shown and hides 0.8, on either side. The last row comes
  // back from three screens away, and the tag must be in its right place after a single frame.
  const struct {
    float screensAway;
    bool shown;
  } cases[] = {{0.5f, true}, {0.7f, true}, {0.8f, false}, {-0.8f, false}, {-0.7f, true}, {3.0f, false}, {0.0f, true}};
  for (const auto& k : cases) {
    camera.SetPosition({tag->followPosition.x + 2.0f * halfWidth * k.screensAway, tag->followPosition.y,
                        camera.GetPosition().z});
    Frames(1);
    EXPECT_EQ(shown(), k.shown) << k.screensAway << " screens away";
    if (k.shown) {
      EXPECT_TRUE(placed()) << k.screensAway << " screens away";
    }
  }
  // The player's own tag never steps out.
  camera.SetPosition({500.0f, 0.0f, camera.GetPosition().z});
  Frames(1);
  EXPECT_TRUE(player->characterInCar->viewTextIcon->gameObject()->activeSelf());
}

TEST_F(CharacterTest, OutsideARaceTheTagIsHidden) {
  // Both globals are cleared before the car is spawned, so the car finds no race when SetMainCar
  // sets up its tag.
  GameController::INSTANCE = nullptr;
  RaceReports::current = nullptr;
  Car* car = SpawnCar(0, {0.0f, 20.0f});
  car->SetMainCar();
  EXPECT_FALSE(car->characterInCar->gameObject()->activeSelf());
}

TEST_F(CharacterTest, ThePlayerChangesDriverOnTheEventButABotKeepsTheRecordedOne) {
  GameData::DATA = std::make_shared<GameData>();
  GameData::DATA->characterData.selectedCharacterId = 2;
  Car* player = SpawnCar(0, {0.0f, 20.0f});
  player->SetMainCar();
  Car* bot = Bot(0, 1, "Ann");
  Frames(1);
  EXPECT_EQ(HeadPicture(player), Character::PartPath(2, "Head"));
  EXPECT_EQ(HeadPicture(bot), Character::PartPath(1, "Head"));
  const SpriteRenderer* botTorso = bot->listCharacter.front()->body;
  const SpriteRenderer* playerTorso = player->listCharacter.front()->body;
  // The bot's whole figure is shifted down by 30 in the sorting order, so its parts do not mix
  // with the player's where the cars overlap.
  EXPECT_EQ(botTorso->sortingOrder, playerTorso->sortingOrder - 30) << "drawn behind the player";
  EXPECT_FLOAT_EQ(botTorso->color.r, 0.7f);

  // No frame runs between the push and the checks, so the event has to reach its listeners inside
  // this call.
  EventManager::PushEvent(ChangeCharacterEvent(3));
  EXPECT_EQ(HeadPicture(player), Character::PartPath(3, "Head"));
  EXPECT_EQ(HeadPicture(bot), Character::PartPath(1, "Head"));
}

TEST_F(CharacterTest, ADriverWithoutPicturesIsLeftBareNotPink) {
  Car* car = SpawnCar(0, {0.0f, 20.0f});
  Character* driver = car->listCharacter.front();
  driver->InitCharacter(77);
  for (SpriteRenderer* part : driver->listSpriteRenderer) EXPECT_TRUE(part->sprite.empty());
  // The same figure is dressed again with a driver that has pictures, which shows that being left
  // bare is not lasting.
  driver->InitCharacter(4);
  for (SpriteRenderer* part : driver->listSpriteRenderer) EXPECT_FALSE(part->sprite.empty());
}

TEST_F(CharacterTest, FourteenPicturesPerDriverAndOnlyBotsAreGreyed) {
  Car* player = SpawnCar(0, {0.0f, 20.0f});
  player->SetMainCar();
  Car* bot = Bot(0, 4, "Ann");
  Frames(1);
  Character* mine = player->listCharacter.front();
  Character* theirs = bot->listCharacter.front();
  // The loop below indexes both this list and PartNames, so the count is asserted first. The two
  // must also share one order, as picture i is compared with name i.
  ASSERT_EQ(mine->listSpriteRenderer.size(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    SCOPED_TRACE(Character::PartNames()[i]);
    EXPECT_EQ(mine->listSpriteRenderer[i]->sprite, Character::PartPath(0, Character::PartNames()[i]));
    EXPECT_EQ(mine->listSpriteRenderer[i]->color, Color::White());
    EXPECT_EQ(theirs->listSpriteRenderer[i]->sprite, Character::PartPath(4, Character::PartNames()[i]));
    EXPECT_EQ(theirs->listSpriteRenderer[i]->color, Character::BOT_COLOR);
  }
  // Every driver of the configuration has all fourteen pictures.
  for (const auto& driver : GameConfig::CONFIG->listCharacterConfig) {
    // One figure is dressed again for each driver in turn; an empty sprite afterwards means that
    // driver lacks a picture, and the message gives the id.
    mine->InitCharacter(driver.id);
    for (SpriteRenderer* part : mine->listSpriteRenderer) EXPECT_FALSE(part->sprite.empty()) << driver.id;
  }
}

}  // namespace
