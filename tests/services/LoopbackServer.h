/*
 * Serves canned HTTP answers to code under test from a background thread. The constructor binds
 * and listens before it starts the thread, so the address can be used at once. The test thread
 * changes the files and holds while the worker reads them and appends requests, all under one
 * mutex. Connections are handled one after another, so a held transfer also keeps later requests
 * waiting until Release.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

// A small HTTP/1.1 server on 127.0.0.1 for tests: serves files by path (the query is ignored),
// answers 404 for the rest, and records every request's method, path and body. A held path
// sends part of its body and then waits for Release(), to catch a transfer halfway.
class LoopbackServer {
 public:
  // The path is kept as it was sent, query included, so a test can check the parameters.
  struct Request {
    std::string method, path, body;
  };

  LoopbackServer() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers
    // running side by side do not collide.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("bind/listen");
    port = ntohs(addr.sin_port);
    thread = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // Must come first: the worker may be waiting inside a held transfer, and the join below would
    // then never return.
    Release();
    stopping = true;
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    thread.join();
  }
  // The worker thread captures this, and the object owns a socket, so it must stay a single object
  // at one place.
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  void Put(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> guard(mutex);
    // Replaces an earlier body. An answer already begun works on its own copy and is not affected.
    files[path] = std::move(body);
  }
  void Remove(const std::string& path) {
    std::lock_guard<std::mutex> guard(mutex);
    files.erase(path);
  }
  // The next answers for path stop after `bytes` bytes of the body until Release().
  void Hold(const std::string& path, size_t bytes) {
    std::lock_guard<std::mutex> guard(mutex);
    // Takes effect only for a path that has a file.
    held[path] = bytes;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> guard(mutex);
      held.clear();
    }
    // Wakes the worker after the lock is given up, so it can take the mutex right away.
    releaseSignal.notify_all();
  }
  std::vector<Request> Requests() const {
    std::lock_guard<std::mutex> guard(mutex);
    // Returns a copy, so the caller can walk through it while the worker adds more.
    return requests;
  }
  int Count(const std::string& path) const {
    int n = 0;
    for (const Request& r : Requests())
      if (r.path.substr(0, r.path.find('?')) == path) ++n;
    return n;
  }

 private:
  void Serve() {
    while (!stopping) {
      pollfd p{listener, POLLIN, 0};
      // The timeout makes an idle worker look at stopping again at least every 50 ms.
      if (::poll(&p, 1, 50) <= 0) continue;
      const int client = ::accept(listener, nullptr, nullptr);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }
  void Handle(int client) {
    std::string data;
    char buffer[65536];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
      // A client that leaves before its headers are complete is not recorded.
      if (n <= 0) return;
      data.append(buffer, static_cast<size_t>(n));
    }
    size_t contentLength = 0;
    const size_t lengthAt = data.find("Content-Length: ");
    // A match beyond the headers belongs to the body and is ignored. The 16 added below is the
    // length of the searched text.
    if (lengthAt != std::string::npos && lengthAt < headerEnd)
      contentLength = static_cast<size_t>(std::strtoul(data.c_str() + lengthAt + 16, nullptr, 10));
    // The 4 covers the blank line: with headers ending at 100 and a length of 20, reading goes on
    // to 124 bytes.
    while (data.size() < headerEnd + 4 + contentLength) {
      const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      data.append(buffer, static_cast<size_t>(n));
    }
    Request request;
    const size_t space = data.find(' ');
    const size_t space2 = data.find(' ', space + 1);
    request.method = data.substr(0, space);
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from 4 give "/a?x=1".
    request.path = data.substr(space + 1, space2 - space - 1);
    const size_t query = request.path.find('?');
    std::string path = request.path.substr(0, query);
    request.body = data.substr(headerEnd + 4);
    std::string body;
    int status = 404;
    size_t holdAt = std::string::npos;
    {
      std::lock_guard<std::mutex> guard(mutex);
      // Recorded before the answer is sent, so a client that has its answer also finds its request
      // in the list.
      requests.push_back(request);
      auto found = files.find(path);
      if (found != files.end()) {
        body = found->second;
        status = 200;
        auto hold = held.find(path);
        // A hold of 10 on a body of 4 becomes 4: the whole body goes out, but the connection still
        // stays open until Release.
        if (hold != held.end()) holdAt = std::min(hold->second, body.size());
      } else if (request.method == "POST") {
        status = 204;
      }
    }
    // Announces the full length even for a held body, so the client knows that more is to come.
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (holdAt == std::string::npos) {
      Send(client, head + body);
      return;
    }
    if (!Send(client, head + body.substr(0, holdAt))) return;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Waiting gives up the mutex, so the test can still call Release. The condition also covers
      // a Release that came before the wait.
      releaseSignal.wait(lock, [&] { return held.count(path) == 0; });
    }
    Send(client, body.substr(holdAt));
  }
  static bool Send(int client, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      // May send only a part, hence the loop. MSG_NOSIGNAL turns a vanished client into an error
      // return instead of a signal that would end the test process.
      const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  mutable std::mutex mutex;
  std::map<std::string, std::string> files;
  std::map<std::string, size_t> held;
  std::condition_variable releaseSignal;
  std::vector<Request> requests;
  std::thread thread;
};

}  // namespace services_test
