/*
 * Keeps a Socket.IO connection over one WebSocket at a time. A network thread runs the io context
 * and owns the link, timers, queues and acknowledgements; the public methods post work to it, and
 * its reports return through MainThreadQueue. An attempt goes through resolving, TCP, TLS if
 * needed, the WebSocket handshake, the Engine.IO opening and the namespace request. Errors on the
 * way or later end in Fail, which may schedule the next attempt. A generation number makes late
 * handlers of an abandoned attempt stand down. Open starts the thread, and Close must join it
 * before the state is destroyed.
 */
#include "platform/net/SocketIoClient.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <thread>
#include <utility>

#include "platform/MainThreadQueue.h"
#include "platform/net/SocketIoPacket.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using PlainWs = websocket::stream<beast::tcp_stream>;
using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
using Clock = std::chrono::steady_clock;

struct Endpoint {
  bool ok = false;
  bool tls = false;
  std::string host;
  std::string port;
  std::string target;  // path and the Engine.IO query
};

// Splits a server URL into what the connection steps need. After an https scheme,
// "host:8443/game?x=1" gives host "host", port "8443" and target
// "/game/?EIO=4&transport=websocket": the caller's query is dropped and a closing slash added. An
// unknown scheme or an empty host leaves ok false.
Endpoint ParseUrl(const std::string& url) {
  Endpoint e;
  std::string rest;
  for (const auto& [scheme, tls] : {std::pair{"http://", false}, std::pair{"ws://", false}, std::pair{"https://", true},
                                    std::pair{"wss://", true}}) {
    if (url.rfind(scheme, 0) == 0) {
      e.tls = tls;
      rest = url.substr(std::string(scheme).size());
      e.ok = true;
      break;
    }
  }
  if (!e.ok) return e;
  const size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
  path = path.substr(0, path.find_first_of("?#"));
  if (path.empty() || path == "/") path = "/socket.io/";
  if (path.back() != '/') path += '/';
  // Bracketed addresses are handled apart, since they contain colons themselves and the last-colon
  // split below would cut into them.
  if (!authority.empty() && authority.front() == '[') {  // [v6]:port
    const size_t close = authority.find(']');
    e.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':') e.port = authority.substr(close + 2);
  } else {
    const size_t colon = authority.rfind(':');
    e.host = authority.substr(0, colon);
    if (colon != std::string::npos) e.port = authority.substr(colon + 1);
  }
  if (e.port.empty()) e.port = e.tls ? "443" : "80";
  e.ok = !e.host.empty();
  e.target = path + "?EIO=4&transport=websocket";
  return e;
}

// What the main thread owns: the handlers and the state it reports. Posted work reaches it
// through a weak pointer, so nothing runs once the client is gone.
struct MainSide {
  SocketClientHandlers handlers;
  // Changed on the main thread only, so it moves in step with the handlers and may trail the
  // network thread's namespaceOpen.
  bool connected = false;
  bool closed = false;
};

struct Pending {
  std::string event;
  Json args;
  SocketClient::Ack ack;
};

}  // namespace

// One WebSocket attempt and its stream; handlers keep it alive until they have run.
struct Link {
  // The value of Impl::generation when the attempt began; once the two differ, the link is
  // abandoned.
  int generation = 0;
  // StartAttempt sets exactly one of plain and tls, and With relies on that.
  std::unique_ptr<PlainWs> plain;
  std::unique_ptr<TlsWs> tls;
  beast::flat_buffer buffer;
  // Messages queued here belong to this link and are lost with it, unlike those in sendBuffer,
  // which wait for the next one.
  std::deque<std::string> writeQueue;
  // True while a write is under way and also while the front message waits for its pacing timer,
  // so there is one chain of writes per link.
  bool writing = false;

  template <class F>
  void With(F&& f) {
    if (tls) f(*tls);
    else f(*plain);
  }
  // Closes the socket without a WebSocket closing handshake. Operations still pending finish with
  // an error, and their handlers then find the link no longer current.
  void Shut() {
    beast::error_code ignored;
    if (tls) beast::get_lowest_layer(*tls).socket().close(ignored);
    if (plain) beast::get_lowest_layer(*plain).socket().close(ignored);
  }
};

// The io context is declared before the resolver, timers and link that use it, so it is destroyed
// after them.
struct SocketIoClient::Impl {
  SocketClientOptions options;
  Endpoint endpoint;
  std::shared_ptr<MainSide> main = std::make_shared<MainSide>();

  net::io_context ioc;
  // Keeps run() from returning when nothing is pending, such as after the last allowed retry;
  // Close releases it.
  net::executor_work_guard<net::io_context::executor_type> work{ioc.get_executor()};
  std::thread thread;
  ssl::context sslContext{ssl::context::tls_client};
  tcp::resolver resolver{ioc};
  net::steady_timer attemptTimer{ioc};
  net::steady_timer watchdog{ioc};
  net::steady_timer retryTimer{ioc};
  net::steady_timer paceTimer{ioc};

  // Network-thread state.
  std::shared_ptr<Link> link;
  int generation = 0;
  bool namespaceOpen = false;
  bool closed = false;
  // Nothing clears this again: once the server has refused or dismissed us, this client makes no
  // further attempts.
  bool stopRetry = false;
  bool retrying = false;
  int attempts = 0;
  int64_t pingInterval = 25000;
  int64_t pingTimeout = 20000;
  std::deque<Pending> sendBuffer;
  std::map<int64_t, Ack> acks;
  // Keeps counting across connections, so a late acknowledgement number from an old one cannot
  // match a newer emit.
  int64_t nextAckId = 0;
  // The message allowance starts full and is not refilled by a reconnection.
  double tokens = MESSAGE_BURST;
  Clock::time_point lastRefill = Clock::now();
  std::mt19937 rng{std::random_device{}()};
  // A copy of the sendBuffer size that the main thread can read without touching the deque.
  std::atomic<size_t> buffered{0};

  // Runs f on the main thread unless the client is destroyed (the weak pointer fails) or closed.
  // Close sets the flag on that same thread, so it cannot change between the check and the call.
  void PostMain(std::function<void(MainSide&)> f) {
    std::weak_ptr<MainSide> weak = main;
    MainThreadQueue::Post([weak, f = std::move(f)] {
      if (auto side = weak.lock())
        if (!side->closed) f(*side);
    });
  }

  // Between Fail and the next StartAttempt the old link is still stored, but the generation has
  // moved on, so it no longer counts as current.
  bool Current(const std::shared_ptr<Link>& l) const { return !closed && l == link && l->generation == generation; }

  void StartAttempt() {
    if (closed) return;
    auto l = std::make_shared<Link>();
    l->generation = ++generation;
    if (endpoint.tls) l->tls = std::make_unique<TlsWs>(ioc, sslContext);
    else l->plain = std::make_unique<PlainWs>(ioc);
    link = l;
    namespaceOpen = false;
    // One timer covers the whole attempt, from resolving to the open namespace. OnNamespaceOpen
    // and Fail cancel it, and the wait then ends with an error code and does nothing.
    attemptTimer.expires_after(std::chrono::milliseconds(options.timeoutMs));
    attemptTimer.async_wait([this, l](beast::error_code ec) {
      if (!ec && Current(l) && !namespaceOpen) Fail(l, "timeout");
    });
    resolver.async_resolve(endpoint.host, endpoint.port, [this, l](beast::error_code ec, tcp::resolver::results_type results) {
      if (!Current(l)) return;
      if (ec) return Fail(l, "resolve: " + ec.message());
      l->With([&](auto& ws) {
        beast::get_lowest_layer(ws).async_connect(results, [this, l](beast::error_code ec2, const tcp::endpoint&) {
          if (!Current(l)) return;
          if (ec2) return Fail(l, "connect: " + ec2.message());
          if (l->tls) {
            // Sent in the TLS greeting so that a server with several names can pick the right
            // certificate. This and the name check below have to be set before the handshake.
            SSL_set_tlsext_host_name(l->tls->next_layer().native_handle(), endpoint.host.c_str());
            l->tls->next_layer().set_verify_callback(ssl::host_name_verification(endpoint.host));
            l->tls->next_layer().async_handshake(ssl::stream_base::client, [this, l](beast::error_code ec3) {
              if (!Current(l)) return;
              if (ec3) return Fail(l, "tls: " + ec3.message());
              WebSocketHandshake(l);
            });
          } else {
            WebSocketHandshake(l);
          }
        });
      });
    });
  }

  void WebSocketHandshake(const std::shared_ptr<Link>& l) {
    l->With([&](auto& ws) {
      // The WebSocket layer brings its own time-outs, and a timer left running on the TCP layer
      // would interfere with them.
      beast::get_lowest_layer(ws).expires_never();
      ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
      ws.set_option(websocket::stream_base::decorator(
          [](websocket::request_type& req) { req.set(beast::http::field::user_agent, "dunehop"); }));
      // The Host header names the port only when it is not the scheme's default: TLS on 443 sends
      // "host", on 3000 "host:3000".
      const bool standardPort = endpoint.port == (endpoint.tls ? "443" : "80");
      const std::string host = standardPort ? endpoint.host : endpoint.host + ":" + endpoint.port;
      ws.async_handshake(host, endpoint.target, [this, l](beast::error_code ec) {
        if (!Current(l)) return;
        if (ec) return Fail(l, "websocket: " + ec.message());
        Read(l);
      });
    });
  }

  void Read(const std::shared_ptr<Link>& l) {
    l->With([&](auto& ws) {
      ws.async_read(l->buffer, [this, l, &ws](beast::error_code ec, size_t) {
        if (!Current(l)) return;
        if (ec) return Fail(l, ec == websocket::error::closed ? "transport close" : "transport error: " + ec.message());
        const bool text = ws.got_text();
        std::string frame = beast::buffers_to_string(l->buffer.data());
        // Without this the next read would append its frame to the one just handled.
        l->buffer.consume(l->buffer.size());
        if (text) Handle(l, frame);  // attachments (binary frames) are not part of our protocol
        // Handle may have failed the link. Reading again only after it returns also keeps a single
        // read outstanding.
        if (Current(l)) Read(l);
      });
    });
  }

  // Armed by the opening packet and again by each ping; other traffic does not extend it. With the
  // default values the link fails after 25000 + 20000 = 45000 ms without a ping. Setting a new
  // expiry cancels the previous wait.
  void ArmWatchdog(const std::shared_ptr<Link>& l) {
    watchdog.expires_after(std::chrono::milliseconds(pingInterval + pingTimeout));
    watchdog.async_wait([this, l](beast::error_code ec) {
      if (!ec && Current(l)) Fail(l, "ping timeout");
    });
  }

  void Handle(const std::shared_ptr<Link>& l, const std::string& frame) {
    SocketIoPacket packet;
    if (!SocketIoPacket::Parse(frame, packet)) return Fail(l, "parse error");
    switch (packet.engineType) {
      case SocketIoPacket::OPEN: {
        Json open;
        if (ParseJson(packet.data, open) && open.is_object()) {
          pingInterval = open.value("pingInterval", int64_t{25000});
          pingTimeout = open.value("pingTimeout", int64_t{20000});
        }
        ArmWatchdog(l);
        // 4 is an Engine.IO message and 0 a Socket.IO connect: this asks for the root namespace.
        // The link counts as open only when the server's CONNECT answers it.
        Write(l, "40", true);
        return;
      }
      case SocketIoPacket::PING:
        ArmWatchdog(l);
        // In this protocol version the server pings and the client answers; 3 is the pong.
        Write(l, "3", true);
        return;
      case SocketIoPacket::CLOSE: return Fail(l, "transport close");
      case SocketIoPacket::MESSAGE: break;
      default: return;
    }
    if (packet.nsp != "/") return;
    switch (packet.sioType) {
      case SocketIoPacket::CONNECT: return OnNamespaceOpen(l);
      case SocketIoPacket::DISCONNECT:
        stopRetry = true;  // the server closed us on purpose
        return Fail(l, "io server disconnect");
      case SocketIoPacket::CONNECT_ERROR: {
        stopRetry = true;  // refused by the server's middleware: socket.io-client does not retry either
        return Fail(l, "connect_error: " + packet.data);
      }
      case SocketIoPacket::EVENT:
      case SocketIoPacket::BINARY_EVENT: {
        Json array;
        // An event is an array led by its name: ["move",1,2] becomes event "move" with args [1,2].
        // Other shapes are dropped without ending the connection.
        if (!ParseJson(packet.data, array) || !array.is_array() || array.empty() || !array[0].is_string()) return;
        std::string event = array[0].get<std::string>();
        array.erase(array.begin());
        // The acknowledgement goes out before the main thread has seen the event and carries no
        // values: id 7 is answered with 437[]. It confirms receipt, not handling.
        if (packet.ackId >= 0) Write(l, "43" + std::to_string(packet.ackId) + "[]", false);
        PostMain([event = std::move(event), args = std::move(array)](MainSide& side) {
          if (side.handlers.onEvent) side.handlers.onEvent(event, args);
        });
        return;
      }
      case SocketIoPacket::ACK:
      case SocketIoPacket::BINARY_ACK: {
        // Each callback is removed as it is used, so a repeated or unknown id is ignored.
        auto found = acks.find(packet.ackId);
        if (found == acks.end()) return;
        Ack ack = std::move(found->second);
        acks.erase(found);
        Json args;
        // Unreadable arguments still run the callback, with an empty array.
        if (!ParseJson(packet.data, args) || !args.is_array()) args = Json::array();
        PostMain([ack = std::move(ack), args = std::move(args)](MainSide&) { ack(args); });
        return;
      }
      default: return;
    }
  }

  void OnNamespaceOpen(const std::shared_ptr<Link>& l) {
    namespaceOpen = true;
    attemptTimer.cancel();
    // Copied before the reset below, since the posted report runs later on another thread.
    const bool reconnect = retrying;
    const int attempt = attempts;
    retrying = false;
    attempts = 0;
    PostMain([reconnect, attempt](MainSide& side) {
      side.connected = true;
      if (reconnect && side.handlers.onReconnect) side.handlers.onReconnect(attempt);
      // Tested again because onReconnect may have called Close, after which no handler may run.
      if (side.connected && side.handlers.onConnect) side.handlers.onConnect();
    });
    // Emits are handled on this same thread, so none can slip in ahead of the older ones drained
    // here.
    while (!sendBuffer.empty()) {
      Pending p = std::move(sendBuffer.front());
      sendBuffer.pop_front();
      Send(l, std::move(p));
    }
    buffered = 0;
  }

  void Send(const std::shared_ptr<Link>& l, Pending p) {
    int64_t ackId = -1;
    if (p.ack) {
      ackId = nextAckId++;
      acks[ackId] = std::move(p.ack);
    }
    Write(l, SocketIoPacket::EncodeEvent(p.event, p.args, ackId), false);
  }

  // Before the namespace opens, emits collect in sendBuffer and survive failed attempts;
  // afterwards they go straight to the link's queue.
  void Emit(Pending p) {
    if (closed) return;
    if (namespaceOpen && link) return Send(link, std::move(p));
    sendBuffer.push_back(std::move(p));
    buffered = sendBuffer.size();
  }

  // Heartbeats and the namespace request jump the queue and the pacing.
  void Write(const std::shared_ptr<Link>& l, std::string text, bool urgent) {
    if (urgent) l->writeQueue.insert(l->writeQueue.begin() + (l->writing ? 1 : 0), std::move(text));
    else l->writeQueue.push_back(std::move(text));
    // A stream allows one write at a time; if one is running, its completion picks up the new
    // text.
    if (!l->writing) WriteNext(l);
  }

  void WriteNext(const std::shared_ptr<Link>& l) {
    if (!Current(l) || l->writeQueue.empty()) {
      l->writing = false;
      return;
    }
    l->writing = true;
    // Only texts starting with 42, Socket.IO events, use up the allowance; acknowledgements and
    // heartbeats do not.
    const bool message = l->writeQueue.front().size() > 1 && l->writeQueue.front().rfind("42", 0) == 0;
    if (message) {
      const auto now = Clock::now();
      // The allowance grows with the time passed, up to the burst size, and each event takes 1. At
      // a rate of 10 per second with 0.4 left, the next event waits 0.6 / 10 s = 60 ms, plus 1 ms
      // because the conversion rounds down and the timer could otherwise fire just short of a
      // whole token.
      tokens = std::min(MESSAGE_BURST, tokens + std::chrono::duration<double>(now - lastRefill).count() * MESSAGES_PER_SECOND);
      lastRefill = now;
      if (tokens < 1.0) {
        const auto wait = std::chrono::duration<double>((1.0 - tokens) / MESSAGES_PER_SECOND);
        paceTimer.expires_after(std::chrono::duration_cast<std::chrono::milliseconds>(wait) + std::chrono::milliseconds(1));
        paceTimer.async_wait([this, l](beast::error_code ec) {
          if (!ec) WriteNext(l);
          else l->writing = false;
        });
        return;
      }
      tokens -= 1.0;
    }
    l->With([&](auto& ws) {
      ws.text(true);
      ws.async_write(net::buffer(l->writeQueue.front()), [this, l](beast::error_code ec, size_t) {
        if (!Current(l)) return;
        if (ec) return Fail(l, "write: " + ec.message());
        // Removed only after the write has ended, because the write reads its bytes from the
        // queue's front.
        l->writeQueue.pop_front();
        WriteNext(l);
      });
    });
  }

  // Ends a link and plans the next attempt. Several handlers may report the same break, but only
  // the first gets past the check, so there is one report and one retry. The generation moves
  // before the socket closes, so that handlers woken by the closing find a stale link.
  void Fail(const std::shared_ptr<Link>& l, const std::string& reason) {
    if (!Current(l)) return;
    ++generation;  // every handler of this link now stands down
    l->Shut();
    attemptTimer.cancel();
    watchdog.cancel();
    paceTimer.cancel();
    acks.clear();  // acknowledgements die with their connection
    const bool wasOpen = namespaceOpen;
    namespaceOpen = false;
    // A link that was open reports a disconnect, one that never got there a connection error.
    if (wasOpen) {
      attempts = 0;  // the back-off starts over after every close
      PostMain([reason](MainSide& side) {
        const bool was = side.connected;
        side.connected = false;
        if (was && side.handlers.onDisconnect) side.handlers.onDisconnect(reason);
      });
    } else {
      PostMain([reason](MainSide& side) {
        if (side.handlers.onConnectError) side.handlers.onConnectError(reason);
      });
    }
    if (stopRetry || !options.reconnection) return;
    // With a limit of 3, retries are planned while attempts is 0, 1 or 2, and the failure of the
    // third ends it. A limit of 0 means no retry, a negative one no end.
    if (options.reconnectionAttempts >= 0 && attempts >= options.reconnectionAttempts) return;
    std::uniform_real_distribution<double> random01(0.0, 1.0);
    // Uses the count before it is raised, so the first retry waits about the base delay.
    const int64_t delay = ReconnectDelayMs(options, attempts, random01(rng));
    ++attempts;
    const int attempt = attempts;
    retryTimer.expires_after(std::chrono::milliseconds(delay));
    retryTimer.async_wait([this, attempt](beast::error_code ec) {
      if (ec || closed) return;
      // Also set when the very first connection failed, so a later success is then reported
      // through onReconnect too.
      retrying = true;
      PostMain([attempt](MainSide& side) {
        if (side.handlers.onReconnecting) side.handlers.onReconnecting(attempt);
      });
      StartAttempt();
    });
  }

  // Runs on the network thread. It cancels what is pending so that run() can return once the work
  // guard is gone, and reports nothing.
  void Shutdown() {
    closed = true;
    ++generation;
    if (link) link->Shut();
    resolver.cancel();
    attemptTimer.cancel();
    watchdog.cancel();
    retryTimer.cancel();
    paceTimer.cancel();
    sendBuffer.clear();
    acks.clear();
    buffered = 0;
  }
};

SocketIoClient::SocketIoClient(SocketClientOptions options, SocketClientHandlers handlers)
    : impl(std::make_shared<Impl>()) {
  impl->options = std::move(options);
  impl->main->handlers = std::move(handlers);
  impl->endpoint = ParseUrl(impl->options.url);
  impl->sslContext.set_verify_mode(ssl::verify_peer);
}

SocketIoClient::~SocketIoClient() { Close(); }

void SocketIoClient::Open() {
  // The thread stays joinable until Close, so a second Open does nothing, and neither does one
  // after Close.
  if (impl->thread.joinable() || impl->main->closed) return;
  if (!impl->endpoint.ok) {
    // Called directly from within Open, so the handler runs before Open returns.
    if (impl->main->handlers.onConnectError) impl->main->handlers.onConnectError("not a server address: " + impl->options.url);
    return;
  }
  // Posted work may use the bare pointer because Close joins the thread before the state can be
  // freed.
  Impl* self = impl.get();
  net::post(self->ioc, [self] {
    // Reading the system's certificates takes tens of milliseconds: done here, on the network
    // thread, and only for a server that needs them, not while the game starts.
    if (self->endpoint.tls) {
      beast::error_code ignored;
      self->sslContext.set_default_verify_paths(ignored);
      if (!self->options.caFile.empty()) self->sslContext.load_verify_file(self->options.caFile, ignored);
    }
    self->StartAttempt();
  });
  self->thread = std::thread([self] { self->ioc.run(); });
}

// The closed flag comes first, so reports already queued for the main thread are dropped. Shutdown
// is then posted to the thread that owns the network state, and the join blocks until it is done.
// A repeated call, such as the destructor's, finds no thread to join and returns.
void SocketIoClient::Close() {
  Impl* self = impl.get();
  self->main->closed = true;
  self->main->connected = false;
  if (!self->thread.joinable()) return;
  net::post(self->ioc, [self] { self->Shutdown(); });
  self->work.reset();
  self->thread.join();
  // Whatever the cancellations left queued runs here and stands down, so no handler (and no
  // stream it holds) outlives the io context.
  self->ioc.restart();
  self->ioc.run();
  self->link.reset();
}

bool SocketIoClient::IsConnected() const { return impl->main->connected; }

void SocketIoClient::Emit(const std::string& event, Json args, Ack ack) {
  if (impl->main->closed) return;
  Impl* self = impl.get();
  // The io context runs posted work in order, which keeps emits in call order. Those made before
  // Open wait in it until the thread starts.
  net::post(self->ioc, [self, p = Pending{event, std::move(args), std::move(ack)}]() mutable { self->Emit(std::move(p)); });
}

// May trail an Emit just made, which is counted only when the network thread has taken it up.
size_t SocketIoClient::Buffered() const { return impl->buffered; }

// Doubles the base delay per attempt, shifts it by a random share and caps it last. With the
// default options, attempt 2 gives 4000 ms: random01 = 0.25 shifts by 500, and its first decimal,
// 2, is even, so the result is 3500. With 0.75 the shift is 1500 and 7 is odd: 5500, capped to
// 5000. The limit of 30 on the exponent bounds the power for long runs of failures.
int64_t SocketIoClient::ReconnectDelayMs(const SocketClientOptions& options, int attempt, double random01) {
  double ms = static_cast<double>(options.reconnectionDelayMs) * std::pow(2.0, std::min(attempt, 30));
  if (options.randomizationFactor > 0.0) {
    const double deviation = std::floor(random01 * options.randomizationFactor * ms);
    ms = (static_cast<int>(std::floor(random01 * 10.0)) & 1) == 0 ? ms - deviation : ms + deviation;
  }
  return static_cast<int64_t>(std::min(ms, static_cast<double>(options.reconnectionDelayMaxMs)));
}

// Lets callers create clients through the SocketClient interface without depending on this class.
SocketClientFactory SocketIoClient::Factory() {
  return [](const SocketClientOptions& options, SocketClientHandlers handlers) -> std::unique_ptr<SocketClient> {
    return std::make_unique<SocketIoClient>(options, std::move(handlers));
  };
}
