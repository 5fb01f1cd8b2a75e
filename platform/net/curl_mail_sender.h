#pragma once

#include <cstddef>
#include <memory>

#include "platform/net/mail_sender.h"

namespace net {

// Sends mail over SMTP with libcurl on a worker thread of its own, one mail after another, so
// a slow or unreachable server never holds up a frame. The server's certificate is always
// verified, and STARTTLS is required unless the connection is TLS from the start. Destroying
// the sender gives the mails still queued a short grace to go out (a player who sends and
// quits at once), then cancels what is left (the one being sent within about a second).
class CurlMailSender : public MailSender {
 public:
  // Limits of every send.
  struct Options {
    long connectTimeoutMs = 15'000;
    long totalTimeoutMs = 60'000;
    // How long destroying the sender waits for the queued mails before cancelling them.
    long shutdownGraceMs = 3'000;
  };

  CurlMailSender();
  explicit CurlMailSender(Options options);
  ~CurlMailSender() override;
  CurlMailSender(const CurlMailSender&) = delete;
  CurlMailSender& operator=(const CurlMailSender&) = delete;

  // Queues the mail; the worker starts with the first one.
  void SendAsync(MailServer server, MailMessage message, std::string token, Callback done) override;
  // Mails queued or being sent.
  std::size_t pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
