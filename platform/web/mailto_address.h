#pragma once

#include <string>

#include "platform/net/mail_sender.h"

namespace web {

// The mailto: address of `message`: the recipient, then the subject and the body (lines ending in
// CRLF) percent-encoded, so no text of the player's can end a part early or add a header.
std::string MailtoAddress(const net::MailMessage& message);

}  // namespace web
