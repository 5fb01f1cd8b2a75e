#pragma once

#include <functional>
#include <string>

namespace net {

// The mail server and the account a mail goes out through.
struct MailServer {
  std::string host;
  int port = 587;
  // Logs in when not empty.
  std::string user;
  // Never logged.
  std::string password;
  // TLS from the first byte (smtps); otherwise the server must offer STARTTLS, since nothing,
  // the password least of all, is ever sent in the clear.
  bool implicitTls = false;
  // CA certificates that verify the server instead of the system's; empty means the system's.
  std::string caFile;
};

// One plain-text mail, every text in UTF-8.
struct MailMessage {
  std::string fromAddress;
  // Shown as the sender's name; any text (it is encoded for the header).
  std::string fromName;
  std::string toAddress;
  std::string subject;
  // Lines end with "\n".
  std::string body;
};

// How a send ended: sent when neither cancelled nor failed.
struct MailResult {
  // The text the send was started with, to tell sends apart.
  std::string token;
  bool cancelled = false;
  // Why it failed, in words; empty when it did not.
  std::string error;
  bool sent() const { return !cancelled && error.empty(); }
};

// Sends mail without holding up the caller: the work happens elsewhere and `done` runs when
// it ends, on a thread of the sender's own, so it must not touch the game.
class MailSender {
 public:
  using Callback = std::function<void(const MailResult&)>;
  virtual ~MailSender() = default;
  // Queues the mail and returns at once; `done` runs exactly once. Destroying the sender
  // cancels what has not been sent yet.
  virtual void SendAsync(MailServer server, MailMessage message, std::string token, Callback done) = 0;
};

}  // namespace net
