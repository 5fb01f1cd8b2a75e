#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/http_client.h"

namespace net {

// A scripted client for tests of game code: every request completes on the next Poll() with
// the answer scripted for its URL at that moment (unscripted URLs fail), unless its URL is held.
// Scripted answers and failures are built as the real client builds them.
class FakeHttpClient : public HttpClient {
 public:
  // Answers later polls of `url` with `result` exactly as given.
  void Respond(const std::string& url, HttpResult result) { responses_[url] = std::move(result); }
  // Answers `url` with a 200 and `body`.
  void RespondOk(const std::string& url, std::string body) {
    Respond(url, AnswerResult(200, std::move(body)));
  }
  // Answers `url` with a status and its body (an error status is not ok but keeps the body).
  void RespondStatus(const std::string& url, long status, std::string body = {}) {
    Respond(url, AnswerResult(status, std::move(body)));
  }
  // Answers `url` with a transfer failure such as a refused connection: no status, no body.
  void RespondError(const std::string& url, std::string error) {
    Respond(url, HttpResult{false, 0, {}, std::move(error)});
  }
  // Removes the scripted answer of `url`.
  void Forget(const std::string& url) { responses_.erase(url); }
  // Keeps requests of `url` in flight until Release(url).
  void Hold(const std::string& url) { held_.insert(url); }
  // Lets held requests of `url` complete on the next Poll().
  void Release(const std::string& url) { held_.erase(url); }

  // Records the request; it completes on a later Poll().
  RequestId Get(const std::string& url, Callback done) override {
    const RequestId id = nextId_++;
    requested_.push_back(url);
    pending_.emplace(id, Pending{url, std::move(done)});
    return id;
  }
  // Drops the request; its callback never runs.
  void Cancel(RequestId id) override { pending_.erase(id); }
  // Completes every request that was pending when it started and is not held.
  void Poll() override {
    if (polling_) return;
    polling_ = true;
    std::vector<RequestId> due;
    for (const auto& [id, p] : pending_)
      if (!held_.count(p.url)) due.push_back(id);
    for (const RequestId id : due) {
      const auto it = pending_.find(id);
      if (it == pending_.end()) continue;  // cancelled by an earlier callback
      Pending p = std::move(it->second);
      pending_.erase(it);
      const auto answer = responses_.find(p.url);
      HttpResult result = answer != responses_.end()
                              ? answer->second
                              : HttpResult{false, 0, {}, "no response scripted for " + p.url};
      if (p.done) p.done(std::move(result));
    }
    polling_ = false;
  }

  // Every URL requested so far, in order.
  const std::vector<std::string>& requested() const { return requested_; }
  // How many times `url` was requested.
  std::size_t requestCount(const std::string& url) const {
    return static_cast<std::size_t>(std::count(requested_.begin(), requested_.end(), url));
  }
  // Requests whose callbacks have not run yet.
  std::size_t pending() const { return pending_.size(); }
  // Their addresses, oldest first, shown as the real client shows them.
  std::vector<std::string> InFlight() const override {
    std::vector<std::string> shown;
    for (const auto& [id, p] : pending_) shown.push_back(ShownAddress(p.url));
    return shown;
  }

 private:
  struct Pending {
    std::string url;
    Callback done;
  };
  std::map<RequestId, Pending> pending_;
  std::map<std::string, HttpResult> responses_;
  std::set<std::string> held_;
  std::vector<std::string> requested_;
  RequestId nextId_ = 1;
  bool polling_ = false;
};

}  // namespace net
