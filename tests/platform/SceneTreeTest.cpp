/*
 * Checks the object tree and what is built on it: transforms, parenting, sibling order, lookups,
 * scene changes and templates. Small scenes and templates are registered under names between the
 * tests, and the tests then load or instantiate them by those names. Where a call is meant to log
 * an error, the test announces the error to the fixture's log first, since an earlier line would
 * count as unexpected.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Resources.h"

namespace {
using SceneTree = EngineTest;

TEST_F(SceneTree, WorldTransformsComposeThroughParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 2, 1};
  GameObject* child = GameObject::Create("child", parent);
  child->transform().localPosition = {1, 0, 0};

  // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
  // the parent's (10, 0) to (10, 2).
  Vector3 p = child->transform().GetPosition();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(child->transform().GetRotation(), 90, 1e-4);

  // The way back: (12, 0) less the parent's position is (2, 0), turned by -90 degrees is (0, -2),
  // and divided by the scale of 2 is (0, -1).
  child->transform().SetPosition({12, 0, 0});
  EXPECT_NEAR(child->transform().localPosition.x, 0, 1e-4);
  EXPECT_NEAR(child->transform().localPosition.y, -1, 1e-4);

  // A round trip through world space must give the point back, which holds only if both directions
  // use the same rotation and scale.
  Vector3 back = child->transform().InverseTransformPoint(child->transform().TransformPoint({0.5f, 0.25f, 0}));
  EXPECT_NEAR(back.x, 0.5f, 1e-4);
  EXPECT_NEAR(back.y, 0.25f, 1e-4);
}

TEST_F(SceneTree, ReparentingKeepsWorldPoseAndActivationFollowsParent) {
  GameObject* a = GameObject::Create("a");
  a->transform().localPosition = {5, 5, 0};
  GameObject* b = GameObject::Create("b");
  b->transform().localPosition = {1, 1, 0};
  // By default the world pose is kept, so the local x becomes 1 - 5 = -4.
  b->SetParent(a);
  EXPECT_EQ(b->parent(), a);
  EXPECT_NEAR(b->transform().GetPosition().x, 1, 1e-4);
  EXPECT_NEAR(b->transform().localPosition.x, -4, 1e-4);

  a->SetActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  // Leaving the inactive parent makes b active in the hierarchy again, as b itself was never
  // switched off.
  b->SetParent(nullptr, false);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_NEAR(b->transform().GetPosition().x, -4, 1e-4) << "without worldPositionStays the local pose is kept";

#ifdef NDEBUG
  // A parent may not become its own descendant (debug builds stop there: see AssertTest).
  GameObject* c = GameObject::Create("c", b);
  log->ExpectError("cannot become a child of its own descendant");
  b->SetParent(c);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(c->parent(), b);
#endif
}

TEST_F(SceneTree, SiblingIndexOrdersChildren) {
  GameObject* p = GameObject::Create("p");
  GameObject* x = GameObject::Create("x", p);
  GameObject* y = GameObject::Create("y", p);
  GameObject* z = GameObject::Create("z", p);
  // The children go from x, y, z to z, x, y.
  z->SetSiblingIndex(0);
  EXPECT_EQ(p->GetChild(0), z);
  EXPECT_EQ(p->GetChild(1), x);
  // Now z, y, x. Moving y to the end below gives z, x, y.
  x->transform().SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), x);
  y->SetSiblingIndex(100);  // clamps to the end
  EXPECT_EQ(p->GetChild(2), y);
  EXPECT_EQ(y->GetSiblingIndex(), 2);
}

TEST_F(SceneTree, FindByNamePathTagAndTypeSeesOnlyActiveObjects) {
  class Marker : public Behaviour {};
  GameObject* car = GameObject::Create("Car");
  car->tag = "Player";
  GameObject* wheel = GameObject::Create("Wheel", car);
  wheel->AddComponent<Marker>();
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->tag = "Player";
  hidden->SetActive(false);

  EXPECT_EQ(GameObject::Find("Wheel"), wheel);
  EXPECT_EQ(GameObject::Find("Car/Wheel"), wheel);
  EXPECT_EQ(car->FindChild("Wheel"), wheel);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // Two objects carry the tag, but Hidden is inactive and is left out.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), wheel->GetComponent<Marker>());
  EXPECT_EQ(car->GetComponentInChildren<Marker>(), wheel->GetComponent<Marker>());
  car->SetActive(false);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
  // Passing true includes inactive objects, so the wheel under the inactive car is found again.
  EXPECT_NE(GameObject::FindObjectOfType<Marker>(true), nullptr);
}

// Lookups remember per class whether it is a T and where its T part sits: a class whose parts
// are not at the start of the object, and asking twice, still find exactly what a cast finds.
struct Badge {
  // The virtual destructor makes Badge polymorphic, which a dynamic_cast from it needs.
  virtual ~Badge() = default;
  int number = 7;
};
class Plain : public Behaviour {};
class Wheel : public Behaviour {};
// Badge is named first, so the Wheel part, and the Component inside it, usually sits behind it at
// an offset.
class BadgedWheel : public Badge, public Wheel {};
// The reverse layout: Plain comes first, so here it is the Badge part that sits at an offset.
class LateBadge : public Plain, public Badge {};

TEST_F(SceneTree, ComponentLookupsFindWhatACastFinds) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Plain>();
  auto* badged = a->AddComponent<BadgedWheel>();
  GameObject* b = GameObject::Create("b");
  auto* late = b->AddComponent<LateBadge>();
  auto* wheel = b->AddComponent<Wheel>();
  // Compared as void pointers, because comparing the typed pointers would convert one to the other
  // and hide the offset.
  ASSERT_NE(static_cast<void*>(static_cast<Component*>(badged)), static_cast<void*>(badged))
      << "the fixture needs a component whose Component part is not at its start";

  // The first round may fill what the lookups remember; the later rounds have to get the same
  // answers from it.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(a->GetComponent<BadgedWheel>(), badged);
    EXPECT_EQ(a->GetComponent<Wheel>(), static_cast<Wheel*>(badged));
    EXPECT_EQ(a->GetComponent<Badge>(), static_cast<Badge*>(badged));
    EXPECT_EQ(a->GetComponent<Badge>()->number, 7);
    // A miss has to be remembered per class as well: the BadgedWheel on a is a Badge but no
    // LateBadge.
    EXPECT_EQ(a->GetComponent<LateBadge>(), nullptr);
    EXPECT_EQ(b->GetComponent<Badge>(), static_cast<Badge*>(late));
    EXPECT_EQ(b->GetComponent<Plain>(), static_cast<Plain*>(late));
    EXPECT_EQ(b->GetComponent<Wheel>(), wheel);
    EXPECT_EQ(b->GetComponent<BadgedWheel>(), nullptr);
    // Plain and BadgedWheel are both Behaviours, the latter through Wheel.
    EXPECT_EQ(a->GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(b->GetComponents<Badge>(), std::vector<Badge*>{late});
  }
  // Destroys the one component only; its object and the Plain beside it stay.
  GameObject::DestroyImmediate(badged);
  EXPECT_EQ(a->GetComponent<Badge>(), nullptr);
  EXPECT_NE(a->GetComponent<Plain>(), nullptr);
}

void BuildSceneA(Scene&) { GameObject::Create("OnlyInA"); }
void BuildSceneB(Scene&) { GameObject::Create("OnlyInB"); }
REGISTER_SCENE("TEST_A", BuildSceneA);
REGISTER_SCENE("TEST_B", BuildSceneB);

TEST_F(SceneTree, SceneChangeHappensAtEndOfFrameAndSurvivorsMoveOver) {
  log->ExpectError("SceneManager: no scene named 'NO_SUCH_SCENE'");
  ASSERT_TRUE(SceneManager::LoadSceneNow("TEST_A"));
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject::Create("KeeperChild", keeper);
  // Marks only the parent. The child is expected to survive with it, and its path is looked up
  // after the change.
  GameObject::DontDestroyOnLoad(keeper);
  // A handle tests false once its object is gone, whereas a raw pointer would dangle after the
  // scene change.
  Handle<GameObject> inA(GameObject::Find("OnlyInA"));
  ASSERT_TRUE(inA);

  SceneManager::LoadScene("TEST_B");
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "TEST_A") << "nothing changes before the frame ends";
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "TEST_B");
  EXPECT_FALSE(inA);
  EXPECT_NE(GameObject::Find("OnlyInB"), nullptr);
  EXPECT_NE(GameObject::Find("Keeper/KeeperChild"), nullptr);
  // An unknown name is refused before anything is unloaded, so TEST_B stays the active scene.
  EXPECT_FALSE(SceneManager::LoadSceneNow("NO_SUCH_SCENE"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "TEST_B");
}

// Destroys a companion object when it goes, as a car does with its name tag.
class TakesCompanion : public Behaviour {
 public:
  GameObject* companion = nullptr;
  // Runs while the scene is being taken down, when the companion is itself about to be freed by
  // the same unload.
  void OnDestroy() override { GameObject::Destroy(companion); }
};

void BuildSceneWithCompanions(Scene&) {
  // Each car comes before its tag, so the unload reaches the car while the tag still stands.
  for (int i = 0; i < 3; ++i) {
    auto* car = GameObject::Create("Car")->AddComponent<TakesCompanion>();
    car->companion = GameObject::Create("Tag");
  }
}
REGISTER_SCENE("TEST_COMPANIONS", BuildSceneWithCompanions);

TEST_F(SceneTree, DestroyRequestedWhileItsSceneUnloadsIsSafe) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("TEST_COMPANIONS"));
  Frames(1);
  SceneManager::LoadScene("TEST_A");
  // The extra frames give a stale entry in the destruction queue the chance to be processed, where
  // it would touch freed memory.
  Frames(3);  // the unload queues destruction of objects it also frees
  EXPECT_EQ(GameObject::Find("Tag"), nullptr);
  EXPECT_NE(GameObject::Find("OnlyInA"), nullptr);
}

class Configured : public Behaviour {
 public:
  int value = 0;
  int valueSeenInAwake = -1;
  // Records what the field held when Awake ran; -1 would mean that Awake never ran.
  void Awake() override { valueSeenInAwake = value; }
};

GameObject* BuildConfigured(GameObject* parent) {
  GameObject* o = GameObject::Create("Configured", parent);
  o->transform().localPosition = {3, 4, 0};
  // The value is set after AddComponent returns, so the test below holds only if Awake waits until
  // the template is built.
  o->AddComponent<Configured>()->value = 42;
  return o;
}
REGISTER_TEMPLATE("Test/Configured", BuildConfigured);

TEST_F(SceneTree, TemplatesInstantiateByPathWithFieldsSetBeforeAwake) {
  log->ExpectError("Resources: no template at 'Test/Missing'");
  GameObject* parent = GameObject::Create("holder");
  parent->transform().localPosition = {10, 0, 0};
  GameObject* o = Resources::Instantiate("Test/Configured", parent);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->parent(), parent);
  EXPECT_EQ(o->GetComponent<Configured>()->valueSeenInAwake, 42);
  // The template's local x of 3 under the holder's 10 gives 13, so the local pose is kept when the
  // parent is given.
  EXPECT_NEAR(o->transform().GetPosition().x, 13, 1e-4);
  EXPECT_EQ(Resources::Instantiate("Test/Missing", parent), nullptr);
  // The failed request added no child, which leaves the one built before it.
  EXPECT_EQ(parent->childCount(), 1);
  // Paths never climb out of the resource folder.
  EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt").has_value());
  EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
}
}  // namespace
