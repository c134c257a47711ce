/*
 * Serves packages from a disk folder or downloads them, and fetches plain texts without storing
 * them. Each request gets its own detached thread, which does the file and network work and posts
 * a closure to the main thread, where the caller's callback runs. A count of pending requests,
 * shared under one mutex, lets shutdown wait for the threads. The folder has to be set before the
 * first load, because the workers read it.
 */
#include "platform/content/PackageCache.h"

#include <openssl/sha.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "platform/content/PackageCrypto.h"
#include "platform/services/HttpTransfer.h"

namespace fs = std::filesystem;

namespace {

struct Workers {
  std::mutex mutex;
  std::condition_variable idle;
  int pending = 0;
  std::string folder;
  std::atomic<bool> shuttingDown{false};
};
Workers& W() {
  static Workers* workers = new Workers();  // never destroyed: a worker may outlive main
  return *workers;
}

// At exit, running transfers are cut short and awaited before the main-thread queue they post
// to is destroyed (this guard is made after it, so it goes first).
struct ExitGuard {
  // The flag goes up before the wait; the other way round, exit could hang on a transfer until its
  // timeout.
  ~ExitGuard() {
    W().shuttingDown = true;
    PackageCache::WaitIdle();
  }
};
// The guard is built on the first call and later calls do nothing, so a process without requests
// has nothing to wait for.
void GuardExit() { static ExitGuard guard; }

// Runs work on a worker; its result is posted to the main thread unless the process is ending.
void RunWorker(std::function<std::function<void()>()> work) {
  GuardExit();
  {
    // Counted on the calling thread before the worker starts, so a WaitIdle right after Load
    // already sees the request.
    std::lock_guard<std::mutex> guard(W().mutex);
    ++W().pending;
  }
  std::thread([work = std::move(work)] {
    std::function<void()> deliver = work();
    // Posting comes before the count drops, so once WaitIdle returns the results are queued.
    // During shutdown the result is discarded and the caller's callback does not run.
    if (!W().shuttingDown) MainThreadQueue::Post(std::move(deliver));
    std::lock_guard<std::mutex> guard(W().mutex);
    --W().pending;
    W().idle.notify_all();
  }).detach();
}

// A URL's cache prefix: its hash, so any URL makes a safe file name. The query is not part of
// the key (the time query only defeats web caches).
std::string Prefix(const std::string& url) {
  // Without a '?' find returns npos and substr keeps the whole URL. "a/b?t=5" and "a/b" share one
  // key.
  const std::string key = url.substr(0, url.find('?'));
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);
  char hex[17] = {0};
  // Eight digest bytes make 16 hex digits; the size 3 leaves room for the terminator, which the
  // next pair overwrites.
  for (int i = 0; i < 8; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
  return hex;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs on a worker: looks for a usable copy on disk, then downloads, checks and stores. Errors
// from the directory calls land in ec and are not reported; an unreadable folder looks empty and
// leads to a download.
PackageCache::Result Fetch(const std::string& url, uint32_t version, uint32_t crc, PackageCache::Request& request) {
  PackageCache::Result result;
  const std::string folder = PackageCache::Folder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A cached copy that still has its CRC serves; a damaged one is removed.
  const std::string prefix = Prefix(url) + "_v" + std::to_string(version) + "_";
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // What follows the prefix is the CRC and ".pkg", so a usable name is more than 4 characters
    // longer. strtoul stops at the dot. A leftover ".pkg.part" file passes as well and is judged
    // by its bytes below.
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + 4) continue;
    const uint32_t cachedCrc = static_cast<uint32_t>(std::strtoul(name.c_str() + prefix.size(), nullptr, 10));
    if (crc != 0 && cachedCrc != crc) continue;
    std::string bytes = ReadAll(entry.path());
    if (PackageCrypto::Crc32(bytes) != cachedCrc) {
      fs::remove(entry.path(), ec);
      continue;
    }
    result.ok = true;
    result.fromCache = true;
    result.bytes = std::move(bytes);
    request.progress = 1.0f;
    return result;
  }
  HttpTransferResult got = HttpTransfer::Get(url, PackageCache::TIMEOUT_MS, &request.progress, &W().shuttingDown);
  if (!got.ok) {
    result.error = got.error;
    return result;
  }
  const uint32_t actual = PackageCrypto::Crc32(got.body);
  if (crc != 0 && actual != crc) {
    result.error = "CRC mismatch: the package has " + std::to_string(actual) + ", the manifest says " + std::to_string(crc);
    return result;
  }
  // Named by the CRC of the bytes received, so a package requested with crc 0 can still be
  // verified when it is read back.
  const fs::path file = PackageCache::FileFor(url, version, actual);
  // The temporary file sits beside its target, which keeps the rename within one file system.
  const fs::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(got.body.data(), static_cast<std::streamsize>(got.body.size()));
  }
  fs::rename(temp, file, ec);  // a half-written copy never looks cached
  // The caller gets the bytes from memory, so a failed write or rename does not fail the request.
  // A damaged copy is caught by the CRC test on a later load.
  result.ok = true;
  result.bytes = std::move(got.body);
  request.progress = 1.0f;
  return result;
}

}  // namespace

void PackageCache::SetFolder(const std::string& folder) {
  std::lock_guard<std::mutex> guard(W().mutex);
  W().folder = folder;
}

const std::string& PackageCache::Folder() { return W().folder; }

// Version 3 with CRC 123 gives 16 hex digits followed by "_v3_123.pkg". Fetch and
// ClearCachedVersions search by the start of this name, so the three must change together.
std::string PackageCache::FileFor(const std::string& url, uint32_t version, uint32_t crc) {
  return (fs::path(Folder()) / (Prefix(url) + "_v" + std::to_string(version) + "_" + std::to_string(crc) + ".pkg")).string();
}

void PackageCache::ClearCachedVersions(const std::string& url) {
  std::error_code ec;
  const std::string prefix = Prefix(url) + "_v";
  for (const auto& entry : fs::directory_iterator(Folder(), ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
}

// Caller and worker share ownership of the request, so the caller may drop it while the transfer
// runs. The callback can be moved out of the closure because the work runs once.
std::shared_ptr<PackageCache::Request> PackageCache::Load(const std::string& url, uint32_t version, uint32_t crc,
                                                          Callback done) {
  auto request = std::make_shared<Request>();
  RunWorker([url, version, crc, request, done = std::move(done)]() mutable -> std::function<void()> {
    Result result = Fetch(url, version, crc, *request);
    return [request, done = std::move(done), result = std::move(result)] {
      // Set before the callback, which therefore sees the request as done. It stays false when
      // shutdown discards the result.
      request->done = true;
      if (done) done(result);
    };
  });
  return request;
}

void PackageCache::FetchText(const std::string& url, int64_t timeoutMs,
                             std::function<void(bool, const std::string&)> done) {
  RunWorker([url, timeoutMs, done = std::move(done)]() mutable -> std::function<void()> {
    HttpTransferResult got = HttpTransfer::Get(url, timeoutMs, nullptr, &W().shuttingDown);
    return [done = std::move(done), got = std::move(got)] {
      if (done) done(got.ok, got.ok ? got.body : got.error);
    };
  });
}

// Waits for the posting, not for the callbacks to run. A worker must not call this: its own
// request keeps the count above zero.
void PackageCache::WaitIdle() {
  std::unique_lock<std::mutex> lock(W().mutex);
  W().idle.wait(lock, [] { return W().pending == 0; });
}
