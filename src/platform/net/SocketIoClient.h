#pragma once
#include <memory>

#include "platform/net/SocketClient.h"

// The Socket.IO client of the game: Engine.IO 4 / Socket.IO 5 over one WebSocket (Boost.Beast;
// OpenSSL for wss), on its own network thread. No polling: the WebSocket opens the session
// directly. The server's pingInterval + pingTimeout without a ping counts as a dead link.
// Lost links are retried as socket.io-client does (1 s doubling to 5 s, each moved by up to
// half, without end), except after the server itself closed the namespace ("41"). Every
// report reaches the main thread through MainThreadQueue; nothing runs after Close or the
// destructor, even if it was already queued.
//
// Outgoing messages are paced (MESSAGES_PER_SECOND with bursts of MESSAGE_BURST) so that a
// buffer flushed after a long outage does not look like a flood to the server.
class SocketIoClient : public SocketClient {
 public:
  static constexpr double MESSAGES_PER_SECOND = 40.0;
  static constexpr double MESSAGE_BURST = 80.0;

  SocketIoClient(SocketClientOptions options, SocketClientHandlers handlers);
  ~SocketIoClient() override;
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  void Open() override;
  void Close() override;
  bool IsConnected() const override;
  void Emit(const std::string& event, Json args, Ack ack = {}) override;
  size_t Buffered() const override;

  // The delay before reconnection attempt n (0-based), in milliseconds, for a random number
  // in [0, 1) (socket.io-client's back-off).
  static int64_t ReconnectDelayMs(const SocketClientOptions& options, int attempt, double random01);

  static SocketClientFactory Factory();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl;
};
