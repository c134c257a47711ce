/*
 * Checks the conversion between a MapPath piece and its JSON text in both directions: export,
 * import, and the two chained. Small templates registered here take the place of real map objects,
 * and the fixture points MapObjectBindings at their components, so values written by an import can
 * be read back directly. Most tests build an empty base piece, import text or place objects into
 * it, then compare the exported lines or the resulting hierarchy. The fixture also captures the
 * log, since a failed import must report its reason both through the error string and as one
 * logged line.
 */
#include "maps/MapPathToTxtData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "maps/MapObjectBindings.h"
#include "maps/MapPath.h"
#include "maps/MapPathToTxtObType.h"
#include "maps/SplineShapeTerain.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Stand-ins for the map objects' own components, reached through MapObjectBindings.
class TestCoin : public Behaviour {
 public:
  int value = 5;
};
// The mode starts at -1 so that a gate neither binding has touched can be told from a start gate,
// whose mode is 0.
class TestGate : public Behaviour {
 public:
  int mode = -1;  // 0 start, 1 finish
};
// Remembers what buildBridge was given and how often it ran, which lets a test prove that one line
// leads to exactly one build with the right end points.
class TestBridge : public Behaviour {
 public:
  Vector3 from, to;
  int builds = 0;
};

// Shared by the templates and by the exporter test, which calls it directly with a null parent to
// get objects whose name and tag fit no template. Without a sprite the object has neither draw
// order nor draw size, and some kinds then cannot be exported.
GameObject* Prop(GameObject* parent, const char* name, const char* tag, bool sprite) {
  GameObject* o = GameObject::Create(name, parent);
  o->tag = tag;
  if (sprite) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sortingOrder = 7;  // the template's own order, replaced on import
    s->drawSize = {1, 1};
  }
  return o;
}

REGISTER_TEMPLATE("Test/Maps/Gate", [](GameObject* p) {
  GameObject* o = Prop(p, "Gate", "Gate", true);
  o->AddComponent<TestGate>();
  return o;
});
REGISTER_TEMPLATE("Test/Maps/Coin", [](GameObject* p) {
  GameObject* o = Prop(p, "Coin", "Coin", true);
  o->AddComponent<TestCoin>();
  return o;
});
REGISTER_TEMPLATE("Test/Maps/Fuel", [](GameObject* p) { return Prop(p, "Fuel", "Fuel", true); });
REGISTER_TEMPLATE("Test/Maps/Revive", [](GameObject* p) { return Prop(p, "Revive", "Revive", false); });
REGISTER_TEMPLATE("Test/Maps/Plank", [](GameObject* p) { return Prop(p, "Plank", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/ChanChong", [](GameObject* p) { return Prop(p, "ChanChong", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/Box", [](GameObject* p) { return Prop(p, "Box", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/Stone", [](GameObject* p) {
  GameObject* o = Prop(p, "Stone", "Untagged", true);
  o->transform().localRotation = 33.0f;  // the line has no rotation: the import must clear this
  return o;
});
// The From and To children hold the end points that an export reads. A bridge that was only
// placed, and never built through the binding, therefore still exports correct ends once these two
// have been moved.
REGISTER_TEMPLATE("Test/Maps/Bridge", [](GameObject* p) {
  GameObject* o = Prop(p, "Bridge", "Untagged", false);
  o->AddComponent<TestBridge>();
  GameObject::Create("From", o);
  GameObject::Create("To", o);
  return o;
});
REGISTER_TEMPLATE("Test/Maps/Lava", [](GameObject* p) { return Prop(p, "Lava", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/Ice", [](GameObject* p) { return Prop(p, "Ice", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/Water", [](GameObject* p) { return Prop(p, "Water", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/TruCau", [](GameObject* p) { return Prop(p, "TruCau", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/Trunk", [](GameObject* p) { return Prop(p, "Trunk", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/TrunkLong", [](GameObject* p) { return Prop(p, "TrunkLong", "Untagged", true); });
REGISTER_TEMPLATE("Test/Maps/ThanCau", [](GameObject* p) { return Prop(p, "ThanCau", "Untagged", true); });

// The position in this list is the type number that opens an object line: "8,12,3" takes index 8,
// the stone. Start gate 0 and finish gate 1 share one template and differ only by the binding
// called afterwards. Inserting or reordering entries would change the meaning of the object lines
// in these tests.
const std::vector<std::string> OB_TEMPLATES = {
    "Test/Maps/Gate",  "Test/Maps/Gate",   "Test/Maps/Coin", "Test/Maps/Fuel",      "Test/Maps/Revive",
    "Test/Maps/Plank", "Test/Maps/ChanChong", "Test/Maps/Box", "Test/Maps/Stone",   "Test/Maps/Bridge",
    "Test/Maps/Lava",  "Test/Maps/Ice",    "Test/Maps/Water", "Test/Maps/TruCau",   "Test/Maps/Trunk",
    "Test/Maps/TrunkLong", "Test/Maps/ThanCau"};

// Swaps the process-wide bindings and log sink for test ones and puts both back afterwards, and
// offers builders for an empty base piece and for a fully laid out one.
class MapText : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This has to be a copy taken before the assignments below, because b refers to the same
    // shared object that they overwrite.
    savedBindings = MapObjectBindings::Get();
    MapObjectBindings& b = MapObjectBindings::Get();
    // An empty result tells the exporter that the object is no usable coin. The case of a "Coin"
    // tag without the component relies on this to be left out.
    b.coinValue = [](const GameObject* o) -> std::optional<int> {
      const auto* coin = o->GetComponent<TestCoin>();
      return coin ? std::optional<int>(coin->value) : std::nullopt;
    };
    b.setCoinValue = [](GameObject* o, int v) {
      if (auto* coin = o->GetComponent<TestCoin>()) coin->value = v;
    };
    // Neither gate setter checks for the component, so a template used for type 0 or 1 must carry
    // a TestGate.
    b.setStartGate = [](GameObject* o) { o->GetComponent<TestGate>()->mode = 0; };
    b.setFinishGate = [](GameObject* o) { o->GetComponent<TestGate>()->mode = 1; };
    b.isBridge = [](const GameObject* o) { return o->GetComponent<TestBridge>() != nullptr; };
    // Besides recording the ends, this moves the From and To children. An export after an import
    // reads those children, so without the two SetPosition calls the round trip would give back
    // the template's positions instead of the imported ones.
    b.buildBridge = [](GameObject* o, Vector3 from, Vector3 to) {
      auto* bridge = o->GetComponent<TestBridge>();
      bridge->from = from;
      bridge->to = to;
      ++bridge->builds;
      o->FindChild("From")->transform().SetPosition(from);
      o->FindChild("To")->transform().SetPosition(to);
    };
    // Anything that is not an ERROR lands in infos, so the checks on the number of info lines also
    // count lines of other levels.
    previousSink = Log::SetSink([this](LogLevel level, const std::string& line) {
      (level == LogLevel::ERROR ? errors : infos).push_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is taken out before the fixture's members are
    // destroyed.
    Log::SetSink(previousSink);
    MapObjectBindings::Get() = savedBindings;
    EngineTest::TearDown();
  }

  // An empty base piece as the daily cup imports into; groups offset so world positions matter.
  MapPath* MakeBase(int styles = 10) {
    GameObject* root = GameObject::Create("MapPathBase");
    auto* piece = root->AddComponent<MapPath>();
    piece->coinParent = GameObject::Create("Coins", root);
    piece->fuelParent = GameObject::Create("Fuels", root);
    piece->reviveParent = GameObject::Create("Revives", root);
    piece->mapParent = GameObject::Create("Map", root);
    // With this offset a world position of (20, 30) becomes (15, 25) inside the group. An import
    // that wrote the line's numbers as local values would put the coin at (25, 35) and be caught.
    piece->coinParent->transform().localPosition = {5, 5, 0};
    piece->listObTemplate = OB_TEMPLATES;
    // Entry i holds the look of map id i, so the id works as an index. A smaller count leaves the
    // higher ids without a style: with 3, only ids 0 to 2 have one.
    for (int i = 0; i < styles; ++i) piece->listShapeStyle.push_back(TerainStyle::ForMap(static_cast<MapId>(i)));
    return piece;
  }

  // Position and rotation are set in world terms after parenting, so pos is what the exporter
  // should print whatever the group's offset. The order replaces the 7 that Prop gives, and
  // objects without a sprite ignore it.
  GameObject* Place(const char* path, GameObject* group, Vector2 pos, float rotation = 0, int order = 0) {
    GameObject* o = Resources::Instantiate(path, group);
    o->transform().SetPosition({pos.x, pos.y, 0});
    o->transform().SetRotation(rotation);
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->sortingOrder = order;
    return o;
  }

  // Points are appended by inserting at the current count, which keeps the given order. The
  // rebuild is completed before returning, so no test starts with a pending outline.
  GameObject* AddTerain(MapPath* piece, Vector2 pos, const std::vector<SplinePoint>& points) {
    GameObject* t = Resources::Instantiate(MapPath::DEFAULT_TERAIN_TEMPLATE, piece->gameObject());
    t->transform().SetPosition({pos.x, pos.y, 0});
    auto* shape = t->GetComponent<SplineShapeTerain>();
    for (const SplinePoint& p : points) shape->spline.InsertPointAt(shape->spline.GetPointCount(), p);
    shape->Rebuild().Complete();
    return t;
  }

  // A finished piece laid out as an import lays it out: groups first, then terrain pieces.
  MapPath* MakeSource() {
    MapPath* piece = MakeBase();
    piece->mapId = MapId::DESERT;
    piece->sound = 4;
    piece->isFixedCamera = true;
    piece->gravityY = -9.5f;
    piece->mapLength = 350;
    piece->listStrPlayingData = {R"({"carId":2,"data":"1,2"})"};
    GameObject* map = piece->mapParent.Get();
    // Creation order matters from here on: the round trip test addresses the exported lines by
    // index, with coins at 0 and 1, fuel at 2, the revive point at 3 and the map group from 4.
    Place("Test/Maps/Coin", piece->coinParent.Get(), {20.5f, 3.25f})->GetComponent<TestCoin>()->value = 25;
    Place("Test/Maps/Coin", piece->coinParent.Get(), {21.75f, 3.5f})->GetComponent<TestCoin>()->value = 100;
    Place("Test/Maps/Fuel", piece->fuelParent.Get(), {80, 4.5f});
    Place("Test/Maps/Revive", piece->reviveParent.Get(), {60.25f, 2});
    Place("Test/Maps/Gate", map, {3.5f, 1.25f});
    // Three decimals on purpose: the expected line holds 12.34, so the third decimal is dropped
    // and not rounded, which would have given 12.35.
    Place("Test/Maps/Plank", map, {12.348f, -3.5f}, 15.27f, 3);
    Place("Test/Maps/Lava", map, {90, -1}, 0, 2)->GetComponent<SpriteRenderer>()->drawSize = {4.5f, 1.25f};
    Place("Test/Maps/Stone", map, {95.5f, 0.75f});
    GameObject* bridge = Place("Test/Maps/Bridge", map, {54, 1});
    // The ends are moved after the bridge itself, since moving the parent later would carry the
    // children along and shift their world positions.
    bridge->FindChild("From")->transform().SetPosition({50, 1, 0});
    bridge->FindChild("To")->transform().SetPosition({58.5f, 1.5f, 0});
    Place("Test/Maps/TrunkLong", map, {140.25f, 2.5f}, 345, 1);
    Place("Test/Maps/Water", map, {150, -2}, 90, 4)->GetComponent<SpriteRenderer>()->drawSize = {12, 3.5f};
    Place("Test/Maps/Gate", map, {345.25f, 3});
    AddTerain(piece, {0, 0},
              {{{0, -10}, ShapeTangentMode::LINEAR, {}, {}},
               {{120.5f, -10}, ShapeTangentMode::LINEAR, {}, {}},
               {{120.5f, 2}, ShapeTangentMode::CONTINUOUS, {2.5f, 0.5f}, {-2.5f, -0.5f}},
               {{60.25f, 6.75f}, ShapeTangentMode::BROKEN, {4, 1}, {-3, 2.5f}},
               {{0, 2}, ShapeTangentMode::LINEAR, {}, {}}});
    AddTerain(piece, {120.5f, -2.25f},
              {{{0, -8}, ShapeTangentMode::LINEAR, {}, {}},
               {{229.5f, -8}, ShapeTangentMode::LINEAR, {}, {}},
               {{110, 9.5f}, ShapeTangentMode::CONTINUOUS, {8, 0}, {-8, 0}},
               {{0, 4.25f}, ShapeTangentMode::LINEAR, {}, {}}});
    return piece;
  }

  std::vector<SplineShapeTerain*> Terains(MapPath* piece) {
    std::vector<SplineShapeTerain*> out;
    piece->gameObject()->GetComponentsInChildren(out, true);
    return out;
  }

  MapObjectBindings savedBindings;
  Log::Sink previousSink;
  std::vector<std::string> errors, infos;
};

TEST_F(MapText, ExportImportExportGivesTheSameText) {
  MapPath* source = MakeSource();
  const MapPathToTxtData exported = MapPathToTxtData::ExportMap(*source);
  ASSERT_EQ(exported.listTerain.size(), 2u);
  // Four objects in the coin, fuel and revive groups plus eight in the map group; the two terrain
  // pieces go to their own list and are not counted here.
  ASSERT_EQ(exported.listOb.size(), 12u);
  EXPECT_EQ(exported.listOb[0], "2,20.5,3.25,25");
  EXPECT_EQ(exported.listOb[5], "5,12.34,-3.5,15.27,3");
  EXPECT_EQ(exported.listOb[6], "10,90,-1,0,4.5,1.25,2");
  EXPECT_EQ(exported.listOb[8], "9,54,1,50,1,58.5,1.5");
  // A point line reads x, y, tangent mode, left tangent x and y, then right tangent x and y. The 2
  // stands for BROKEN.
  EXPECT_EQ(exported.listTerain[0].listPoint[3], "60.25,6.75,2,4,1,-3,2.5");
  const std::string text = exported.ToText();

  MapPath* copy = MakeBase();
  copy->gameObject()->transform().localPosition = {0, 0, 0};
  std::string error;
  ASSERT_TRUE(MapPathToTxtData::ImportMap(*copy, text, &error)) << error;
  EXPECT_EQ(MapPathToTxtData::ExportMap(*copy).ToText(), text);
  EXPECT_TRUE(errors.empty());
}

// Pins the exact spelling of the text, including key order and "200.0" as a JSON number beside a
// bare "200" inside a line. The value 44.44 is a useful probe: the nearest float lies slightly
// below it, so simply cutting that float after two decimals would print 44.43.
TEST_F(MapText, ServerTextImportsAndExportsUnchanged) {
  const std::string text =
      R"({"mapId":2,"sound":3,"isFixedCamera":false,"gravityY":-12.5,"mapLength":200.0,)"
      R"("listTerain":[{"pos":{"x":0.0,"y":-1.5},"listPoint":["0,-6,0,0,0,0,0","200,-6,0,0,0,0,0",)"
      R"("200,3,1,1.5,0,-1.5,0","100,8.5,2,3,-1,-2.5,2","0,3,0,0,0,0,0"]}],)"
      R"("listOb":["2,15,4.5,500","3,70,9","4,100,8","1,190,4.5","0,2,4","16,44.44,2,10,-2","13,120,1,0,3,0.5,5"],)"
      R"("listStrPlayingData":[]})";
  MapPath* piece = MakeBase();
  std::string error;
  ASSERT_TRUE(MapPathToTxtData::ImportMap(*piece, text, &error)) << error;
  // Objects come back grouped (coins, fuel, revive points, then the rest), in line order.
  EXPECT_EQ(MapPathToTxtData::ExportMap(*piece).ToText(),
            R"({"mapId":2,"sound":3,"isFixedCamera":false,"gravityY":-12.5,"mapLength":200.0,)"
            R"("listTerain":[{"pos":{"x":0.0,"y":-1.5},"listPoint":["0,-6,0,0,0,0,0","200,-6,0,0,0,0,0",)"
            R"("200,3,1,1.5,0,-1.5,0","100,8.5,2,3,-1,-2.5,2","0,3,0,0,0,0,0"]}],)"
            R"("listOb":["2,15,4.5,500","3,70,9","4,100,8","1,190,4.5","0,2,4","16,44.44,2,10,-2","13,120,1,0,3,0.5,5"],)"
            R"("listStrPlayingData":[]})");
  EXPECT_EQ(infos.size(), 2u);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test that
  // leaves the measured time open.
  EXPECT_EQ(infos[0].rfind("Time Import Terain: ", 0), 0u);
  EXPECT_EQ(infos[1].rfind("Time Import Object: ", 0), 0u);
}

TEST_F(MapText, ImportBuildsTerrainAndObjectsIntoTheBasePiece) {
  MapPath* piece = MakeBase();
  // These three are given values before the import so that a reset to defaults would show up
  // below.
  piece->mapVersion = 7;
  piece->maxRankToUnlockNextLevel = 2;
  piece->rewardCarId = 4;
  // The keys sound, gravityY and mapLength are left out to exercise the defaults. The object lines
  // mix the groups, so the child indexes checked later follow line order within each group and not
  // the overall line number.
  const std::string text =
      R"({"mapId":5,"listTerain":[{"pos":{"x":10.5,"y":-2},"listPoint":["0,0,0,0,0,0,0","30,0,0,0,0,0,0",)"
      R"("30,5,2,1,1,-1,2","0,5,0,0,0,0,0"]}],)"
      R"("listOb":["2,20,30,25","3,40,5","4,50,6","0,2,3","1,190,4","8,12,3","10,60,-1,15.5,4.5,1.25,2","9,70,1,66,1,74.5,2"]})";
  std::string error;
  ASSERT_TRUE(MapPathToTxtData::ImportMap(*piece, text, &error)) << error;

  EXPECT_EQ(piece->mapId, MapId::MOON);
  EXPECT_EQ(piece->sound, 0);
  EXPECT_EQ(piece->gravityY, 0.0f) << "absent keys take the text's defaults";
  EXPECT_EQ(piece->mapLength, 200.0f);
  EXPECT_EQ(piece->mapVersion, 7) << "not part of the text: the base piece's value stays";
  EXPECT_EQ(piece->maxRankToUnlockNextLevel, 2);
  EXPECT_EQ(piece->rewardCarId, 4);

  std::vector<SplineShapeTerain*> terains = Terains(piece);
  ASSERT_EQ(terains.size(), 1u);
  GameObject* terain = terains[0]->gameObject();
  EXPECT_TRUE(terain->activeInHierarchy());
  EXPECT_EQ(terain->tag, "Land");
  EXPECT_EQ(terain->transform().GetPosition(), Vector3(10.5f, -2, 0));
  const Spline& spline = terains[0]->spline;
  ASSERT_EQ(spline.GetPointCount(), 4);
  EXPECT_EQ(spline.GetTangentMode(2), ShapeTangentMode::BROKEN);
  EXPECT_EQ(spline.GetLeftTangent(2), Vector2(1, 1));
  EXPECT_EQ(spline.GetRightTangent(2), Vector2(-1, 2));
  EXPECT_FALSE(terains[0]->IsRebuildPending()) << "each piece is complete when the import returns";
  auto* renderer = terain->GetComponent<ShapeRenderer>();
  EXPECT_EQ(renderer->Points(), terains[0]->Outline());
  // The spline has only four points, so an outline with more than four shows that the tangents at
  // the third point were turned into extra curve points.
  EXPECT_GT(renderer->Points().size(), 4u);
  EXPECT_EQ(TerainStyle::From(*renderer), TerainStyle::ForMap(MapId::MOON));

  GameObject* coins = piece->coinParent.Get();
  ASSERT_EQ(coins->childCount(), 1);
  GameObject* coin = coins->GetChild(0);
  EXPECT_EQ(coin->GetComponent<TestCoin>()->value, 25);
  EXPECT_EQ(coin->transform().GetPosition(), Vector3(20, 30, 0)) << "moving under a group keeps the world position";
  EXPECT_EQ(piece->fuelParent->childCount(), 1);
  EXPECT_EQ(piece->reviveParent->childCount(), 1);

  GameObject* map = piece->mapParent.Get();
  // Of the eight object lines, the coin, fuel and revive point went to their own groups. That
  // leaves start gate, finish gate, stone, lava and bridge, in this order.
  ASSERT_EQ(map->childCount(), 5);
  EXPECT_EQ(map->GetChild(0)->GetComponent<TestGate>()->mode, 0);
  EXPECT_EQ(map->GetChild(1)->GetComponent<TestGate>()->mode, 1);
  GameObject* stone = map->GetChild(2);
  EXPECT_EQ(stone->transform().GetRotation(), 0.0f) << "a stone's line carries no rotation";
  EXPECT_EQ(stone->GetComponent<SpriteRenderer>()->sortingOrder, 0) << "nor a draw order";
  GameObject* lava = map->GetChild(3);
  EXPECT_FLOAT_EQ(lava->transform().GetRotation(), 15.5f);
  EXPECT_EQ(lava->GetComponent<SpriteRenderer>()->sortingOrder, 2);
  EXPECT_EQ(lava->GetComponent<SpriteRenderer>()->drawSize, Vector2(4.5f, 1.25f));
  auto* bridge = map->GetChild(4)->GetComponent<TestBridge>();
  // Exactly one build: a second call would leave the same end points and go unnoticed without the
  // counter.
  EXPECT_EQ(bridge->builds, 1);
  EXPECT_EQ(bridge->from, Vector3(66, 1, 0));
  EXPECT_EQ(bridge->to, Vector3(74.5f, 2, 0));
}

TEST_F(MapText, MapIdWithoutAStyleKeepsTheTemplatesLook) {
  // Three styles cover ids 0 to 2, so the id 3 in the text is the first one past the end of the
  // list.
  MapPath* piece = MakeBase(3);
  ASSERT_TRUE(MapPathToTxtData::ImportMap(
      *piece, R"({"mapId":3,"listTerain":[{"pos":{"x":0,"y":0},"listPoint":["0,0,0,0,0,0,0","5,0,0,0,0,0,0","5,5,0,0,0,0,0"]}]})"));
  SplineShapeTerain* shape = Terains(piece).at(0);
  EXPECT_FALSE(shape->Style().has_value());
  EXPECT_EQ(TerainStyle::From(*shape->GetComponent<ShapeRenderer>()), TerainStyle::ForMap(MapId::COUNTRY_SIDE));

  // The other side of the same boundary: id 2 is the last entry and must still be applied. Its
  // terrain element also has no "pos" key, which is accepted, unlike an explicit null.
  MapPath* last = MakeBase(3);
  ASSERT_TRUE(MapPathToTxtData::ImportMap(*last, R"({"mapId":2,"listTerain":[{"listPoint":[]}]})"));
  EXPECT_EQ(Terains(last).at(0)->Style(), TerainStyle::ForMap(MapId::FOREST));
  EXPECT_TRUE(Terains(last).at(0)->Outline().empty()) << "a piece with no points still rebuilds, to nothing";
  // One finished rebuild even though there was nothing to build, which tells an empty result apart
  // from a rebuild that never ran.
  EXPECT_EQ(Terains(last).at(0)->BuiltGeneration(), 1u);
}

TEST_F(MapText, BadInputFailsTheImportWithOneLoggedLine) {
  const std::string terain = R"({"pos":{"x":0,"y":0},"listPoint":["0,0,0,0,0,0,0","5,0,0,0,0,0,0","5,5,0,0,0,0,0"]})";
  struct Case {
    const char* what;
    std::string text;
    const char* reasonPart;
  };
  // The last column is only a part of the expected reason, so the wording around it may change
  // freely. Absent keys are fine, as other tests show, whereas null, a wrong type, a value out of
  // range or a short line each fail the import.
  const std::vector<Case> cases = {
      {"empty text", "", "not JSON"},
      {"malformed JSON", R"({"mapId":0,"listOb":["3,1,2")", "not JSON"},
      {"not an object", R"([1,2,3])", "not a JSON object"},
      {"wrong value type", R"({"mapId":"desert"})", "mapId"},
      {"wrong list type", R"({"listOb":"3,1,2"})", "listOb"},
      {"gravity out of range", R"({"gravityY":1e300})", "gravityY out of range"},
      {"listTerain null", R"({"listTerain":null})", "listTerain is null"},
      {"listOb null", R"({"listOb":null})", "listOb is null"},
      {"terrain element null", R"({"listTerain":[null]})", "listTerain[0] is null"},
      {"listPoint null", R"({"listTerain":[{"pos":{"x":0,"y":0},"listPoint":null}]})", "listPoint is null"},
      {"pos null", R"({"listTerain":[{"pos":null,"listPoint":[]}]})", "pos is null"},
      {"object line null", R"({"listOb":[null]})", "object line"},
      {"short point line", R"({"listTerain":[{"listPoint":["1,2,0,0,0,0"]}]})", "expected 7 values"},
      {"unparsable point value", R"({"listTerain":[{"listPoint":["1,2,0,0,zero,0,0"]}]})", "is not a number"},
      {"bad tangent mode", R"({"listTerain":[{"listPoint":["1,2,4,0,0,0,0"]}]})", "tangent mode 4"},
      {"point out of range", R"({"listTerain":[{"listPoint":["1e30,2,0,0,0,0,0"]}]})", "out of range"},
      {"terrain position out of range", R"({"listTerain":[{"pos":{"x":1e300,"y":0}}]})", "out of range"},
      {"short object line", R"({"listOb":["5,1,2,3"]})", "expected 5 values"},
      {"unparsable object value", R"({"listOb":["2,1,2,lots"]})", "coin value"},
      {"unknown object type", R"({"listOb":["17,1,2"]})", "unknown object type 17"},
      {"negative object type", R"({"listOb":["-1,1,2"]})", "unknown object type -1"},
      {"type without a slot", R"({"listOb":["16,1,2,0,0"]})", "no template slot for type 16"},
      {"missing template", R"({"listOb":["8,1,2"]})", "template 'Test/Maps/NoSuchStone' is missing"},
      {"missing terrain template", "{\"listTerain\":[" + terain + "]}", "terrain template 'Test/Maps/NoTerain'"},
  };
  for (const Case& c : cases) {
    errors.clear();
    MapPath* piece = MakeBase();
    // Three cases need a damaged base piece as well as a text, and they are picked by their label.
    // Renaming a label in the table without changing it here would leave the piece intact, and the
    // expected failure would not come. Cutting the list to 16 entries removes index 16, the
    // highest type.
    if (c.what == std::string("type without a slot")) piece->listObTemplate.resize(16);
    if (c.what == std::string("missing template")) piece->listObTemplate[8] = "Test/Maps/NoSuchStone";
    if (c.what == std::string("missing terrain template")) piece->terainTemplate = "Test/Maps/NoTerain";
    std::string error;
    EXPECT_FALSE(MapPathToTxtData::ImportMap(*piece, c.text, &error)) << c.what;
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.what << " -> " << error;
    // ASSERT and not EXPECT, because the next lines read errors[0] and would run past the end of
    // an empty list.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0], "ImportMap failed: " + error) << c.what;
    // The reason must stay on one line in the log, whatever the JSON parser's own message looks
    // like.
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << c.what;
  }
}

// A failed import is not rolled back. Terrain comes first, then the objects line by line: the fuel
// line "3,1,2" succeeds, and "7,1" stops the import because it is too short. The caller is
// therefore left with a partly filled piece after a false result.
TEST_F(MapText, WhatWasBuiltBeforeAnErrorStays) {
  MapPath* piece = MakeBase();
  EXPECT_FALSE(MapPathToTxtData::ImportMap(
      *piece, R"({"listTerain":[{"listPoint":["0,0,0,0,0,0,0","5,0,0,0,0,0,0","5,5,0,0,0,0,0"]}],"listOb":["3,1,2","7,1"]})"));
  EXPECT_EQ(Terains(piece).size(), 1u);
  EXPECT_EQ(piece->fuelParent->childCount(), 1);
  EXPECT_EQ(piece->mapParent->childCount(), 0);
}

// The rules are tried in a fixed order and the first match wins, so names containing two keywords
// show which rule comes first. Gates share one tag and are told apart by world x: 9.99 exports as
// a start gate, while 10 is already a finish gate.
TEST_F(MapText, ExporterDecidesTypesByTagThenNameInItsOrder) {
  struct Case {
    const char* name;
    const char* tag;
    bool sprite;
    Vector2 pos;
    const char* line;  // null: not exported
  };
  const std::vector<Case> cases = {
      {"Gate", "Gate", false, {9.99f, 1}, "0,9.99,1"},
      {"Gate", "Gate", false, {10, 1}, "1,10,1"},
      {"PlankBox", "Fuel", false, {1, 1}, "3,1,1"},           // tags come before names
      {"Anything", "Revive", false, {1, 1}, "4,1,1"},
      {"TrunkLong1", "Untagged", true, {1, 1}, "15,1,1,0,0"},  // not TRUNK
      {"Trunk2", "Untagged", true, {1, 1}, "14,1,1,0,0"},
      {"StoneBox", "Untagged", true, {1, 1}, "8,1,1"},         // Stone is tested before Box
      {"ThanCau", "Untagged", false, {1, 1}, "16,1,1,0,0"},
      {"IceLava", "Untagged", true, {1, 1}, "10,1,1,0,1,1,0"}, // Lava before Ice
      {"Water", "Untagged", false, {1, 1}, nullptr},           // sized kinds need a sprite
      {"Coin", "Coin", true, {1, 1}, nullptr},                 // no coin component
      {"Bridge", "Untagged", false, {1, 1}, nullptr},          // no bridge component
      {"Terain", "Untagged", false, {1, 1}, nullptr},          // not tagged Land: matches no rule
      {"Tree", "Untagged", true, {1, 1}, nullptr},
  };
  for (const Case& c : cases) {
    GameObject* o = Prop(nullptr, c.name, c.tag, c.sprite);
    // Replaces the 7 set by Prop, so the order at the end of the expected lines is 0. Objects
    // without a sprite, such as ThanCau, print 0 there too.
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->sortingOrder = 0;
    o->transform().SetPosition({c.pos.x, c.pos.y, 0});
    // A fresh object for each case, so that listOb holds at most the line of this one AddOb call.
    MapPathToTxtData data;
    EXPECT_EQ(data.AddOb(*o), c.line != nullptr) << c.name;
    if (c.line) {
      ASSERT_EQ(data.listOb.size(), 1u);
      EXPECT_EQ(data.listOb[0], c.line) << c.name;
    } else {
      EXPECT_TRUE(data.listOb.empty()) << c.name;
    }
  }
}

TEST_F(MapText, ExporterVisitsDescendantsDepthFirstAndReadsWorldValues) {
  MapPath* piece = MakeBase();
  GameObject* map = piece->mapParent.Get();
  // The group is moved far from the origin before anything is placed in it. Local values would
  // differ from the expected lines by 100 and -50, which makes the use of world positions visible.
  map->transform().localPosition = {100, -50, 0};
  GameObject* plank = Place("Test/Maps/Plank", map, {1, 2}, 0, 1);
  Place("Test/Maps/Stone", plank, {3, 4});  // a child of the plank comes before the plank's next sibling
  Place("Test/Maps/Fuel", map, {5, 6});
  // Covers two rules at once: the rotation of -15 is written as 345, and an inactive object is
  // exported like an active one.
  GameObject* hidden = Place("Test/Maps/Box", map, {7, 8}, -15);
  hidden->SetActive(false);
  GameObject* noShape = GameObject::Create("Terain7", map);
  noShape->tag = "Land";  // a terrain piece without its shape is skipped, not an object

  const MapPathToTxtData data = MapPathToTxtData::ExportMap(*piece);
  // The stone at (3, 4) follows its parent plank directly and precedes the fuel, which is the
  // plank's sibling. The fuel sits in the map group here and still gets type 3, so the tag decides
  // and not the group.
  EXPECT_EQ(data.listOb, (std::vector<std::string>{"5,1,2,0,1", "8,3,4", "3,5,6", "7,7,8,345,0"}));
  EXPECT_TRUE(data.listTerain.empty());
}

}  // namespace
