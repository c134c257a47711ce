/*
 * Checks two kinds of lazily created single components. Singleton returns an object already placed
 * in the scene or makes one that survives scene changes, and gives null once that object is
 * destroyed. SingletonTemplate builds a view from a registered template under the current scene's
 * canvas and builds it again after it has been destroyed. The instance and its flags are static
 * per class, so they outlive an engine and must be reset before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/SingletonTemplate.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace {

class TestService : public Singleton<TestService> {
 public:
  static constexpr const char* TYPE_NAME = "TestService";
  // Counts Init calls, which happen when Instance has to create the object and not when it finds
  // one already placed.
  int inits = 0;

 protected:
  void Init() override { ++inits; }
};

class OtherService : public Singleton<OtherService> {
 public:
  static constexpr const char* TYPE_NAME = "OtherService";
};

class DialogTest : public SingletonTemplate<DialogTest> {
 public:
  static constexpr const char* TYPE_NAME = "DialogTest";
  // The path under which the layout is registered, and the place wanted among the container's
  // children.
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogTest", 100};
};

class DialogWithoutTemplate : public SingletonTemplate<DialogWithoutTemplate> {
 public:
  static constexpr const char* TYPE_NAME = "DialogWithoutTemplate";
  // No layout is registered under this path, which is what sends Instance down its error branch.
  static constexpr TemplateAttribute TEMPLATE_ATTRIBUTE{"Dialogs/DialogWithoutTemplate", 100};
};

// Like the sound manager: no template, lives for the whole run.
class TestSoundManager : public SingletonTemplate<TestSoundManager> {
 public:
  static constexpr const char* TYPE_NAME = "TestSoundManager";
};

// Tells a view that was built again from one that was merely returned again; SetUp sets it back to
// zero.
int dialogBuilds = 0;

GameObject* BuildDialogTest(GameObject* parent) {
  ++dialogBuilds;
  GameObject* root = GameObject::Create("DialogTestLayout", parent);
  // Placement a layout might carry; the view base puts it back to scale 1 at the origin.
  root->transform().localScale = {2, 2, 1};
  root->transform().localPosition = {5, 3, 0};
  root->AddComponent<DialogTest>();
  GameObject::Create("Panel", root);
  return root;
}
REGISTER_TEMPLATE("Dialogs/DialogTest", BuildDialogTest);

// A canvas whose container already holds `views` children.
void BuildCanvas(int views) {
  GameObject* canvas = GameObject::Create("MainCanvas");
  GameObject::Create("Background", canvas);
  // AllView is the container that views go into; Background beside it is there so that the
  // container is not the canvas's first child.
  GameObject* allView = GameObject::Create("AllView", canvas);
  for (int i = 0; i < views; ++i) GameObject::Create("View" + std::to_string(i), allView);
}
void BuildHomeScene(Scene&) { BuildCanvas(3); }
// 150 children are more than the index of 100, so a view has to be inserted among them; the 3 in
// the home scene force it to the end instead.
void BuildRaceScene(Scene&) { BuildCanvas(150); }
void BuildEmptyScene(Scene&) {}
REGISTER_SCENE("SingletonTestHome", BuildHomeScene);
REGISTER_SCENE("SingletonTestRace", BuildRaceScene);
REGISTER_SCENE("SingletonTestEmpty", BuildEmptyScene);

class SingletonTest : public ::testing::Test {
 protected:
  // Destroying a service's object sets its static applicationIsQuitting flag, after which Instance
  // returns null. Without these resets a test could inherit that state from the one before it. A
  // new singleton class used in these tests needs its own line here.
  void SetUp() override {
    TestService::ResetInstance();
    OtherService::ResetInstance();
    DialogTest::ResetInstance();
    DialogWithoutTemplate::ResetInstance();
    TestSoundManager::ResetInstance();
    dialogBuilds = 0;
    SceneManager::LoadSceneNow("SingletonTestEmpty");
  }

  // An object survives a scene change if it belongs to the persistent scene, so comparing scenes
  // answers this without loading another one.
  static bool Persistent(const Component* c) { return c->gameObject()->scene() == SceneManager::GetPersistentScene(); }

  Engine engine{EngineOptions{}};
};

TEST_F(SingletonTest, CreatesOneSurvivingInstanceWhenNoneExists) {
  TestService* service = TestService::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->gameObject()->name, "(Singleton) TestService");
  EXPECT_TRUE(Persistent(service));
  EXPECT_EQ(service->inits, 1);

  // Loading a scene destroys the objects of the previous one, so getting the same pointer back
  // without a second Init shows that the service was kept and not made anew.
  SceneManager::LoadSceneNow("SingletonTestHome");
  EXPECT_EQ(TestService::Instance(), service);
  EXPECT_EQ(service->inits, 1);
  EXPECT_EQ(GameObject::FindObjectsOfType<TestService>().size(), 1u);
}

TEST_F(SingletonTest, ExistingObjectIsReturnedWithoutInit) {
  auto* placed = GameObject::Create("Services")->AddComponent<TestService>();
  EXPECT_EQ(TestService::Instance(), placed);
  EXPECT_EQ(placed->inits, 0);
  // A service placed in a scene stays there and dies with it; only one created by Instance is
  // moved to the persistent scene.
  EXPECT_FALSE(Persistent(placed));
  EXPECT_EQ(GameObject::Find("(Singleton) TestService"), nullptr);
}

TEST_F(SingletonTest, AfterItsObjectIsDestroyedInstanceIsNoneAndNothingIsCreated) {
  struct Case {
    const char* what;
    // Each function brings the service into being as well as destroying it, since the reset before
    // it leaves no instance.
    std::function<void(Engine&)> destroy;
  };
  const std::vector<Case> cases = {
      {"destroyed at the end of the frame",
       [](Engine& e) {
         GameObject::Destroy(TestService::Instance()->gameObject());
         e.Frame();
       }},
      {"destroyed at once", [](Engine&) { GameObject::DestroyImmediate(TestService::Instance()->gameObject()); }},
      {"scene object gone with its scene",
       [](Engine&) {
         // Placed by hand because an instance created by Instance would survive the scene change
         // and the case would not test anything.
         GameObject::Create("Services")->AddComponent<TestService>();
         ASSERT_NE(TestService::Instance(), nullptr);
         SceneManager::LoadSceneNow("SingletonTestHome");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left the quitting flag set, which would make Instance return null inside
    // the next destroy function.
    TestService::ResetInstance();
    c.destroy(engine);
    EXPECT_TRUE(TestService::applicationIsQuitting);
    EXPECT_EQ(TestService::Instance(), nullptr);
    EXPECT_TRUE(GameObject::FindObjectsOfType<TestService>(true).empty());
    // Per class: another service is unaffected.
    EXPECT_NE(OtherService::Instance(), nullptr);
  }
}

TEST_F(SingletonTest, ViewIsBuiltAgainUnderEachScenesContainerAtIndex100) {
  SceneManager::LoadSceneNow("SingletonTestHome");
  DialogTest* home = DialogTest::Instance();
  ASSERT_NE(home, nullptr);
  GameObject* homeAllView = GameObject::Find("MainCanvas/AllView");
  EXPECT_EQ(home->gameObject()->parent(), homeAllView);
  // The three existing views hold places 0 to 2, so the wanted index of 100 is cut down to 3.
  EXPECT_EQ(home->gameObject()->GetSiblingIndex(), 3) << "fewer than 100 children: last place";
  EXPECT_EQ(home->gameObject()->name, "DialogTest");
  // The layout was built with scale 2 and position (5, 3); the view resets both when it is
  // attached.
  EXPECT_EQ(home->transform()->localScale.x, 1.0f);
  EXPECT_EQ(home->transform()->localScale.y, 1.0f);
  EXPECT_EQ(home->transform()->localPosition.x, 0.0f);
  EXPECT_EQ(home->transform()->localPosition.y, 0.0f);
  EXPECT_FALSE(Persistent(home)) << "a view under a canvas dies with its scene";
  EXPECT_EQ(DialogTest::Instance(), home);
  EXPECT_EQ(dialogBuilds, 1);

  Handle<DialogTest> homeHandle = home;
  SceneManager::LoadSceneNow("SingletonTestRace");
  EXPECT_FALSE(homeHandle);
  // Asking IsAwake does not build the view, unlike Instance; the build count would otherwise be
  // off further down.
  EXPECT_FALSE(DialogTest::IsAwake());

  DialogTest* race = DialogTest::Instance();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(dialogBuilds, 2);
  GameObject* raceAllView = GameObject::Find("MainCanvas/AllView");
  EXPECT_EQ(race->gameObject()->parent(), raceAllView);
  // With 150 children already there, index 100 exists, so the view lands in the middle and 50
  // siblings stay behind it.
  EXPECT_EQ(race->gameObject()->GetSiblingIndex(), 100);
  EXPECT_EQ(raceAllView->childCount(), 151);
  EXPECT_TRUE(DialogTest::IsAwake());

  // Closing destroys the view; the next access builds a fresh one.
  GameObject::Destroy(race->gameObject());
  engine.Frame();
  EXPECT_NE(DialogTest::Instance(), nullptr);
  EXPECT_EQ(dialogBuilds, 3);
}

TEST_F(SingletonTest, ViewContainerFallsBackToCanvasAndTheCanvasItself) {
  struct Case {
    const char* what;
    std::function<void()> build;
    std::string parentPath;  // empty: a root that survives scene changes
  };
  const std::vector<Case> cases = {
      {"MainCanvas wins over Canvas",
       [] {
         // The lesser canvas is created first, so the result cannot come from creation order.
         GameObject::Create("AllView", GameObject::Create("Canvas"));
         GameObject::Create("AllView", GameObject::Create("MainCanvas"));
       },
       "MainCanvas/AllView"},
      {"Canvas when there is no MainCanvas", [] { GameObject::Create("AllView", GameObject::Create("Canvas")); },
       "Canvas/AllView"},
      {"the canvas itself without AllView", [] { GameObject::Create("Panel", GameObject::Create("MainCanvas")); },
       "MainCanvas"},
      {"no canvas at all", [] {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading the empty scene removes the canvas and the view of the previous case, so each one
    // starts with nothing to find.
    SceneManager::LoadSceneNow("SingletonTestEmpty");
    c.build();
    DialogTest* view = DialogTest::Instance();
    ASSERT_NE(view, nullptr);
    if (c.parentPath.empty()) {
      EXPECT_EQ(view->gameObject()->parent(), nullptr);
      EXPECT_TRUE(Persistent(view));
      // Without a canvas the view becomes a persistent root that no scene change removes, so it
      // has to be destroyed by hand or a case added after this one would get it back.
      GameObject::DestroyImmediate(view->gameObject());
    } else {
      EXPECT_EQ(view->gameObject()->parent(), GameObject::Find(c.parentPath));
      EXPECT_FALSE(Persistent(view));
    }
  }
}

TEST_F(SingletonTest, ObjectAlreadyNamedAfterTheViewIsUsedAsItIs) {
  GameObject* holder = GameObject::Create("Holder");
  GameObject* named = GameObject::Create("DialogTest", holder);
  // A usable container is present, yet the view stays under Holder: an object with the view's name
  // wins over building from the template and over moving to AllView.
  BuildCanvas(0);

  DialogTest* view = DialogTest::Instance();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject(), named);
  EXPECT_EQ(named->parent(), holder);
  EXPECT_FALSE(Persistent(view));
  EXPECT_EQ(dialogBuilds, 0);
}

TEST_F(SingletonTest, MissingTemplateLeavesAnEmptyNamedObjectAndOneErrorLine) {
  std::vector<std::string> errors;
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::ERROR) errors.push_back(line);
  });
  BuildCanvas(2);
  DialogWithoutTemplate* view = DialogWithoutTemplate::Instance();
  // The sink refers to the local errors list, and a failing ASSERT returns from the test at once,
  // so the old sink is put back before any check.
  Log::SetSink(previous);

  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject()->name, "DialogWithoutTemplate");
  EXPECT_EQ(view->gameObject()->childCount(), 0);
  // Has to be an ASSERT, because the next line reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Dialogs/DialogWithoutTemplate"), std::string::npos) << errors[0];
}

TEST_F(SingletonTest, ViewWithoutTemplateLivesAcrossScenes) {
  TestSoundManager* sound = TestSoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->gameObject()->name, "TestSoundManager");
  EXPECT_TRUE(Persistent(sound));
  SceneManager::LoadSceneNow("SingletonTestHome");
  EXPECT_EQ(TestSoundManager::Instance(), sound);
  EXPECT_TRUE(TestSoundManager::IsAwake());
}

TEST_F(SingletonTest, SetParentMovesTheViewAndIgnoresNull) {
  GameObject* panel = GameObject::Create("Panel");
  TestSoundManager* view = TestSoundManager::Instance();
  view->SetParent(nullptr);
  EXPECT_EQ(view->gameObject()->parent(), nullptr);
  // Load with a parent ends in the same move as SetParent with a real object.
  view->Load(panel);
  EXPECT_EQ(view->gameObject()->parent(), panel);
}

}  // namespace
