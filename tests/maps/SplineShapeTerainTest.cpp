/*
 * Runs ground pieces inside the engine fixture, from an edited spline to what is drawn and
 * collided with. Rebuild only files a request; the end of the frame or a call to Complete carries
 * it out and hands the new outline to the renderer and the edge collider. The last test goes the
 * whole way, importing ground from map text and dropping balls on it.
 */
#include "maps/SplineShapeTerain.h"

#include <gtest/gtest.h>

#include "../platform/EngineFixture.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtData.h"
#include "maps/SplineTessellator.h"
#include "platform/Resources.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"

namespace {
using SplineShapeTerainTest = EngineTest;

SplineShapeTerain* NewTerain() {
  GameObject* o = Resources::Instantiate(MapPath::DEFAULT_TERAIN_TEMPLATE);
  return o ? o->GetComponent<SplineShapeTerain>() : nullptr;
}

// Appends the corners counter-clockwise from the origin, so index 1 is the bottom right corner
// that a later test moves.
void Box(Spline& spline, float width) {
  spline.Clear();
  for (Vector2 p : {Vector2{0, 0}, Vector2{width, 0}, Vector2{width, 3}, Vector2{0, 3}})
    spline.InsertPointAt(spline.GetPointCount(), p);
}

TEST_F(SplineShapeTerainTest, TemplateIsGroundThatTheExporterRecognises) {
  SplineShapeTerain* shape = NewTerain();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->gameObject()->tag, "Land");
  // The tag must match exactly, but the name only has to contain the word, so a suffix added to
  // the name does no harm.
  EXPECT_NE(shape->gameObject()->name.find("Terain"), std::string::npos);
  EXPECT_NE(shape->GetComponent<ShapeRenderer>(), nullptr);
}

TEST_F(SplineShapeTerainTest, RebuildWaitsForTheEndOfTheFrameUnlessCompleted) {
  SplineShapeTerain* shape = NewTerain();
  auto* renderer = shape->GetComponent<ShapeRenderer>();
  Box(shape->spline, 4);
  SplineShapeRebuild job = shape->Rebuild();
  EXPECT_FALSE(job.IsCompleted());
  EXPECT_TRUE(renderer->Points().empty());
  Frames(1);
  EXPECT_TRUE(job.IsCompleted());
  EXPECT_EQ(renderer->Points(), SplineTessellator::Tessellate(shape->spline));

  // An edit after a request is still picked up by that request's completion.
  Box(shape->spline, 6);
  SplineShapeRebuild second = shape->Rebuild();
  shape->spline.SetPosition(1, {8, 0});
  // Complete does the work at once, with no frame in between. The moved corner (8, 0) then
  // replaces the (6, 0) that stood there when the request was made.
  second.Complete();
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(renderer->Points()[1], Vector2(8, 0));
  EXPECT_EQ(shape->Outline(), renderer->Points());
  EXPECT_FALSE(shape->IsRebuildPending());

  // A handle outlives its piece without harm.
  SplineShapeRebuild orphan = shape->Rebuild();
  // The request is still pending when its piece is destroyed. From here on only the handle may be
  // used, as shape dangles; the handle reports completion so that nobody waits for a piece that is
  // gone.
  GameObject::DestroyImmediate(shape->gameObject());
  EXPECT_TRUE(orphan.IsCompleted());
  orphan.Complete();
}

TEST_F(SplineShapeTerainTest, StyleReachesTheRenderer) {
  SplineShapeTerain* shape = NewTerain();
  shape->SetStyle(TerainStyle::ForMap(MapId::MARS));
  // Reads the style back from the renderer, so the comparison covers what SetStyle really wrote
  // there.
  EXPECT_EQ(TerainStyle::From(*shape->GetComponent<ShapeRenderer>()), TerainStyle::ForMap(MapId::MARS));
  EXPECT_NE(TerainStyle::ForMap(MapId::MARS), TerainStyle::ForMap(MapId::MOON));
  EXPECT_EQ(TerainStyle::ForMap(static_cast<MapId>(42)), TerainStyle::ForMap(MapId::COUNTRY_SIDE));
}

// The point lines run counter-clockwise: along the bottom to the right, then back over the top to
// the left. The hill's left tangent (4, 0) therefore points to the previous point at x 30.
TEST_F(SplineShapeTerainTest, ColliderFollowsTheOutlineAndGroundFromTextCarriesABall) {
  Physics2D::SetGravity({0, -10});
  GameObject* root = GameObject::Create("MapPathBase");
  auto* piece = root->AddComponent<MapPath>();
  // Flat ground at local y 3 with a smooth hill to 5 in the middle, bottom at -5; the piece
  // sits 1 m lower.
  ASSERT_TRUE(MapPathToTxtData::ImportMap(
      *piece, R"({"listTerain":[{"pos":{"x":0,"y":-1},"listPoint":["0,-5,0,0,0,0,0","40,-5,0,0,0,0,0",)"
              R"("40,3,0,0,0,0,0","30,3,0,0,0,0,0","20,5,1,4,0,-4,0","10,3,0,0,0,0,0","0,3,0,0,0,0,0"]}]})"));
  std::vector<SplineShapeTerain*> shapes;
  root->GetComponentsInChildren(shapes);
  ASSERT_EQ(shapes.size(), 1u);
  auto* edge = shapes[0]->GetComponent<EdgeCollider2D>();
  EXPECT_TRUE(edge->enabled());
  EXPECT_TRUE(edge->loop());
  // Collider points are local like the outline; the piece's transform supplies the 1 m drop.
  EXPECT_EQ(edge->points(), shapes[0]->Outline());

  auto drop = [](float x) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({x, 6, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    return ball->AddComponent<Rigidbody2D>();
  };
  Rigidbody2D* left = drop(3);
  Rigidbody2D* top = drop(20);  // the hill top, world y 4
  Rigidbody2D* right = drop(37);
  Frames(60);
  // The hill top is at 5 - 1 = 4, and the ball's radius of 0.5 puts its centre at 4.5. Under
  // gravity 10 the 1.5 m fall takes about 0.55 s.
  EXPECT_NEAR(top->transform()->GetPosition().y, 4.5f, 0.05f) << "landed on the hill top";
  Frames(120);
  // The flat lies at 3 - 1 = 2, so a resting ball has its centre at 2.5.
  EXPECT_NEAR(left->transform()->GetPosition().y, 2.5f, 0.05f) << "rests on the flat";
  EXPECT_NEAR(right->transform()->GetPosition().y, 2.5f, 0.05f);
  EXPECT_NEAR(left->velocity().y, 0.0f, 0.05f);

  // A piece rebuilt to nothing stops colliding rather than keeping a stale or broken shape.
  shapes[0]->spline.Clear();
  shapes[0]->Rebuild().Complete();
  EXPECT_FALSE(edge->enabled());
}

}  // namespace
