/*
 * Runs the HTTP client against a server on loopback and checks a good answer, several failures and
 * a time-out. Get hands its response to a callback through MainThreadQueue, so a test that uses it
 * must drain that queue itself, while GetNow returns the response to its caller. The callbacks
 * write to locals of the test body by reference, and the fixture empties the queue around each
 * test so that none outlives them.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "platform/MainThreadQueue.h"

using net_test::LocalHttpServer;

namespace {

// Drains the main-thread queue until done holds or 10 s pass.
template <class Done>
bool DrainUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadQueue::Clear(); }
  void TearDown() override {
    // Waiting comes first so that a request still in flight posts its callback before Clear drops
    // it. In the other order a late callback could run in the next test and write to locals that
    // are gone.
    HttpClient::WaitIdle();
    MainThreadQueue::Clear();
  }
};

TEST_F(HttpClientTest, AnswerArrivesOnTheMainThreadOnly) {
  auto server = LocalHttpServer::Replying(200, R"({"numReviveFree":2})");
  const auto mainThread = std::this_thread::get_id();
  std::optional<HttpResponse> got;
  std::thread::id ranOn;
  HttpClient::Get(server.Url("/remote-config"), 5000, [&](const HttpResponse& response) {
    ranOn = std::this_thread::get_id();
    got = response;
  });
  HttpClient::WaitIdle();
  EXPECT_FALSE(got.has_value());  // posted, not run, until the main thread drains
  // An assertion rather than an expectation, because the lines below dereference got.
  ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, R"({"numReviveFree":2})");
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(HttpClientTest, FailuresSayWhy) {
  auto notFound = LocalHttpServer::Replying(404, "no");
  const HttpResponse missing = HttpClient::GetNow(notFound.Url(), 5000);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error, "HTTP status 404");

  const HttpResponse refused =
      HttpClient::GetNow("http://127.0.0.1:" + std::to_string(net_test::ClosedPort()) + "/", 5000);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());

  // A file URL has to fail without handing back the file's content.
  const HttpResponse wrongScheme = HttpClient::GetNow("file:///etc/hostname", 5000);
  EXPECT_FALSE(wrongScheme.ok);
  EXPECT_TRUE(wrongScheme.body.empty());
}

TEST_F(HttpClientTest, ASilentServerEndsInTheTimeOut) {
  auto server = LocalHttpServer::Silent();
  const auto start = std::chrono::steady_clock::now();
  std::optional<HttpResponse> got;
  HttpClient::Get(server.Url(), 200, [&](const HttpResponse& response) { got = response; });
  ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->status, 0);
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_NE(got->error.find("imed out"), std::string::npos) << got->error;
  // The limit is 200 ms; 150 leaves slack for timers and still shows that the client waited
  // instead of failing at once.
  EXPECT_GE(waited, std::chrono::milliseconds(150));
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(HttpClient::Pending(), 0);
}

}  // namespace
