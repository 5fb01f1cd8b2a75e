/*
 * Composes the feedback mail as plain text and turns a text into a checked port number; neither
 * function sends anything or keeps state.
 */
#include "services/feedback_mail.h"

#include <charconv>

namespace {

const std::string kRule(58, '-');

}  // namespace

std::string FeedbackMailBody(const std::string& userMail, const app::AppInfo& app, std::int32_t stars,
                             const std::string& userMessage) {
  // The player's message is inserted unchanged, line breaks included.
  return "Hi\nThis is a feedback message sent from your application.\n\nFeedback Data:\n" + kRule +
         "\nUser mail: " + userMail + "\nCompany Name: " + app.companyName +
         "\nProduct Name: " + app.productName + "\nBundle Identifier: " + app.bundleIdentifier +
         "\nApplication Build Version: " + app.version + "\n" + app.engineName +
         " Build Version: " + app.engineVersion + "\nDevice System Language: " + app.systemLanguage +
         "\nPlatform: " + app.platform + "\nUser Rate: " + std::to_string(stars) + "\n" + kRule +
         "\n\nFeedback Message:\n" + kRule + "\n" + userMessage + "\n" + kRule + "\n";
}

std::optional<int> ParseMailPort(const std::string& text) {
  // No sign, no spaces, nothing after the digits.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int port = 0;
  // from_chars stops at the first character that is not a digit, so the end check refuses "25x". A
  // number too large for an int sets the error, and 0 and 65536 fail the range test. Leading zeros
  // pass: "0025" gives 25.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}
