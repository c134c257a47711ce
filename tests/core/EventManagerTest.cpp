/*
 * Exercises the event bus at two levels: plain callbacks registered by name and listener address,
 * and behaviours whose declared handler tables are registered at wake-up and removed at
 * destruction. A push finds its listeners by the event's messageName, or by a name given with it,
 * and calls them in registration order. The tests pin down what happens when a listener is added,
 * removed or destroyed, or throws, in the middle of a push. The registry is static, so the fixture
 * clears it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/EventConst.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// A bus listener that is not an engine object; what it does on a push is up to the test.
struct Probe {
  std::string label;
  std::function<void()> onPush;
};

// Probes are locals of a test body, so by TearDown the callbacks still registered refer to dead
// objects. Clearing the bus there drops them before the fixture's engine is destroyed.
class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { EventManager::Clear(); }
  void TearDown() override { EventManager::Clear(); }

  // The probe's address is the listener key, so a probe can be registered once per event name. The
  // callback keeps a reference to the probe, which must therefore outlive any push that can reach
  // it. The label is recorded before onPush runs, so a probe that throws or removes itself still
  // shows up in calls.
  void Listen(Probe& probe, const std::string& eventName = EventConst::CHANGE_CAR) {
    EventManager::AddEvent(eventName, &probe, [this, &probe](const BaseEvent&) {
      calls.push_back(probe.label);
      if (probe.onPush) probe.onPush();
    });
  }

  Engine engine{EngineOptions{}};
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, PushFollowsRegistrationOrderNotListenerAddresses) {
  // Registered from the highest address down, so an address-ordered table would call them reversed.
  Probe probes[4] = {{"p0", {}}, {"p1", {}}, {"p2", {}}, {"p3", {}}};
  for (int i = 3; i >= 0; --i) Listen(probes[i]);
  // A removal and a new registration go to the end.
  EventManager::RemoveEvent(EventConst::CHANGE_CAR, &probes[2]);
  Listen(probes[2]);

  EventManager::PushEvent(ChangeCarEvent(3));

  // Registration gives p3, p2, p1, p0; removing p2 leaves p3, p1, p0; registering it again puts it
  // last.
  EXPECT_EQ(calls, (std::vector<std::string>{"p3", "p1", "p0", "p2"}));
}

TEST_F(EventManagerTest, ListenersRemovedDuringAPushStillGetThatPushOnly) {
  Probe first{"first", {}};
  Probe second{"second", {}};
  // The first handler removes itself and a listener whose turn has not come yet. The second is
  // still called, because a push serves the plain listeners that were registered when it began.
  first.onPush = [&] {
    EventManager::RemoveEvent(EventConst::CHANGE_CAR, &first);
    EventManager::RemoveEvent(EventConst::CHANGE_CAR, &second);
  };
  Listen(first);
  Listen(second);

  EventManager::PushEvent(ChangeCarEvent());
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  // The second push shows that the removals did take effect, only not for the push that was
  // running.
  calls.clear();
  EventManager::PushEvent(ChangeCarEvent());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EventManager::ListenerCount(EventConst::CHANGE_CAR), 0u);
}

TEST_F(EventManagerTest, ListenerAddedDuringAPushWaitsForTheNextPush) {
  Probe late{"late", {}};
  Probe early{"early", {}};
  early.onPush = [&] {
    // The check is needed because early runs again in the second push, and registering late a
    // second time under the same name would raise.
    if (!EventManager::IsRegistered(EventConst::CHANGE_CAR, &late)) Listen(late);
  };
  Listen(early);

  EventManager::PushEvent(ChangeCarEvent());
  EXPECT_EQ(calls, (std::vector<std::string>{"early"}));

  calls.clear();
  EventManager::PushEvent(ChangeCarEvent());
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
}

TEST_F(EventManagerTest, ThrowingHandlerEndsThePushAndReachesThePusher) {
  Probe a{"a", {}};
  // The exception leaves through PushEvent itself, so c, registered after b, is not called in this
  // push.
  Probe b{"b", [] { throw std::runtime_error("broken handler"); }};
  Probe c{"c", {}};
  Listen(a);
  Listen(b);
  Listen(c);

  EXPECT_THROW(EventManager::PushEvent(ChangeCarEvent()), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  // The registry is unharmed: every listener is still there for the next push.
  EXPECT_EQ(EventManager::ListenerCount(EventConst::CHANGE_CAR), 3u);
}

TEST_F(EventManagerTest, RegisteringTwiceUnderOneNameRaisesAndKeepsTheFirst) {
  Probe probe{"first", {}};
  Listen(probe);
  // The handler differs but the name and the listener address are the same, and that pair is what
  // must be unique. The later push confirms that the refused handler did not replace the first
  // one.
  EXPECT_THROW(EventManager::AddEvent(EventConst::CHANGE_CAR, &probe, [this](const BaseEvent&) { calls.push_back("second"); }),
               std::logic_error);
  // Another name is another table.
  EXPECT_NO_THROW(Listen(probe, EventConst::UPGRADE_CAR));

  EventManager::PushEvent(ChangeCarEvent());
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// Passes no attribute to its base, so it keeps the name a default BaseEvent has.
class NamelessEvent : public BaseEvent {};

TEST_F(EventManagerTest, EventWithoutNameReachesOnlyTheEmptyName) {
  Probe nameless{"nameless", {}};
  Probe named{"named", {}};
  Listen(nameless, "");
  Listen(named, EventConst::CHANGE_CAR);

  NamelessEvent event;
  EXPECT_EQ(event.messageName, "");
  EventManager::PushEvent(event);
  EXPECT_EQ(calls, (std::vector<std::string>{"nameless"}));

  calls.clear();
  // A name given with the push overrides the one in the event: the nameless listener would match
  // the event's own name, yet it is not called.
  EventManager::PushEvent(EventConst::UNLOCK_MAP, event);  // a name nobody listens to
  EXPECT_TRUE(calls.empty());
}

// Behaviours: handler tables, inheritance and the life cycle.

class CarListener : public BaseBehaviour {
 public:
  std::vector<std::string> heard;
  int wakeUps = 0;
  int destroys = 0;

  void OnEventChangeCar(const ChangeCarEvent& e) { heard.push_back("car " + std::to_string(e.carId)); }
  void OnEventUpgradeCar(const UpgradeCarEvent& e) { heard.push_back("upgrade " + std::to_string(e.carId)); }

 protected:
  // An override must call its base's version first; leaving that out raises at wake-up. On with
  // only a method takes the event name from the event class in the method's signature.
  void DeclareEvents(EventTable& events) override {
    BaseBehaviour::DeclareEvents(events);
    events.On(&CarListener::OnEventChangeCar);
    events.On(&CarListener::OnEventUpgradeCar);
  }
  void OnAwake() override { ++wakeUps; }
  void OnDestroying() override { ++destroys; }
};

class GarageListener : public CarListener {
 public:
  void OnEventSkin(const ChangeSkinCarEvent& e) { heard.push_back("skin " + std::to_string(e.skinId)); }
  void OnEventUpgradeAgain(const UpgradeCarEvent&) { heard.push_back("garage upgrade"); }

 protected:
  // The base call has to come before the UPGRADE_CAR line, since the later entry replaces the
  // earlier one. An UpgradeCarEvent(5) is then heard as "garage upgrade" and no longer as "upgrade
  // 5".
  void DeclareEvents(EventTable& events) override {
    CarListener::DeclareEvents(events);
    events.On(EventConst::CHANGE_SKIN_CAR, &GarageListener::OnEventSkin);
    events.On(&GarageListener::OnEventUpgradeAgain);  // takes over its base's UPGRADE_CAR
  }
};

// Inherits its base's table without declaring anything.
class SilentGarageListener : public GarageListener {};

// Adds a handler without calling CarListener::DeclareEvents, which is refused even though the
// handler itself is a valid one.
class ForgetfulListener : public CarListener {
 protected:
  void DeclareEvents(EventTable& events) override { events.On(&CarListener::OnEventChangeCar); }
};

// Ties a handler for ChangeCarEvent to the name UPDATE_DATA. The mismatch passes at wake-up and
// shows only when an event of another class is pushed under that name.
class WrongDatumListener : public BaseBehaviour {
 public:
  void OnEventChangeCar(const ChangeCarEvent&) {}

 protected:
  void DeclareEvents(EventTable& events) override {
    BaseBehaviour::DeclareEvents(events);
    events.On(EventConst::UPDATE_DATA, &WrongDatumListener::OnEventChangeCar);
  }
};

// The order of these pushes is the order of the entries expected in heard.
void PushAll() {
  EventManager::PushEvent(ChangeCarEvent(4));
  EventManager::PushEvent(UpgradeCarEvent(5));
  EventManager::PushEvent(ChangeSkinCarEvent(4, 2));
}

TEST_F(EventManagerTest, HandlersDeclaredOnBaseClassesReachDerivedObjects) {
  struct Case {
    const char* what;
    // AddComponent needs the concrete type at compile time, so each case brings its own factory
    // and returns the common base pointer, through which heard and wakeUps are read.
    std::function<CarListener*(GameObject*)> add;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"base", [](GameObject* o) -> CarListener* { return o->AddComponent<CarListener>(); }, {"car 4", "upgrade 5"}},
      {"derived", [](GameObject* o) -> CarListener* { return o->AddComponent<GarageListener>(); },
       {"car 4", "garage upgrade", "skin 2"}},
      {"derived without its own table", [](GameObject* o) -> CarListener* { return o->AddComponent<SilentGarageListener>(); },
       {"car 4", "garage upgrade", "skin 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventManager::Clear();
    GameObject* object = GameObject::Create("Listener");
    CarListener* listener = c.add(object);
    PushAll();
    EXPECT_EQ(listener->heard, c.heard);
    EXPECT_EQ(listener->wakeUps, 1);
    GameObject::DestroyImmediate(object);
  }
}

TEST_F(EventManagerTest, DeclarationThatSkipsItsBaseRaisesAtWakeUp) {
  GameObject* object = GameObject::Create("Forgetful");
  // The new object is active, so the component wakes inside AddComponent and the error comes
  // straight out of that call.
  EXPECT_THROW(object->AddComponent<ForgetfulListener>(), std::logic_error);
}

TEST_F(EventManagerTest, DatumOfAnotherClassRaisesInsteadOfReachingTheHandler) {
  GameObject::Create("Wrong")->AddComponent<WrongDatumListener>();
  EXPECT_THROW(EventManager::PushEvent(UpdateDataEvent()), std::invalid_argument);
}

TEST_F(EventManagerTest, ListenerHearsFromWakeUpUntilDestructionEvenWhileInactive) {
  GameObject* object = GameObject::Create("Listener");
  // A component added to an inactive object does not wake, and so is not registered, until the
  // object is first activated.
  object->SetActive(false);
  auto* listener = object->AddComponent<CarListener>();
  EventManager::PushEvent(ChangeCarEvent(1));
  EXPECT_TRUE(listener->heard.empty()) << "not awake yet";

  object->SetActive(true);
  object->SetActive(false);  // hidden views keep hearing events
  EventManager::PushEvent(ChangeCarEvent(2));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"car 2"}));

  // The handle turns false when its component is destroyed, whereas the raw pointer would dangle
  // and could not be tested.
  Handle<CarListener> handle = listener;
  GameObject::Destroy(object);
  // Destroy only marks the object; it goes away when the frame runs, so the handle cannot be
  // checked before this.
  engine.Frame();
  ASSERT_FALSE(handle);
  EventManager::PushEvent(ChangeCarEvent(3));  // would touch freed memory if still registered
  EXPECT_EQ(EventManager::ListenerCount(EventConst::CHANGE_CAR), 0u);
}

TEST_F(EventManagerTest, ListenerDestroyedByAnEarlierHandlerIsSkippedInThatPush) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  first->AddComponent<CarListener>();
  auto* victim = second->AddComponent<CarListener>();
  Probe killer{"killer", [&] { GameObject::DestroyImmediate(second); }};
  // The killer runs between the two behaviours.
  EventManager::RemoveEvent(EventConst::CHANGE_CAR, victim);
  Listen(killer);
  // Uses the same listener address as the removed registration but lands at the end, which makes
  // the order first, killer, victim. Unlike a plain probe removed during a push, a destroyed
  // component is skipped even though it was registered when the push began.
  EventManager::AddEvent(EventConst::CHANGE_CAR, victim, [&](const BaseEvent&) { calls.push_back("victim"); });

  EventManager::PushEvent(ChangeCarEvent(7));

  EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
  // The first listener ran before the killer and belongs to another object, so it is not affected.
  EXPECT_EQ(first->GetComponent<CarListener>()->heard, (std::vector<std::string>{"car 7"}));
}

class ThrowingTeardown : public CarListener {
 protected:
  // Once only: the engine's own teardown destroys the object again and must not throw.
  void OnDestroying() override {
    if (!thrown) {
      thrown = true;
      throw std::runtime_error("teardown failed");
    }
  }
  bool thrown = false;
};

TEST_F(EventManagerTest, FailingTeardownStillUnregisters) {
  GameObject* object = GameObject::Create("Listener");
  auto* listener = object->AddComponent<ThrowingTeardown>();
  // Without this check the zero counts at the end would also pass if the listener had never been
  // registered.
  ASSERT_TRUE(EventManager::IsRegistered(EventConst::CHANGE_CAR, listener));
  // The engine logs a failing OnDestroy and finishes the destruction.
  EXPECT_NO_THROW(GameObject::DestroyImmediate(object));
  // Both names from the inherited table must be gone; a leftover entry would point at a destroyed
  // component.
  EXPECT_EQ(EventManager::ListenerCount(EventConst::CHANGE_CAR), 0u);
  EXPECT_EQ(EventManager::ListenerCount(EventConst::UPGRADE_CAR), 0u);
}

// Server messages: declared the same way, under message names, and removed before the events.

class RankMessage : public BaseEvent {
 public:
  // Serves two readers: the constructor hands it to BaseEvent so that an instance carries the
  // name, and the handler table finds the name through the message type when no instance exists
  // yet.
  static constexpr EventAttribute ATTRIBUTE{"SC_GET_RANK", true};
  RankMessage() : BaseEvent(ATTRIBUTE) {}
  int rank = 0;
};

class RankView : public BaseBehaviour {
 public:
  std::vector<int> ranks;
  void OnGetRank(const RankMessage& m) { ranks.push_back(m.rank); }

 protected:
  // Messages have their own declaration method next to DeclareEvents, but they arrive through the
  // same EventManager::PushEvent. As with events, the base's version is called first.
  void DeclareMessages(EventTable& messages) override {
    BaseBehaviour::DeclareMessages(messages);
    messages.On(&RankView::OnGetRank);
  }
};

TEST_F(EventManagerTest, MessageHandlersHearTheirMessageUntilDestroyed) {
  GameObject* object = GameObject::Create("RankView");
  auto* view = object->AddComponent<RankView>();
  RankMessage message;
  message.rank = 12;
  EventManager::PushEvent(message);
  EXPECT_EQ(view->ranks, (std::vector<int>{12}));

  GameObject::DestroyImmediate(object);
  EXPECT_EQ(EventManager::ListenerCount("SC_GET_RANK"), 0u);
}

TEST_F(EventManagerTest, SendMessageGoesToTheInstalledSenderOrNowhere) {
  RankMessage message;
  // With no sender installed the message is dropped without an error, so callers need not check
  // for a connection first.
  EXPECT_NO_THROW(NetworkBehaviour::SendMessage(message));
  std::vector<std::string> sent;
  NetworkBehaviour::SetMessageSender([&](const BaseEvent& m) { sent.push_back(m.messageName); });
  NetworkBehaviour::SendMessage(message);
  // The sender is static and its lambda refers to the local list sent, so it has to be uninstalled
  // before the test ends. Of the three messages only the middle one is recorded.
  NetworkBehaviour::SetMessageSender(nullptr);
  NetworkBehaviour::SendMessage(message);
  EXPECT_EQ(sent, (std::vector<std::string>{"SC_GET_RANK"}));
}

TEST(EventsTest, EventsCarryTheirNamesAndDefaults) {
  EXPECT_EQ(ChangeCarEvent().messageName, "CHANGE_CAR");
  EXPECT_EQ(ChangeCarEvent().carId, -1);
  EXPECT_EQ(UpgradeCarEvent().carId, -1);
  EXPECT_EQ(ChangeCharacterEvent().characterId, -1);
  EXPECT_EQ(UnlockMapEvent().mapId, -1);
  EXPECT_EQ(HomeChangeTabEvent().tapId, -1);
  // The car id comes first and the skin id second; different numbers are used so that swapped
  // arguments would be noticed.
  const ChangeSkinCarEvent skin(3, 2);
  EXPECT_EQ(skin.carId, 3);
  EXPECT_EQ(skin.skinId, 2);
  const std::vector<std::pair<std::string, std::string>> names = {
      {UpdateDataEvent().messageName, "UPDATE_DATA"},
      {UpgradeCarEvent().messageName, "UPGRADE_CAR"},
      {ChangeSkinCarEvent().messageName, "CHANGE_SKIN_CAR"},
      {ChangeCharacterEvent().messageName, "CHANGE_CHARACTER"},
      {UnlockMapEvent().messageName, "UNLOCK_MAP"},
      {SelectMapEvent().messageName, "SELECT_MAP_EVENT"},
      {ChangeLevelCupSelected().messageName, "CHANGE_LEVEL_CUP_SELECTED"},
      {HomeChangeTabEvent().messageName, "HOME_CHANGE_TAB_EVENT"},
      {BoxUnlockEvent().messageName, "BOX_UNLOCK_EVENT"},
      {ServerConnectionChangeEvent().messageName, "SERVER_CONNECTION_CHANGE_EVENT"},
      {LoadAssetBundleCompleteEvent().messageName, "LOAD_ASSET_BUNDLE_COMPLETE"},
      {UpdateRewardEvent().messageName, "UPDATE_REWARD"},
      {UpdateRemoteConfigEvent().messageName, "UPDATE_REMOTE_CONFIG"},
  };
  for (const auto& [actual, expected] : names) EXPECT_EQ(actual, expected);
  EXPECT_TRUE(UpdateDataEvent().log);
  EXPECT_FALSE(BaseEvent().log);
}

}  // namespace
