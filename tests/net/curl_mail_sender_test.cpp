// The SMTP sender's own behaviour around a server that refuses, never answers, or is never
// asked: results arrive on the sender's thread, the frame thread never waits, and what is
// left when the sender goes is reported as cancelled, never as sent. (A real server with TLS
// is the end-to-end test's: tests/e2e/test_feedback_mail.py.)
#include "platform/net/curl_mail_sender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A socket on 127.0.0.1 that listens (connections are taken by the kernel and never
// answered) or, once closed, leaves a port that refuses.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { Close(); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The results, as they arrive from the sender's thread.
class Results {
 public:
  net::MailSender::Callback Callback() {
    return [this](const net::MailResult& r) {
      std::lock_guard lock(mutex_);
      results_.push_back(r);
      threads_.push_back(std::this_thread::get_id());
      cv_.notify_all();
    };
  }
  std::vector<net::MailResult> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(60), [&] { return results_.size() >= count; });
    return results_;
  }
  std::vector<std::thread::id> threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<net::MailResult> results_;
  std::vector<std::thread::id> threads_;
};

net::MailServer Server(int port) {
  net::MailServer s;
  s.host = "127.0.0.1";
  s.port = port;
  s.user = "cats";
  s.password = "secret";
  return s;
}

net::MailMessage Message(std::string name = "Kitty") {
  return {"game@purrmerge.test", std::move(name), "team@purrmerge.test", "test message 1", "hello\n"};
}

TEST(CurlMailSender, ARefusedConnectionFailsOnTheSendersOwnThread) {
  Listener closed;
  const int port = closed.port();
  closed.Close();
  Results results;
  net::CurlMailSender sender;
  sender.SendAsync(Server(port), Message(), "one", results.Callback());
  const auto r = results.WaitFor(1);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].token, "one");
  EXPECT_FALSE(r[0].cancelled);
  EXPECT_FALSE(r[0].error.empty());
  EXPECT_FALSE(r[0].sent());
  EXPECT_NE(results.threads()[0], std::this_thread::get_id());
}

TEST(CurlMailSender, AHeaderWithALineBreakIsRefusedBeforeTheServerIsAsked) {
  Listener closed;
  const int port = closed.port();
  closed.Close();
  Results results;
  net::CurlMailSender sender;
  sender.SendAsync(Server(port), Message("Eve\r\nBcc: victim@example.org"), "two", results.Callback());
  const auto r = results.WaitFor(1);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NE(r[0].error.find("line break"), std::string::npos) << r[0].error;
}

TEST(CurlMailSender, WhatIsLeftWhenTheSenderGoesIsCancelledNotSent) {
  Listener silent;  // takes the connection and never greets
  Results results;
  {
    net::CurlMailSender::Options options;
    options.shutdownGraceMs = 0;
    net::CurlMailSender sender(options);
    sender.SendAsync(Server(silent.port()), Message(), "being sent", results.Callback());
    sender.SendAsync(Server(silent.port()), Message(), "queued", results.Callback());
    // The caller never waits: both are still pending when it goes on.
    EXPECT_EQ(sender.pending(), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  const auto r = results.WaitFor(2);
  ASSERT_EQ(r.size(), 2u);
  for (const auto& result : r) {
    EXPECT_TRUE(result.cancelled) << result.token;
    EXPECT_FALSE(result.sent()) << result.token;
  }
  EXPECT_EQ(r[0].token, "being sent");
  EXPECT_EQ(r[1].token, "queued");
}

}  // namespace
