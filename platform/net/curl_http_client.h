#pragma once

#include <cstddef>
#include <memory>

#include "platform/net/http_client.h"

namespace net {

// The real client: libcurl's multi interface, moved on by Poll() without ever waiting.
// Certificates are verified, redirects followed (http and https only), and only http,
// https and file URLs are accepted. A file URL is read by the client itself, a bounded piece
// per Poll, and only when it names a regular file (see FileDownload). An answer with an error
// status is not ok but carries its body. Destroying it cancels every request.
class CurlHttpClient : public HttpClient {
 public:
  // Limits of every transfer.
  struct Options {
    // A longer body ends the transfer with an error: refused before it is read when the
    // server announces its length, and as soon as it grows past the cap while it streams
    // when it does not (chunked or ended by closing). The game fetches sheets and small
    // answers of a few kilobytes; a larger cap lets a broken server fill memory and stall
    // frames with every retry.
    std::size_t maxBodyBytes = std::size_t{1} << 20;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    long maxRedirects = 5;
    // Most bytes of local files read in one Poll, over all file requests.
    std::size_t fileBytesPerPoll = std::size_t{256} << 10;
  };

  // Initialises libcurl once per process; warns when name lookups would block.
  CurlHttpClient();
  // The same with other limits (tests use a small body cap).
  explicit CurlHttpClient(Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Starts a GET; failures to start are reported through `done` on the next Poll().
  RequestId Get(const std::string& url, Callback done) override;
  // Stops the transfer if it is running; its callback never runs.
  void Cancel(RequestId id) override;
  // Runs curl without waiting, then the callbacks of finished requests. Requests started or
  // cancelled by those callbacks take effect at once; new ones finish in a later Poll().
  void Poll() override;

  // Requests whose callbacks have not run yet.
  std::size_t pending() const;
  // Their addresses, oldest first.
  std::vector<std::string> InFlight() const override;
  // Whether libcurl resolves host names off the calling thread.
  static bool HasAsyncResolver();

 private:
  // Loads and starts libcurl on first use; false when it cannot.
  bool StartCurl();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
