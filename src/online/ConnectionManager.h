#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "core/EventManager.h"
#include "online/MessageBase.h"
#include "platform/Json.h"
#include "platform/net/SocketClient.h"

// The one connection to the game server, for the whole process: the registry of message
// classes, the session opened at every (re)connection, sending and receiving "msg" events.
// Main thread only. Replies reach the behaviours that declared handlers for them (see
// NetworkBehaviour::DeclareMessages) and any listener added with AddHandler, after Execute.
//
// Sending while the connection is down: ordinary messages wait in memory (up to
// MAX_PENDING, oldest dropped first) and go out after the next CSInitSession. A finished
// daily-cup run and the profile copy wait in the save database instead (ServerOutbox) until the
// server acknowledges them, and are sent again after every new session until it does. After a
// session everything goes out in the order it was sent.
class ConnectionManager {
 public:
  static constexpr const char* TAG = "ConnectionManager";
  static constexpr size_t MAX_PENDING = 512;
  static constexpr int64_t CONNECT_TIMEOUT_MS = 20000;

  using InFactory = std::unique_ptr<MessageIn> (*)();
  using OutFactory = std::unique_ptr<MessageOut> (*)();

  // The namespace is open and the session was (re)started on it.
  static bool connected;
  // Wire name -> incoming class; outgoing class -> wire name; wire name -> outgoing class.
  static std::map<std::string, InFactory> messageInMap;
  static std::map<std::type_index, std::string> typeByMessageInMap;
  static std::map<std::string, OutFactory> messageOutMap;
  static const std::string MESSAGE;  // "message" (not used)

  // Start-up: the registry, then the connection. Errors are logged; the start goes on.
  static void InitConnection();
  // Fills the registry once; a name registered twice raises std::logic_error.
  static void LoadAllMessage();
  // Connects to the server URL (the --server option, else the remote setting serverUrl); nothing
  // when it is empty or a connection is already open.
  static void MakeConnection();
  static void SendMessage(const MessageOut& messageOut);
  static void ReceiverMessage(MessageIn& messageIn);
  // Closes the connection for good (process end).
  static void OnDestroy();

  // The --server option; empty: the remote setting.
  static void SetServerUrlOverride(std::string url);
  static std::string ServerUrl();
  // How the socket is made (tests install a fake); the default is the Socket.IO client.
  static void SetSocketFactory(SocketClientFactory factory);
  // Forgets the connection and every queued message without logging (tests).
  static void Reset();
  // Messages waiting for the next session (those kept in the save counted once sent offline).
  static size_t PendingCount();

  // Connection events, as the socket reports them (public so tests can drive them).
  static void OnConnect();
  static void OnReconnect();
  static void OnDisconnect();
  static void OnReconnecting();
  // One "msg" event: args are its arguments; the first is the envelope (text or object).
  static void OnMessage(const Json& args);

  // A listener outside the behaviours (it must remove itself before it dies).
  template <class T>
  static void AddHandler(const void* owner, std::function<void(const T&)> handler) {
    EventManager::AddEvent(std::string(T::ATTRIBUTE.messageName), owner,
                           [handler = std::move(handler)](const BaseEvent& datum) {
                             if (const T* typed = dynamic_cast<const T*>(&datum)) handler(*typed);
                           });
  }
  template <class T>
  static void RemoveHandler(const void* owner) {
    EventManager::RemoveEvent(std::string(T::ATTRIBUTE.messageName), owner);
  }

  // The wire name of an outgoing message's class; empty when it is not registered.
  static std::string NameOf(const MessageOut& messageOut);
  // The envelope text of a message, as it goes on the wire.
  static std::string EnvelopeText(const std::string& name, const Json& body);
  // A body fit for a log line: secrets replaced.
  static std::string LogText(const Json& body);
};
