/*
 * Checks what the player sees during a race: markers on the distance bar, the following camera,
 * and coins flying to the counter. Most tests build the HUD or a camera by hand, without a map,
 * then call the view directly or run frames and compare positions with the expected formula. On
 * the bar 50 metres take 128 units, and distance is measured from the player's car. The curve and
 * canvas helpers are tested on their own first, since the coin flight is then checked against the
 * same canvas mapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "RaceTestSupport.h"
#include "core/AppUtilsCurve.h"
#include "online/PlayingData.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Canvas.h"
#include "race/CameraFollow.h"
#include "screens/widgets/CounterFlight.h"
#include "race/ItemCarDistanceBar.h"
#include "race/ViewDistanceBar.h"

namespace {
using race_test::RaceTest;

class RaceViewsTest : public RaceTest {
 protected:
  // Builds a bare opponent without a car template. The bar finds its marker by the player id in
  // the run data, so that id must differ between opponents.
  Car* Opponent(const std::string& id, Vector2 position) {
    GameObject* o = GameObject::Create("Bot " + id);
    o->transform().SetPosition(position);
    Car* car = o->AddComponent<Car>();
    auto run = std::make_shared<PlayingData>();
    run->playerId = id;
    run->countryCode = "zz";  // no such flag: the flag stays empty
    car->isBot = true;
    car->playingData = run;
    return car;
  }
  static float MarkerX(GameObject* o) { return RectTransform::Of(o)->AnchoredPosition().x; }
};

TEST_F(RaceViewsTest, OpponentMarkersCoverFiftyMetresBehindToAHundredAndFiftyAhead) {
  GameController* c = HudController();
  Car* me = PlayerCar({0, 30});
  Car* ahead = Opponent("ahead", {0, 30});
  Car* behind = Opponent("behind", {0, 30});
  ViewDistanceBar* bar = c->viewDistanceBar;
  bar->SetListCar({me, ahead, behind});
  ASSERT_EQ(bar->dicCar.size(), 2u);  // none for the player's own car
  // Markers are keyed by player id. This one is kept to check that the returned flag and the
  // marker's visibility agree.
  ItemCarDistanceBar* item = bar->dicCar["ahead"];

  const struct {
    float d;
    bool shown;
  } cases[] = {{160.0f, false}, {150.0f, true}, {100.0f, true}, {-50.0f, true}, {-60.0f, false}};
  // Both ends of the range belong to it: 150 ahead and 50 behind are shown, 160 and -60 are not.
  // The order also makes the marker appear and vanish again.
  for (const auto& k : cases) {
    EXPECT_EQ(bar->DisplayCarNearBy("ahead", k.d, ItemCarDistanceBar::CAR_STATE_RUN), k.shown) << k.d;
    EXPECT_EQ(item->gameObject()->activeSelf(), k.shown) << k.d;
  }
  bar->DisplayCarNearBy("ahead", 100.0f, ItemCarDistanceBar::CAR_STATE_RUN);
  // 100 / 50 * 128 = 256.
  EXPECT_FLOAT_EQ(MarkerX(item->gameObject()), 256.0f);
  EXPECT_FALSE(bar->DisplayCarNearBy("nobody", 10.0f, 0));

  // A dead car's marker stays dead.
  bar->DisplayCarNearBy("ahead", 20.0f, ItemCarDistanceBar::CAR_STATE_DEAD);
  bar->DisplayCarNearBy("ahead", 30.0f, ItemCarDistanceBar::CAR_STATE_RUN);
  EXPECT_FALSE(item->viewFlag->activeSelf());
  EXPECT_TRUE(item->imgDead->gameObject()->activeSelf());
  EXPECT_TRUE(item->imgFlag->sprite.empty());
}

TEST_F(RaceViewsTest, TheBarFollowsTheCarsEveryFrame) {
  GameController* c = HudController();
  Car* me = PlayerCar({0, 30});
  Car* ahead = Opponent("ahead", {70, 30});
  c->viewDistanceBar->SetListCar({me, ahead});
  Frames(1);
  GameObject* marker = c->viewDistanceBar->dicCar["ahead"]->gameObject();
  EXPECT_TRUE(marker->activeSelf());
  // The distance is read after the frame instead of assumed to be 70, so the check holds even if
  // the player's car has shifted a little.
  const float d = ahead->transform()->GetPosition().x - me->carRigidBody->transform()->GetPosition().x;
  EXPECT_NEAR(MarkerX(marker), d / 50.0f * 128.0f, 0.5f);
}

TEST_F(RaceViewsTest, ObjectMarkersHideWhenTheObjectIsOnScreenOrBeyondTheBar) {
  GameController* c = HudController();
  ViewDistanceBar* bar = c->viewDistanceBar;
  EXPECT_FALSE(bar->DisplayFuelNearBy(5.0f));
  EXPECT_FALSE(bar->viewFuel->activeSelf());
  // Up to 8 metres the fuel counts as on screen and gets no marker. At 9 it appears, at 9 / 50 *
  // 128 = 23.04.
  EXPECT_FALSE(bar->DisplayFuelNearBy(8.0f));
  EXPECT_TRUE(bar->DisplayFuelNearBy(9.0f));
  EXPECT_TRUE(bar->viewFuel->activeSelf());
  EXPECT_FLOAT_EQ(MarkerX(bar->viewFuel), 9.0f / 50.0f * 128.0f);
  // Asked again for the same distance after something moved it, it goes back.
  bar->viewFuel->transform().localPosition.x += 40.0f;
  EXPECT_TRUE(bar->DisplayFuelNearBy(9.0f));
  EXPECT_FLOAT_EQ(MarkerX(bar->viewFuel), 9.0f / 50.0f * 128.0f);
  EXPECT_FALSE(bar->DisplayBest(151.0f));
  EXPECT_TRUE(bar->DisplayBest(150.0f));

  // The chest marker takes its picture only as it appears.
  ASSERT_TRUE(bar->DisplayChestNearBy(2, 40.0f));
  EXPECT_EQ(bar->imgChest->sprite, bar->spriteChests[2]);
  bar->DisplayChestNearBy(0, 30.0f);
  EXPECT_EQ(bar->imgChest->sprite, bar->spriteChests[2]);
  bar->Reset();  // the chest keeps its state
  EXPECT_FALSE(bar->viewFuel->activeSelf());
  EXPECT_FALSE(bar->viewBest->activeSelf());
  EXPECT_TRUE(bar->viewChest->activeSelf());
  // Hiding the chest first is what lets the next call pick a new picture; while it is showing,
  // another chest type changes nothing.
  bar->HideChestNearBy();
  bar->DisplayChestNearBy(1, 30.0f);
  EXPECT_EQ(bar->imgChest->sprite, bar->spriteChests[1]);
}

TEST_F(RaceViewsTest, TheZoomTargetStepsUpWithSpeed) {
  // With a base of 4, speeds below 2 keep 4.0, from 2 up to 4 give 4.4, and 4 or more give 4.8.
  // The sign is ignored, so -3 gives the same as 3.
  const struct {
    float speed;
    float size;
  } cases[] = {{0, 4.0f}, {1, 4.0f}, {2, 4.4f}, {3, 4.4f}, {3.9f, 4.4f}, {4, 4.8f}, {30, 4.8f}, {-3, 4.4f}};
  for (const auto& k : cases) EXPECT_FLOAT_EQ(CameraFollow::ZoomTarget(k.speed, 4.0f, 5.0f), k.size) << k.speed;
}

TEST_F(RaceViewsTest, TheCameraKeepsTheCarNearTheLeftEdgeAndLagsBehindInHeight) {
  GameObject* o = GameObject::Create("Main Camera");
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = 4.0f;
  auto* follow = o->AddComponent<CameraFollow>();
  follow->camera = camera;
  Car* car = PlayerCar({10, 30});
  Frames(2);
  // The orthographic size is half the view's height, so 4 gives 8 metres, and the 1280 by 720
  // screen makes that about 14.22 wide.
  EXPECT_NEAR(follow->cameraHeigth, 8.0f, 1e-4f);
  EXPECT_NEAR(follow->cameraWidth, 8.0f * 1280.0f / 720.0f, 1e-3f);
  const Vector3 body = car->carRigidBody->transform()->GetPosition();
  // Half the view minus 2 metres and half the car's length: the back of the car ends up 2 metres
  // from the left edge.
  const float expected = body.x + follow->cameraWidth * 0.5f - 2.0f - car->carSize.x * 0.5f;
  EXPECT_NEAR(o->transform().GetPosition().x, expected, 0.05f);
  // Released in the air, the car falls faster than the camera follows.
  car->ReleaseCarAxis();
  const float startY = o->transform().GetPosition().y;
  Seconds(1.0f);
  const float bodyY = car->carRigidBody->transform()->GetPosition().y;
  const float camY = o->transform().GetPosition().y;
  // Together these three show the lag: the car has dropped over 2 metres, and the camera has come
  // down too but is still above it.
  EXPECT_LT(bodyY, startY - 2.0f);
  EXPECT_GT(camY, bodyY + 0.5f);
  EXPECT_LT(camY, startY);
  // Falling fast: the view zooms out toward its widest step.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(follow->targetCameraSize, 4.8f);
  EXPECT_GT(camera->orthographicSize, 4.0f);
}

TEST_F(RaceViewsTest, ACurvedFlightSpiralsOntoItsTargetAndReportsArrivalOnce) {
  GameObject* o = GameObject::Create("Coin");
  o->transform().SetPosition({10, 0, 0});
  int arrived = 0, delayed = 0;
  // The flight turns through 90 degrees in 1 second after a delay of 0.5. The last callback
  // reports the end of the delay, the one before it the arrival.
  AppUtilsCurve::DoCurve(&o->transform(), {0, 0, 0}, 90.0f, 1.0f, 0.5f, [&] { ++arrived; }, [&] { ++delayed; });
  Seconds(0.25f);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(o->transform().GetPosition(), Vector3(10, 0, 0));
  Seconds(0.5f);  // half a second into the flight: radius 5 at 45 degrees... roughly a quarter in
  EXPECT_EQ(delayed, 1);
  const Vector3 p = o->transform().GetPosition();
  const float r = std::sqrt(p.x * p.x + p.y * p.y);
  const float angle = std::atan2(p.y, p.x) * 180.0f / 3.14159265f;
  // 0.75 seconds have passed, and the delay took 0.5 of them, so a quarter of the flight is done:
  // the radius has shrunk from 10 to 7.5 and the angle has grown to 22.5 degrees.
  EXPECT_NEAR(r, 10.0f * (1.0f - 0.25f), 0.3f);
  EXPECT_NEAR(angle, 90.0f * 0.25f, 2.0f);
  Seconds(1.0f);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(o->transform().GetPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(o->transform().GetPosition().y, 0.0f, 1e-5f);

  // Already on the target: nothing moves and nothing arrives.
  AppUtilsCurve::DoCurve(&o->transform(), {0, 0, 0}, 90.0f, 0.5f, 0.0f, [&] { ++arrived; });
  Seconds(1.0f);
  EXPECT_EQ(arrived, 1);
}

TEST_F(RaceViewsTest, WorldPointsMapOntoTheCanvasThroughTheMainCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->orthographicSize = 5.0f;  // 72 pixels per metre at 720 high
  GameObject* canvasObject = GameObject::Create("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  Frames(1);
  const Vector2 centre = AppUtilsCurve::WorldToUISpace(canvas, {0, 0, 0});
  EXPECT_NEAR(centre.x, 0.0f, 0.01f);
  EXPECT_NEAR(centre.y, 0.0f, 0.01f);
  const Vector2 p = AppUtilsCurve::WorldToUISpace(canvas, {5, -2.5f, 0});
  // Canvas positions count from the centre with y upward: 5 * 72 = 360 and -2.5 * 72 = -180.
  EXPECT_NEAR(p.x, 360.0f, 0.5f);
  EXPECT_NEAR(p.y, -180.0f, 0.5f);
  EXPECT_EQ(AppUtilsCurve::WorldToUISpace(nullptr, {5, 5, 0}), Vector2(0, 0));
}

TEST_F(RaceViewsTest, APickedUpCoinFliesFromTheRoadToTheCounterAndPopsItsIcon) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->orthographicSize = 5.0f;
  GameController* c = HudController();
  Transform* icon = c->textCoin->transform()->parent()->Find("Icon");
  ASSERT_NE(icon, nullptr);
  Canvas* canvas = c->textCoin->rectTransform()->GetCanvas();
  GameObject* coin = CounterFlight::Launch(c->textCoin, {3, -1, 0});
  ASSERT_NE(coin, nullptr);
  // The coin is destroyed when it lands, so a handle is needed to ask whether it still exists; the
  // raw pointer could not tell.
  Handle<GameObject> flying(coin);
  const Vector2 start = AppUtilsCurve::WorldToUISpace(canvas, {3, -1, 0});
  EXPECT_NEAR(coin->transform().GetPosition().x, start.x, 0.01f);
  EXPECT_NEAR(coin->transform().GetPosition().y, start.y, 0.01f);
  const Vector3 target = icon->GetPosition();
  const float before = Vector2::Distance(start, target);
  Seconds(CounterFlight::DURATION * 0.5f);
  ASSERT_TRUE(flying);
  // Half the time covers half the distance, so the flight keeps an even pace, within 5 percent.
  EXPECT_NEAR(Vector2::Distance(coin->transform().GetPosition(), target), before * 0.5f, before * 0.05f);
  Seconds(CounterFlight::DURATION * 0.5f + 0.05f);
  EXPECT_FALSE(flying);  // landed and gone
  // The icon swells as the coin lands and must be back to its normal size 0.3 seconds later.
  EXPECT_GT(icon->localScale.x, 1.0f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(icon->localScale.x, 1.0f);

  // With the HUD hidden nothing flies.
  c->textCoin->gameObject()->SetActive(false);
  EXPECT_EQ(CounterFlight::Launch(c->textCoin, {3, -1, 0}), nullptr);
  EXPECT_EQ(CounterFlight::Launch(nullptr, {3, -1, 0}), nullptr);
}

}  // namespace
