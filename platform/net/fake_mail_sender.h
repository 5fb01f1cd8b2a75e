#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/mail_sender.h"

namespace net {

// Keeps every mail instead of sending it; a test ends each send when it likes, on its own
// thread, with the result it likes.
class FakeMailSender : public MailSender {
 public:
  struct Sent {
    MailServer server;
    MailMessage message;
    std::string token;
    Callback done;
    bool ended = false;
  };

  void SendAsync(MailServer server, MailMessage message, std::string token, Callback done) override {
    sent.push_back({std::move(server), std::move(message), std::move(token), std::move(done)});
  }
  // Ends send `index` as sent, failed (`error`) or cancelled.
  void End(std::size_t index, bool cancelled = false, std::string error = {}) {
    Sent& s = sent.at(index);
    if (s.ended) return;
    s.ended = true;
    if (s.done) s.done(MailResult{s.token, cancelled, std::move(error)});
  }

  // Every mail handed over, oldest first.
  std::vector<Sent> sent;
};

}  // namespace net
