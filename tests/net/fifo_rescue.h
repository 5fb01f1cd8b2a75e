#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace nettest {

// Opens and closes the writing end of a FIFO once `after` has passed, over and over: a reader
// stuck opening or reading it then gets its end of file, so a client that blocks on the FIFO
// fails its test instead of hanging it. `rescued()` tells whether that was ever needed.
class FifoRescue {
 public:
  explicit FifoRescue(std::filesystem::path fifo, std::chrono::milliseconds after = std::chrono::seconds(5))
      : thread_([this, fifo = std::move(fifo), after] {
          const auto start = std::chrono::steady_clock::now();
          while (!stop_) {
            if (std::chrono::steady_clock::now() - start > after) {
              // Succeeds only while some reader holds the FIFO open (or waits in its open).
              const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0) {
                rescued_ = true;
                ::close(fd);
              }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~FifoRescue() {
    stop_ = true;
    thread_.join();
  }
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;

  bool rescued() const { return rescued_; }

 private:
  std::atomic<bool> stop_{false}, rescued_{false};
  std::thread thread_;
};

}  // namespace nettest
