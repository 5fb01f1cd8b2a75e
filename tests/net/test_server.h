#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "platform/net/http_client.h"

namespace nettest {

// A cpp-httplib server on 127.0.0.1 and an ephemeral port, listening on its own thread for
// the life of the object. Routes are added before Start().
class TestServer {
 public:
  TestServer() {
    // One request per connection: idle kept-alive connections would tie up server threads.
    server_.set_keep_alive_max_count(1);
    // A connection a test abandons must not hold up Stop() for long.
    server_.set_read_timeout(1, 0);
  }
  ~TestServer() { Stop(); }

  httplib::Server& server() { return server_; }

  // Binds and starts listening; returns once connections are accepted.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stops listening and joins the thread; the port then refuses connections.
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A one-shot signal between the test thread and a server handler.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  // Waits until opened; false after `limit`, so a broken client fails the test instead of hanging.
  bool Wait(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, limit, [this] { return open_; });
  }
  bool IsOpen() {
    std::lock_guard lock(mutex_);
    return open_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// Polls `client` until `done()` holds, sleeping briefly between polls as a frame loop would;
// false when it still does not hold after `limit`.
inline bool PollUntil(net::HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(15)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace nettest
