/*
 * Gives a test both ends of a connection in one process. ConnectionManager makes the socket
 * through the installed factory and owns it, and Emit unpacks each envelope into sent. The
 * server-side methods call the stored handlers directly, so a handler has returned by the time
 * they do. The static current lets tests reach the newest socket and is null once that socket is
 * destroyed.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/ConnectionManager.h"
#include "platform/Json.h"
#include "platform/net/SocketClient.h"

namespace online_test {

// An in-process stand-in for the Socket.IO client: records what the game emits and lets the test
// play the server's side (connect, disconnect, messages, acknowledgements). Install it with
// FakeSocket::Install(); the last one made is FakeSocket::current.
class FakeSocket : public SocketClient {
 public:
  struct Sent {
    std::string name;  // envelope name
    Json body;
    Ack ack;
  };

  FakeSocket(SocketClientOptions clientOptions, SocketClientHandlers clientHandlers)
      : options(std::move(clientOptions)), handlers(std::move(clientHandlers)) {}
  ~FakeSocket() override {
    // A newer socket may already have taken current before this one is destroyed, and its pointer
    // must stay.
    if (current == this) current = nullptr;
  }

  static void Install() {
    ConnectionManager::SetSocketFactory([](const SocketClientOptions& o, SocketClientHandlers h) {
      auto socket = std::make_unique<FakeSocket>(o, std::move(h));
      current = socket.get();
      return socket;
    });
  }

  void Open() override { opened = true; }
  void Close() override { closed = true; }
  bool IsConnected() const override { return up; }
  size_t Buffered() const override { return 0; }
  void Emit(const std::string& event, Json args, Ack ack) override {
    Json envelope;
    // Expects the first argument to be the envelope as JSON text; any other shape throws.
    const std::string text = args.at(0).get<std::string>();
    envelope = Json::parse(text);
    sent.push_back({envelope.at("name").get<std::string>(), envelope.at("body"), std::move(ack)});
    events.push_back(event);
  }

  // The server's side.
  void Connect() {
    up = true;
    handlers.onConnect();
  }
  void Reconnect() {
    up = true;
    // up is already true when the handlers run, and onReconnect comes before onConnect.
    handlers.onReconnect(1);
    handlers.onConnect();
  }
  void Disconnect() {
    up = false;
    handlers.onDisconnect("transport close");
  }
  void Deliver(const Json& firstArgument) {
    Json args = Json::array();
    args.push_back(firstArgument);
    handlers.onEvent("msg", args);
  }
  void DeliverText(const std::string& name, const Json& body) {
    Deliver(Json(DumpJson(Json{{"name", name}, {"body", body}})));
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Sent& s : sent) names.push_back(s.name);
    return names;
  }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (const Sent& s : sent) n += s.name == name;
    return n;
  }
  // Null when nothing by that name was sent. The pointer goes stale when sent grows or is cleared.
  const Sent* Last(const std::string& name) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  static inline FakeSocket* current = nullptr;
  SocketClientOptions options;
  SocketClientHandlers handlers;
  std::vector<Sent> sent;
  std::vector<std::string> events;
  bool opened = false;
  bool closed = false;
  bool up = false;
};

}  // namespace online_test
