#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"

namespace online_test {

inline std::string RepoRoot() { return std::filesystem::path(DUNEHOP_RESOURCE_DIR).parent_path().string(); }

// The node binary on PATH; empty when there is none.
inline std::string FindNode() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/usr/local/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/node";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Why the game server cannot be started here (no node, no npm packages); empty when it can.
inline std::string ServerUnavailable() {
  if (FindNode().empty()) return "node is not installed (scripts/test.sh installs it)";
  if (!std::filesystem::exists(RepoRoot() + "/server/node_modules/socket.io"))
    return "the server's npm packages are missing (cd server && npm ci; scripts/test.sh does it)";
  return {};
}

// A port nothing listens on at the moment.
inline int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

inline bool PortAnswers(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

// A node program run for a test, killed at the end of its scope.
class NodeProcess {
 public:
  // Starts node with args, output to logFile; waits until port answers (false when it does not).
  bool Start(const std::vector<std::string>& args, const std::string& logFile, int port) {
    const std::string node = FindNode();
    pid = fork();
    if (pid == 0) {
      int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
      }
      std::vector<char*> argv{const_cast<char*>(node.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(node.c_str(), argv.data());
      _exit(127);
    }
    for (int i = 0; i < 200; ++i) {
      if (PortAnswers(port)) return true;
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Gone at once, as a crash or a pulled cable would leave it.
  void Kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~NodeProcess() { Kill(); }

 private:
  pid_t pid = -1;
};

// Runs the main thread's queue until done() holds or the time is up; true when it held.
inline bool PumpUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    MainThreadQueue::Drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  MainThreadQueue::Drain();
  return done();
}

}  // namespace online_test
