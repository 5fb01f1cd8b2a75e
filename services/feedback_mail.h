#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/app_info.h"

// The subject of the feedback mail.
inline constexpr const char* kFeedbackSubject = "test message 1";
// The token the feedback mail is sent with; the completion lines name it.
inline constexpr const char* kFeedbackToken = "test message1";

// The feedback mail's text: the player's address, the application's and the device's
// details and the stars, then the player's message, each part between lines of 58 hyphens.
std::string FeedbackMailBody(const std::string& userMail, const app::AppInfo& app, std::int32_t stars,
                             const std::string& userMessage);

// The port a text names: decimal digits alone, 1 to 65535; nullopt for anything else.
std::optional<int> ParseMailPort(const std::string& text);
