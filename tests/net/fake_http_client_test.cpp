/*
 * Checks when the scripted HTTP client runs its callbacks: Get() only queues a request, and Poll()
 * later answers it with whatever is scripted at that moment. Holding, cancelling and starting
 * requests inside a callback are all judged by which poll, if any, delivers them.
 */
#include "platform/net/fake_http_client.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using net::FakeHttpClient;
using net::HttpResult;

TEST(FakeHttpClientTest, AnswersOnTheNextPollWithTheScriptOfThatMoment) {
  FakeHttpClient http;
  http.RespondOk("u/a", "first");
  std::vector<HttpResult> got;
  http.Get("u/a", [&](HttpResult r) { got.push_back(r); });
  http.Get("u/none", [&](HttpResult r) { got.push_back(r); });
  http.RespondStatus("u/a", 503);
  EXPECT_TRUE(got.empty());
  http.Poll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[0].ok);
  EXPECT_EQ(got[0].status, 503);
  EXPECT_NE(got[0].error.find("503"), std::string::npos);
  // A URL with no script still gets its callback, with a failed result, so it does not stay
  // pending.
  EXPECT_FALSE(got[1].ok);
  EXPECT_EQ(http.requestCount("u/a"), 1u);
}

TEST(FakeHttpClientTest, HeldCancelledAndReentrantRequests) {
  FakeHttpClient http;
  http.RespondOk("u/held", "late");
  http.RespondOk("u/next", "next");
  http.Hold("u/held");
  std::optional<std::string> held, next;
  bool cancelledRan = false;
  net::HttpClient::RequestId victim = 0;
  http.Get("u/held", [&](HttpResult r) { held = r.body; });
  http.Get("u/next", [&](HttpResult) {
    // Started from a callback: waits for the next poll. Cancelling a request due in this
    // same poll stops it.
    http.Get("u/next", [&](HttpResult r) { next = r.body; });
    http.Cancel(victim);
  });
  // The first "u/next" callback captures victim by reference, so assigning it here is early
  // enough: no callback runs before Poll().
  victim = http.Get("u/next", [&](HttpResult) { cancelledRan = true; });
  http.Poll();
  EXPECT_FALSE(held);
  EXPECT_FALSE(next);
  EXPECT_FALSE(cancelledRan);
  http.Release("u/held");
  http.Poll();
  EXPECT_EQ(held, "late");
  EXPECT_EQ(next, "next");
  EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
