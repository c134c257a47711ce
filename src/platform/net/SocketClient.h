#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Json.h"

// How a Socket.IO connection is made and kept. The reconnection values are socket.io-client's.
struct SocketClientOptions {
  std::string url;                  // http(s)://host:port/path/ or ws(s)://...; path "/socket.io/" when none
  int64_t timeoutMs = 20000;        // a connection attempt (TCP, TLS, WebSocket and Socket.IO) gives up after this
  bool reconnection = true;
  int reconnectionAttempts = -1;    // -1: without end
  int64_t reconnectionDelayMs = 1000;
  int64_t reconnectionDelayMaxMs = 5000;
  double randomizationFactor = 0.5;  // each delay is moved by up to this share of itself, either way
  std::string caFile;               // extra certificate authority for wss (tests); empty: the system's
};

// What a connection reports. Every call arrives on the main thread (through MainThreadQueue).
struct SocketClientHandlers {
  std::function<void()> onConnect;                              // the namespace is open (every time)
  std::function<void(const std::string& reason)> onDisconnect;  // it was open and closed
  std::function<void(int attempt)> onReconnecting;              // a reconnection attempt starts
  std::function<void(int attempt)> onReconnect;                 // a reconnection succeeded; onConnect follows
  std::function<void(const std::string& error)> onConnectError;  // an attempt failed
  std::function<void(const std::string& event, const Json& args)> onEvent;  // args: the event's arguments
};

// A Socket.IO client: one connection to the root namespace, events both ways. Emits made while
// the namespace is not open wait in a buffer and go out in order once it is (as
// socket.io-client does). Main thread only, except where stated.
class SocketClient {
 public:
  using Ack = std::function<void(const Json& args)>;

  virtual ~SocketClient() = default;
  // Starts connecting (and reconnecting, as the options say).
  virtual void Open() = 0;
  // Closes for good: no reconnection; buffered emits are dropped; no handler runs afterwards.
  virtual void Close() = 0;
  // The namespace is open (as last reported to the main thread).
  virtual bool IsConnected() const = 0;
  // Emits event with args (a JSON array of its arguments). With an ack, the server's
  // acknowledgement arrives there (main thread); an emit lost with its connection never acks.
  virtual void Emit(const std::string& event, Json args, Ack ack = {}) = 0;
  // Emits waiting for the namespace to open.
  virtual size_t Buffered() const = 0;
};

using SocketClientFactory =
    std::function<std::unique_ptr<SocketClient>(const SocketClientOptions& options, SocketClientHandlers handlers)>;
