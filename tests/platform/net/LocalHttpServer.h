/*
 * Gives network tests a real socket peer on loopback, with a fixed answer or none. The constructor
 * binds and listens on the caller's thread, then starts one thread that polls, accepts and serves
 * connections one after another. Tests read the counters from their own thread, so these and the
 * stop flag are atomic, while the port is written once before the thread starts. Destruction
 * raises the flag, joins the thread and then closes the sockets.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

// A one-thread HTTP server on 127.0.0.1 for tests. It answers every request with a fixed
// response, or (silent) accepts connections and never answers, holding them until destroyed.
class LocalHttpServer {
 public:
  // The returned temporary is built directly in the caller's variable (guaranteed from C++17),
  // which is why this works although the move constructor is deleted.
  static LocalHttpServer Replying(int status, std::string body) { return LocalHttpServer(false, status, std::move(body)); }
  static LocalHttpServer Silent() { return LocalHttpServer(true, 0, {}); }

  // The server thread keeps the this pointer, so the object must stay at one address for its whole
  // life.
  LocalHttpServer(LocalHttpServer&& other) = delete;
  ~LocalHttpServer() {
    stopping = true;
    // The join has to precede the closes: until it returns, the thread may still poll the listener
    // or append to held.
    if (thread.joinable()) thread.join();
    for (int fd : held) ::close(fd);
    ::close(listener);
  }

  int Port() const { return port; }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  int Requests() const { return requests; }
  int Connections() const { return connections; }

 private:
  LocalHttpServer(bool neverAnswers, int replyStatus, std::string replyBody)
      : silent(neverAnswers), status(replyStatus), body(std::move(replyBody)) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so tests do not collide over a fixed one;
    // getsockname below reads back the choice.
    address.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 8) != 0) {
      throw std::runtime_error("bind/listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, because Serve reads the listener and the reply fields without a lock.
    thread = std::thread([this] { Serve(); });
  }

  void Serve() {
    while (!stopping) {
      pollfd wait{listener, POLLIN, 0};
      // The 20 ms limit bounds how long an idle server takes to notice stopping.
      if (::poll(&wait, 1, 20) <= 0) continue;
      const int client = ::accept(listener, nullptr, nullptr);
      if (client < 0) continue;
      ++connections;
      if (silent) {
        held.push_back(client);
        continue;
      }
      std::string request;
      char buffer[1024];
      // Reads up to the blank line that ends the headers. The whole text is searched after each
      // recv, since the marker can be split between two of them.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      // Counted before the answer goes out, so a test that holds the response already sees the
      // request in the count.
      ++requests;
      const std::string response = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
                                   "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                                   body;
      ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  const bool silent;
  const int status;
  const std::string body;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> requests{0};
  std::atomic<int> connections{0};
  std::vector<int> held;  // server thread only, then the destructor
  std::thread thread;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
inline int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace net_test
