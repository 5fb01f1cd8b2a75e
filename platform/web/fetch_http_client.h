#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace web {

// Downloads through the browser's fetch (emscripten's fetch API, no threads). The browser answers
// between frames; the answers wait and their callbacks run in the next Poll(), on the frame thread,
// as natively. A relative address is the page's own (same origin). A body over `maxBodyBytes` is an
// error. Destroying the client cancels every request.
class FetchHttpClient final : public net::HttpClient {
 public:
  explicit FetchHttpClient(std::size_t maxBodyBytes = std::size_t{32} << 20);
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  RequestId Get(const std::string& url, Callback done) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  std::vector<std::string> InFlight() const override;

  // Called by the browser's answer; public for the C callback only.
  struct Transfer;
  void Finished(Transfer* transfer, net::HttpResult result);

 private:
  const std::size_t maxBodyBytes_;
  RequestId next_ = 1;
  // Running or answered, by request: answered ones carry their result until Poll runs them.
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace web
