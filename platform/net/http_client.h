#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// The outcome of one GET: `ok` when the transfer completed and, over http(s), the status was
// 2xx (a readable file for file:// URLs); otherwise `error` says why in words. A completed
// answer carries its body whatever its status (an error status often explains itself in
// it); a transfer that failed (`status` 0, or cut short) carries none.
struct HttpResult {
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;
};

// The result of a complete HTTP answer: ok for a 2xx status, else the error "HTTP <status>";
// the body is kept either way. The real client and the fake both build answers with it.
HttpResult AnswerResult(long status, std::string body);

// Downloads driven by the frame loop: nothing blocks, callbacks run inside Poll().
class HttpClient {
 public:
  using Callback = std::function<void(HttpResult)>;
  using RequestId = std::uint64_t;
  virtual ~HttpClient() = default;
  // Starts a GET; `done` runs later from Poll(), on the calling thread. Never blocks.
  virtual RequestId Get(const std::string& url, Callback done) = 0;
  // Forgets a request: its callback never runs.
  virtual void Cancel(RequestId id) = 0;
  // Once per frame: moves transfers on without waiting and runs callbacks of finished ones.
  virtual void Poll() = 0;
  // The requests whose callbacks have not run yet, oldest first, as ShownAddress gives them.
  virtual std::vector<std::string> InFlight() const = 0;
};

// An address as it may be shown in a reply or a log: without a user and password, a query or
// a fragment (any of which may hold a secret); a text without "scheme://" is not shown at all.
std::string ShownAddress(std::string_view url);

// The file:// URL of a local path (made absolute, reserved bytes percent-encoded); a folder
// given with a trailing separator keeps its trailing "/".
std::string FileUrl(const std::filesystem::path& path);

}  // namespace net
