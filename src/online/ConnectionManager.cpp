/*
 * Runs the client's single link to the game server: it registers the message classes, opens one
 * socket and carries messages as JSON envelopes inside msg events. Outgoing messages enter at
 * SendMessage, which emits them while connected and otherwise parks them for FlushAfterSession;
 * StartSession puts CSInitSession in front of that backlog. Incoming ones enter at OnMessage, are
 * built by the factory registered for their name and pass through ReceiverMessage to the event
 * bus. The socket, its settings and the backlog live in one State object. LoadAllMessage has to
 * run before messages can be named or recognised.
 */
#include "online/ConnectionManager.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "core/NetworkBehaviour.h"
#include "data/GameDataLinks.h"
#include "data/RemoteConfig.h"
#include "online/CSFinishDailyCup.h"
#include "online/CSGetListDailyCup.h"
#include "online/CSGetPlayingData.h"
#include "online/CSGetPlayingDataDailyCup.h"
#include "online/CSGetRank.h"
#include "online/CSGetRankFinishDailyCup.h"
#include "online/CSGetTextNotify.h"
#include "online/CSInitSession.h"
#include "online/CSLogAdsEvent.h"
#include "online/CSLogCoin.h"
#include "online/CSLogGameData.h"
#include "online/CSLogPlayEvent.h"
#include "online/CSLogPlayingData.h"
#include "online/CSLogUIEvent.h"
#include "online/CSPushNotificationToken.h"
#include "online/CSUpdateInfo.h"
#include "online/MessageData.h"
#include "online/SCFinishDailyCup.h"
#include "online/SCGetListDailyCup.h"
#include "online/SCGetPlayingData.h"
#include "online/SCGetPlayingDataDailyCup.h"
#include "online/SCGetRank.h"
#include "online/SCGetRankFinishDailyCup.h"
#include "online/SCGetTextNotify.h"
#include "online/SCInitSession.h"
#include "online/ServerOutbox.h"
#include "services/AdsManager.h"

bool ConnectionManager::connected = false;
std::map<std::string, ConnectionManager::InFactory> ConnectionManager::messageInMap;
std::map<std::type_index, std::string> ConnectionManager::typeByMessageInMap;
std::map<std::string, ConnectionManager::OutFactory> ConnectionManager::messageOutMap;
const std::string ConnectionManager::MESSAGE = "message";

namespace {

constexpr const char* EVENT_MSG = "msg";

struct State {
  std::unique_ptr<SocketClient> socket;
  SocketClientFactory factory;
  std::string serverUrlOverride;
  bool connectHandled = false;  // "connect" is taken once; later ones come as "reconnect"
  // Waiting for a session, in the order sent: envelope texts, and the ids of durable messages
  // (kept in the save) so that they go out in their place.
  struct Pending {
    // Just one of the two is filled: a non-empty outboxId marks a place in the queue, and the text
    // is then built from the saved entry at flush time.
    std::string envelope;
    std::string outboxId;
  };
  std::deque<Pending> pending;
};

State& S() {
  static State state;
  return state;
}

void Log(const std::string& text) { AppUtils::Log(std::string(ConnectionManager::TAG) + ": " + text); }
void LogError(const std::string& text) { AppUtils::LogError(std::string(ConnectionManager::TAG) + ": " + text); }

template <class T>
void RegisterOut() {
  const std::string name(T::ATTRIBUTE.messageName);
  if (ConnectionManager::messageOutMap.count(name))
    throw std::logic_error("message name registered twice: " + name);
  ConnectionManager::messageOutMap[name] = []() -> std::unique_ptr<MessageOut> { return std::make_unique<T>(); };
  ConnectionManager::typeByMessageInMap[std::type_index(typeid(T))] = name;
}

template <class T>
void RegisterIn() {
  const std::string name(T::ATTRIBUTE.messageName);
  if (ConnectionManager::messageInMap.count(name)) throw std::logic_error("message name registered twice: " + name);
  ConnectionManager::messageInMap[name] = []() -> std::unique_ptr<MessageIn> { return std::make_unique<T>(); };
}

// The messages whose loss would lose a result: they wait in the save until acknowledged.
bool IsDurable(const std::string& name) {
  return name == MessageName::CS_FINISH_DAILY_CUP || name == MessageName::CS_UPDATE_INFO;
}

// Called for durable names alone, so everything but the cup result falls to updateId; a third
// durable message would need a branch of its own.
const char* DurableIdField(const std::string& name) {
  return name == MessageName::CS_FINISH_DAILY_CUP ? "runId" : "updateId";
}

void EmitEnvelope(const std::string& text, SocketClient::Ack ack = {}) {
  Json args = Json::array();
  args.push_back(text);
  S().socket->Emit(EVENT_MSG, std::move(args), std::move(ack));
}

// The saved entry is deleted by the server's acknowledgement, not by the sending, so a cut in
// between leaves it for the next session. The id is captured by value because the acknowledgement
// can arrive after entry is gone.
void EmitDurable(const OutboxEntry& entry) {
  const std::string id = entry.id;
  EmitEnvelope(ConnectionManager::EnvelopeText(entry.name, entry.body), [id](const Json&) {
    if (ServerOutbox::Remove(id)) Log("Server took " + id);
  });
}

void EmitFromOutbox(OutboxEntry entry) {
  // A profile copy goes out as the profile is now: an older card would undo later changes.
  if (entry.name == MessageName::CS_UPDATE_INFO) entry.body["playerInfo"] = ToJson(PlayerInfo::FromProfile());
  EmitDurable(entry);
}

// After CSInitSession: what waited for the session, in the order it was sent, so that a request
// made after a finished run (the finish dialog's ranking) is answered with that run booked.
void FlushAfterSession() {
  State& s = S();
  if (!s.socket || !ConnectionManager::connected) return;
  // A copy, so an acknowledgement that removes entries while the loops run cannot disturb them.
  const std::vector<OutboxEntry> saved = ServerOutbox::Entries();
  std::set<std::string> placed;
  for (const auto& p : s.pending)
    if (!p.outboxId.empty()) placed.insert(p.outboxId);
  // What the save kept from an earlier session or run of the game is older than anything here.
  for (const OutboxEntry& entry : saved)
    if (!placed.count(entry.id)) EmitFromOutbox(entry);
  // Example: a rank request, a finished run and a log sent offline give the items text, id, text.
  // They leave in that order, with the run's envelope built from its saved entry at the second
  // place.
  for (const auto& p : s.pending) {
    if (p.outboxId.empty()) {
      EmitEnvelope(p.envelope);
      continue;
    }
    // Gone when a later profile copy replaced it; that one has its own place.
    auto entry = std::find_if(saved.begin(), saved.end(), [&](const OutboxEntry& e) { return e.id == p.outboxId; });
    if (entry != saved.end()) EmitFromOutbox(*entry);
  }
  s.pending.clear();
}

// With MAX_PENDING at 512, the 513th item pushes out the front one. If that one was an outbox
// marker, the message itself is not lost: its entry stays in the save, and the flush sends it
// among the unplaced ones.
void Enqueue(State::Pending item) {
  State& s = S();
  s.pending.push_back(std::move(item));
  if (s.pending.size() > ConnectionManager::MAX_PENDING) s.pending.pop_front();
}

void StartSession() {
  ConnectionManager::SendMessage(CSInitSession::FromProfile());
  FlushAfterSession();
}

// While there is no RemoteConfig::CONFIG the remote switch counts as on. A false result stops
// everything that goes through SendMessage, the session request included.
bool TrafficAllowed() {
  if (!Constant::LOG_SERVER) return false;
  return !RemoteConfig::CONFIG || RemoteConfig::CONFIG->enableLogServer;
}

// Walks nested objects and arrays and changes values in place, so callers pass a copy. An empty
// token is left as it is.
void Redact(Json& json) {
  if (json.is_object()) {
    for (auto& [key, value] : json.items()) {
      if (key == "accessToken" && value.is_string() && !value.get_ref<const std::string&>().empty())
        value = "<hidden>";
      else
        Redact(value);
    }
  } else if (json.is_array()) {
    for (Json& item : json) Redact(item);
  }
}

// The raw argument for a log line, with secrets replaced when it reads as JSON.
std::string RawForLog(const Json& arg) {
  // Text is parsed first because Redact looks inside objects and arrays; a JSON text left as a
  // plain string would pass through it unchanged.
  Json json;
  if (arg.is_string()) {
    if (!ParseJson(arg.get_ref<const std::string&>(), json)) return arg.get<std::string>();
  } else {
    json = arg;
  }
  Redact(json);
  return DumpJson(json);
}

}  // namespace

void MessageIn::PushEventThis() const { EventManager::PushEvent(messageName, *this); }

void MessageIn::SendMessage(const MessageOut& message) { ConnectionManager::SendMessage(message); }

// An exception from the registry skips MakeConnection, and without a socket SendMessage drops what
// it is given.
void ConnectionManager::InitConnection() {
  Log("InitConnection");
  try {
    LoadAllMessage();
    MakeConnection();
  } catch (const std::exception& e) {
    LogError(std::string("InitConnection failed: ") + e.what());
  }
}

void ConnectionManager::LoadAllMessage() {
  // A filled map means the work is done. That is why the catch below empties all three maps before
  // rethrowing: a half-filled registry would make the next call return here.
  if (!messageInMap.empty()) return;
  try {
    RegisterOut<CSInitSession>();
    RegisterIn<SCInitSession>();
    RegisterOut<CSUpdateInfo>();
    RegisterOut<CSGetRank>();
    RegisterIn<SCGetRank>();
    RegisterOut<CSGetRankFinishDailyCup>();
    RegisterIn<SCGetRankFinishDailyCup>();
    RegisterOut<CSGetListDailyCup>();
    RegisterIn<SCGetListDailyCup>();
    RegisterOut<CSGetPlayingDataDailyCup>();
    RegisterIn<SCGetPlayingDataDailyCup>();
    RegisterOut<CSFinishDailyCup>();
    RegisterIn<SCFinishDailyCup>();
    RegisterOut<CSGetPlayingData>();
    RegisterIn<SCGetPlayingData>();
    RegisterOut<CSGetTextNotify>();
    RegisterIn<SCGetTextNotify>();
    RegisterOut<CSLogCoin>();
    RegisterOut<CSLogPlayEvent>();
    RegisterOut<CSLogUIEvent>();
    RegisterOut<CSLogAdsEvent>();
    RegisterOut<CSLogPlayingData>();
    RegisterOut<CSLogGameData>();
    RegisterOut<CSPushNotificationToken>();
  } catch (...) {
    messageInMap.clear();
    messageOutMap.clear();
    typeByMessageInMap.clear();
    throw;
  }
  NetworkBehaviour::SetMessageSender([](const BaseEvent& message) {
    if (const auto* out = dynamic_cast<const MessageOut*>(&message)) SendMessage(*out);
  });
  // The advert log.
  AdsManager::SetLogSink([](const AdsLogEntry& entry) {
    CSLogAdsEvent event;
    event.type = entry.type;
    event.complete = entry.complete;
    event.isInterInRewarded = entry.isInterInRewarded;
    event.where = entry.where;
    event.mode = entry.mode;
    event.level = entry.level;
    SendMessage(event);
  });
  // The profile's server copy and the coin log.
  GameDataLinks::SetServerListener([](const GameDataSignal& signal) {
    if (signal.kind == GameDataSignal::SERVER_UPDATE_INFO) {
      // updateId is not set here; SendMessage gives the copy its id.
      CSUpdateInfo update;
      update.playerInfo = PlayerInfo::FromProfile();
      SendMessage(update);
    } else if (signal.kind == GameDataSignal::SERVER_LOG_COIN) {
      SendMessage(CSLogCoin(signal.coinType, signal.value, signal.where, signal.detail));
    }
  });
}

void ConnectionManager::SetServerUrlOverride(std::string url) { S().serverUrlOverride = std::move(url); }

std::string ConnectionManager::ServerUrl() {
  if (!S().serverUrlOverride.empty()) return S().serverUrlOverride;
  return RemoteConfig::CONFIG ? RemoteConfig::CONFIG->serverUrl : std::string();
}

void ConnectionManager::SetSocketFactory(SocketClientFactory factory) { S().factory = std::move(factory); }

void ConnectionManager::MakeConnection() {
  State& s = S();
  const std::string url = ServerUrl();
  if (url.empty()) return;
  if (s.socket) return;
  Log("MakeConnection: " + url);
  SocketClientOptions options;
  options.url = url;
  options.timeoutMs = CONNECT_TIMEOUT_MS;
  SocketClientHandlers handlers;
  handlers.onConnect = [] { OnConnect(); };
  handlers.onDisconnect = [](const std::string&) { OnDisconnect(); };
  handlers.onReconnecting = [](int) { OnReconnecting(); };
  handlers.onReconnect = [](int) { OnReconnect(); };
  handlers.onEvent = [](const std::string& event, const Json& args) {
    if (event == EVENT_MSG) OnMessage(args);
  };
  if (!s.factory) {
    LogError("no socket client available; the game runs offline");
    return;
  }
  // Stored before Open, because a handler that fires during Open reaches StartSession, which emits
  // through S().socket.
  s.socket = s.factory(options, std::move(handlers));
  if (s.socket) s.socket->Open();
}

// Once one connect has been taken, later ones are ignored even after a cut, and OnReconnect brings
// the link back. The session starts before the event goes out, so messages its listeners send in
// response follow CSInitSession.
void ConnectionManager::OnConnect() {
  Log("OnConnect");
  State& s = S();
  if (s.connectHandled) return;
  s.connectHandled = true;
  if (connected) return;
  connected = true;
  StartSession();
  EventManager::PushEvent(ServerConnectionChangeEvent());
}

void ConnectionManager::OnReconnect() {
  Log("OnReconnect");
  // A first connection made by the reconnection loop counts as the connect.
  S().connectHandled = true;
  if (connected) return;
  connected = true;
  EventManager::PushEvent(ServerConnectionChangeEvent());
  StartSession();
}

// The flag drops before the event, so a listener that sends in response has its message kept for
// the next session instead of emitted. A disconnect while already down raises no event.
void ConnectionManager::OnDisconnect() {
  if (connected) {
    connected = false;
    EventManager::PushEvent(ServerConnectionChangeEvent());
  }
  Log("OnDisconnect");
}

void ConnectionManager::OnReconnecting() { Log("OnReconnecting"); }

// typeid on a reference to a polymorphic object gives the object's real class, so a MessageOut
// reference finds the right name. The match is exact: a class derived from a registered one is not
// found.
std::string ConnectionManager::NameOf(const MessageOut& messageOut) {
  auto it = typeByMessageInMap.find(std::type_index(typeid(messageOut)));
  return it == typeByMessageInMap.end() ? std::string() : it->second;
}

std::string ConnectionManager::EnvelopeText(const std::string& name, const Json& body) {
  MessageData envelope;
  envelope.name = name;
  envelope.body = body;
  return ToJsonText(envelope);
}

std::string ConnectionManager::LogText(const Json& body) {
  Json copy = body;
  Redact(copy);
  return DumpJson(copy);
}

// With traffic off or no socket, this returns before the outbox and the queue are touched. A
// std::exception raised after that is logged and does not reach the caller.
void ConnectionManager::SendMessage(const MessageOut& messageOut) {
  if (!TrafficAllowed()) return;
  State& s = S();
  if (!s.socket) return;
  try {
    const std::string name = NameOf(messageOut);
    if (name.empty()) throw std::logic_error(std::string("unregistered message class ") + typeid(messageOut).name());
    Json body = messageOut.Body();
    if (IsDurable(name)) {
      const char* idField = DurableIdField(name);
      // operator[] adds a missing key as null, which is not a string, so a missing, empty or
      // mistyped id gets a fresh one. An id already set is kept.
      if (!body[idField].is_string() || body[idField].get_ref<const std::string&>().empty())
        body[idField] = ServerOutbox::NewId();
      OutboxEntry entry{body[idField].get<std::string>(), name, body};
      // Saved before it is emitted, so a cut between the two steps leaves a copy to resend. The
      // flag is true for the profile copy, where a newer one replaces the older.
      ServerOutbox::Put(entry, name == MessageName::CS_UPDATE_INFO);
      if (connected)
        EmitDurable(entry);
      else
        Enqueue({std::string(), entry.id});
    } else if (connected || name == MessageName::CS_INIT_SESSION) {
      // CSInitSession does not queue: the queue is flushed after it has gone out, so it would be
      // waiting for itself.
      EmitEnvelope(EnvelopeText(name, body));
    } else {
      Enqueue({EnvelopeText(name, body), std::string()});
    }
    Log("Send message: " + name + " | " + LogText(body));
  } catch (const std::exception& e) {
    LogError(std::string("Send message failed: ") + e.what());
  }
}

void ConnectionManager::ReceiverMessage(MessageIn& messageIn) {
  if (messageIn.log) Log("Receiver message: " + messageIn.messageName + " | " + LogText(messageIn.Body()));
  messageIn.Execute();
  messageIn.PushEventThis();
}

void ConnectionManager::OnMessage(const Json& args) {
  // An empty argument list becomes a null value, which the envelope check below turns into a
  // logged error.
  const Json first = args.is_array() ? (args.empty() ? Json() : args.front()) : args;
  try {
    Json json;
    if (first.is_string()) {
      std::string error;
      if (!ParseJson(first.get_ref<const std::string&>(), json, &error)) throw std::runtime_error(error);
    } else {
      json = first;
    }
    MessageData envelope;
    if (!json.is_object() || !FromJson(json, envelope)) throw std::runtime_error("not an envelope");
    auto found = messageInMap.find(envelope.name);
    if (found == messageInMap.end()) {
      Log("Could not find handler for message: " + RawForLog(first));
      return;
    }
    std::unique_ptr<MessageIn> message = found->second();
    std::string issue;
    // A field of the wrong type is reported, yet the message is still delivered with what could be
    // read.
    if (!message->ReadBody(envelope.body, &issue)) LogError(envelope.name + ": " + issue);
    ReceiverMessage(*message);
  } catch (const std::exception& e) {
    // Also reached when Execute throws, so one failing message ends in the log and not in the
    // socket's callback.
    Log("Error when handler for message: " + RawForLog(first));
    LogError(e.what());
  }
}

void ConnectionManager::OnDestroy() {
  Log("OnDestroy");
  State& s = S();
  if (s.socket) s.socket->Close();
  s.socket.reset();
  connected = false;
}

// Clearing connectHandled lets the first connect of the next socket count again. The registry, the
// socket factory and the URL override survive.
void ConnectionManager::Reset() {
  State& s = S();
  if (s.socket) s.socket->Close();
  s.socket.reset();
  s.pending.clear();
  s.connectHandled = false;
  connected = false;
}

size_t ConnectionManager::PendingCount() { return S().pending.size(); }
