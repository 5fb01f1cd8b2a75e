#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/mail_sender.h"

namespace net {

// Why the mail's header values cannot be sent, or nullopt when they can: no value may hold
// a line break (it would start a header of its own), and the addresses must be plain
// addresses (printable ASCII with an "@", no spaces or angle brackets).
std::optional<std::string> CheckMailHeaders(const MailMessage& message);

// The header lines of the mail (From, To, Subject, Date), each without its line end, or
// nullopt with `why` set when CheckMailHeaders refuses it. Texts outside printable ASCII are
// RFC 2047 encoded words, folded so that no line grows long; `date` is an RFC 5322 date.
std::optional<std::vector<std::string>> MailHeaders(const MailMessage& message, const std::string& date,
                                                    std::string* why = nullptr);

// The RFC 5322 date of a moment, in UTC ("Tue, 24 Dec 2024 11:31:04 +0000").
std::string MailDate(long long unixSeconds);

}  // namespace net
