/*
 * Checks how the AppUtils tree helpers walk, search and clear a hierarchy of game objects. The
 * fixture builds one small tree per test, and a recorder component on each object below the root
 * notes its name when destroyed. Comparing those names shows the order of destruction and whether
 * it happens at once or only after a frame. The list of names is global, so SetUp clears it before
 * building the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// Kept outside the fixture because the recorders, which hold no pointer to it, write here.
std::vector<std::string> destroyOrder;

class DestroyRecorder : public Behaviour {
 public:
  void OnDestroy() override { destroyOrder.push_back(Name()); }
};

// Comparing names rather than pointers makes a failed check print a readable order.
std::vector<std::string> Names(const std::vector<Transform*>& list) {
  std::vector<std::string> out;
  for (Transform* t : list) out.push_back(t->gameObject()->name);
  return out;
}

std::vector<std::string> Names(const std::vector<GameObject*>& list) {
  std::vector<std::string> out;
  for (GameObject* o : list) out.push_back(o->name);
  return out;
}

// root
//   a        (Coin)
//     a1
//     a2     (Coin, inactive)
//       a2x  (Coin)
//   b
//   c
//     c1     (Coin)
class AppUtilsTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    destroyOrder.clear();
    root = GameObject::Create("root");
    root->tag = "Coin";  // never part of its own descendants
    GameObject* a = Add("a", root, "Coin");
    Add("a1", a);
    GameObject* a2 = Add("a2", a, "Coin");
    Add("a2x", a2, "Coin");
    a2->SetActive(false);
    Add("b", root);
    Add("c1", Add("c", root), "Coin");
  }

  GameObject* Add(const std::string& name, GameObject* parent, const std::string& tag = "Untagged") {
    GameObject* o = GameObject::Create(name, parent);
    o->tag = tag;
    o->AddComponent<DestroyRecorder>();
    return o;
  }

  // Fixture members are constructed before SetUp runs, so the engine exists before the first
  // GameObject is created.
  Engine engine{EngineOptions{}};
  GameObject* root = nullptr;
};

TEST_F(AppUtilsTreeTest, FindChildrenAppendsTheDirectChildren) {
  // The list starts with an entry already in it, to prove that FindChildren appends and does not
  // clear.
  std::vector<Transform*> list = {&root->transform()};
  AppUtils::FindChildren(&root->transform(), list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"root", "a", "b", "c"}));
}

TEST_F(AppUtilsTreeTest, FindAllChildrenWalksDepthFirstParentsFirst) {
  std::vector<Transform*> list;
  AppUtils::FindAllChildren(&root->transform(), list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "a1", "a2", "a2x", "b", "c", "c1"}));
}

TEST_F(AppUtilsTreeTest, GetChildObjectsWithTagFindsDescendantsAtAnyDepthIncludingInactive) {
  EXPECT_EQ(Names(AppUtils::GetChildObjectsWithTag(&root->transform(), "Coin")),
            (std::vector<std::string>{"a", "a2", "a2x", "c1"}));
  EXPECT_TRUE(AppUtils::GetChildObjectsWithTag(&root->transform(), "Fuel").empty());
}

TEST_F(AppUtilsTreeTest, RemoveAllChildImmediateDestroysNowLastChildFirst) {
  GameObject* a = root->FindChild("a");
  // No frame runs here, so the objects must be gone when the call returns.
  AppUtils::RemoveAllChildImmediate(a);
  EXPECT_EQ(a->childCount(), 0);
  // a2 goes before a1; its own child goes with it.
  EXPECT_EQ(destroyOrder, (std::vector<std::string>{"a2", "a2x", "a1"}));

  AppUtils::RemoveAllChildImmediate(root);
  EXPECT_EQ(root->childCount(), 0);
  // The record is not cleared in between, so the first three names are from the earlier call. By
  // now a has no children and adds only itself, while c is noted before its child c1.
  EXPECT_EQ(destroyOrder, (std::vector<std::string>{"a2", "a2x", "a1", "c", "c1", "b", "a"}));
}

TEST_F(AppUtilsTreeTest, RemoveAllChildTakesEffectAtTheEndOfTheFrame) {
  // Handles are used because they can be tested after the object is gone, where a raw pointer
  // would dangle.
  Handle<GameObject> a = root->FindChild("a");
  Handle<GameObject> c1 = root->FindChild("c/c1");
  AppUtils::RemoveAllChild(root);
  // Until the frame has run, the children are still attached and nothing has been recorded.
  EXPECT_EQ(root->childCount(), 3);
  EXPECT_TRUE(a);
  EXPECT_TRUE(destroyOrder.empty());

  engine.Frame();
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_FALSE(a);
  EXPECT_FALSE(c1);
  // Only the children go; the object passed in survives.
  EXPECT_FALSE(root->IsDestroyed());
}

// A null parent leaves the caller's list as it was, and the tag search returns an empty one.
TEST_F(AppUtilsTreeTest, NullObjectsAreIgnored) {
  std::vector<Transform*> list;
  AppUtils::FindChildren(nullptr, list);
  AppUtils::FindAllChildren(nullptr, list);
  AppUtils::RemoveAllChild(nullptr);
  AppUtils::RemoveAllChildImmediate(nullptr);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(AppUtils::GetChildObjectsWithTag(nullptr, "Coin").empty());
}

}  // namespace
