#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Downloaded content packages kept in a folder of the data directory, keyed by URL, version and
// CRC (zlib's CRC-32 of the package bytes). Requests run on a worker thread; their result comes
// back on the main thread (MainThreadQueue).
class PackageCache {
 public:
  struct Result {
    bool ok = false;
    bool fromCache = false;
    std::string bytes;  // the package
    std::string error;  // one log line when not ok
  };
  // A running request: its progress (0..1) may be read every frame.
  struct Request {
    std::atomic<float> progress{0.0f};
    std::atomic<bool> done{false};
  };
  using Callback = std::function<void(const Result&)>;

  static constexpr int64_t TIMEOUT_MS = 30000;

  // The cache folder (created when missing).
  static void SetFolder(const std::string& folder);
  static const std::string& Folder();

  // The package at url. With crc 0 any cached copy of (url, version) serves and a download is
  // taken as it comes; otherwise only a copy with that CRC serves, and a download whose CRC
  // differs is an error (nothing is stored).
  static std::shared_ptr<Request> Load(const std::string& url, uint32_t version, uint32_t crc, Callback done);
  // A text download (the manifest) on the same workers: done(ok, body or error) on the main thread.
  static void FetchText(const std::string& url, int64_t timeoutMs, std::function<void(bool ok, const std::string&)> done);
  // Forgets every cached version of url.
  static void ClearCachedVersions(const std::string& url);
  // The cached copy's file for (url, version, crc), whether it exists or not.
  static std::string FileFor(const std::string& url, uint32_t version, uint32_t crc);
  // Blocks until every request has posted its result (shutdown, tests).
  static void WaitIdle();
};
