/*
 * Runs the rating window from a game start to a store link or a feedback mail. Init compares the
 * start count with a threshold kept in the store and shows the star panel; the stars chosen then
 * pick the market panel or the feedback form. Two stored values outlive the run: the threshold,
 * which postponing raises, and a rated flag, which keeps Init from showing the panel again.
 * Interface buttons reach the methods by name through the method table.
 */
#include "services/rate_game.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/game_events.h"
#include "platform/app/url_opener.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/net/mail_headers.h"
#include "platform/store/key_value_store.h"
#include "services/analytics_manager.h"
#include "services/feedback_mail.h"

namespace {

constexpr const char* kRemindKey = "remindRating";
constexpr const char* kRatedKey = "isAppRated";

void SetChildrenActive(engine::Button* star, bool active) {
  if (!star) return;
  for (engine::GameObject* lit : star->gameObject()->Children()) lit->SetActive(active);
}

void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void RateGame::Awake() { ReadSettings(); }

void RateGame::ReadSettings() {
  // Once: a value changed afterwards (a test's bad port) is what the window uses.
  if (settingsRead_) return;
  settingsRead_ = true;
  const app::SmtpSettings& s = services().smtp;
  link = services().storeLink;
  mailFrom = s.from;
  mailTo = s.to;
  smtp = s.host;
  // Kept as text because SendMail parses it again and refuses what is not a port.
  port = std::to_string(s.port);
}

void RateGame::Init(std::int32_t gameOpenCounter) {
  ReadSettings();
  store::KeyValueStore& kv = *services().store;
  // Until the first postponement nothing is stored, so the field's own value is the threshold.
  const std::int32_t remind = kv.GetInt(kRemindKey, remindRating);
  const bool rated = kv.GetInt(kRatedKey, 0) == 1;
  spdlog::debug("Game open: {}, remind rating: {}, is app rated: {}", gameOpenCounter, remind,
                rated ? "True" : "False");
  // With the default threshold of 3, starts 1 and 2 hide the panel and start 3 shows it.
  if (gameOpenCounter < remind || rated) {
    SetActive(mainPanel, false);
  } else {
    ratedApp = 0;
    RateApplication(0);
    SetActive(mainPanel, true);
    // RateApplication only ever enables the button, so clearing the stars is not enough; it stays
    // disabled until a star is pressed.
    if (acceptButton) acceptButton->interactable = false;
  }
  SetActive(ratingMarketPanel, false);
  SetActive(feedBackPanel, false);
}

void RateGame::RateApplication(std::int32_t rate) {
  const auto stars = static_cast<std::int32_t>(starButton.size());
  rate = std::clamp(rate, 0, stars);
  ratedApp = rate;
  if (rate >= 1 && acceptButton) acceptButton->interactable = true;
  // A rate of 3 lights indexes 0 to 2 and darkens the rest, so a lower second choice also puts
  // stars out.
  for (std::int32_t i = 0; i < stars; ++i) SetChildrenActive(starButton[i], i < rate);
}

void RateGame::AcceptRating() {
  AnalyticsManager::ReportRateApp(services().analytics, ratedApp);
  SetActive(mainPanel, false);
  SetActive(ratedApp < 4 ? feedBackPanel : ratingMarketPanel, true);
}

void RateGame::RateLater() {
  AnalyticsManager::ReportRateType(services().analytics, "Rate later");
  store::KeyValueStore& kv = *services().store;
  // The step is added to the stored threshold, not to the current start count: 3 becomes 6, then
  // 9. The sum is made in 64 bits and capped, so it cannot wrap to a negative threshold that would
  // always show the window.
  const std::int64_t next = std::int64_t{kv.GetInt(kRemindKey, remindRating)} + remindRating;
  kv.SetInt(kRemindKey, static_cast<std::int32_t>(
                            std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max())));
  gameObject()->SetActive(false);
}

void RateGame::CloseWindow(bool isRated) {
  // Closing without a rating reports nothing, yet the rated flag below is set either way.
  if (isRated) AnalyticsManager::ReportRateType(services().analytics, "Rated and close");
  gameObject()->SetActive(false);
  services().store->SetInt(kRatedKey, 1);
}

void RateGame::RateMarket() {
  ReadSettings();
  AnalyticsManager::ReportRateType(services().analytics, "Rated and open Google Play");
  if (link.empty()) {
    spdlog::warn("no store link is configured; nothing to open");
  } else if (!services().urls || !services().urls->Open(link)) {
    spdlog::error("the system could not open {}", link);
  }
  services().store->SetInt(kRatedKey, 1);
}

void RateGame::SendMail() {
  ReadSettings();
  // The port is checked before anything is built; returning here skips FeedbackSent, so the form
  // stays open.
  const std::optional<int> portNumber = ParseMailPort(port);
  if (!portNumber) {
    spdlog::error("feedback mail not sent: the mail port \"{}\" is not a port number (1..65535)", port);
    return;
  }
  const std::string mail = userMail ? userMail->text() : std::string();
  net::MailMessage message;
  message.fromAddress = mailFrom;
  message.fromName = mail;
  message.toAddress = mailTo;
  message.subject = kFeedbackSubject;
  message.body =
      FeedbackMailBody(mail, services().app, ratedApp, userMessage ? userMessage->text() : std::string());
  // This branch does not return: without a server the feedback is only logged as unsent, and
  // FeedbackSent still goes out.
  if (smtp.empty() || !services().mail) {
    spdlog::warn("feedback mail not sent: no mail server is configured");
  } else if (const auto refused = net::CheckMailHeaders(message)) {
    // A line break in the player's text would start a header of its own.
    spdlog::error("feedback mail not sent: {}", *refused);
    return;
  } else {
    const app::SmtpSettings& s = services().smtp;
    net::MailServer server;
    server.host = smtp;
    server.port = *portNumber;
    server.user = s.user.empty() ? mailFrom : s.user;
    server.password = s.password;
    // Port 465 speaks TLS from the first byte.
    server.implicitTls = *portNumber == 465;
    server.caFile = s.caFile;
    spdlog::info("feedback mail to {} through {}:{}", mailTo, smtp, *portNumber);
    // The callback is static and holds no pointer to this window, so the send may finish after the
    // window is gone.
    services().mail->SendAsync(std::move(server), std::move(message), kFeedbackToken,
                               &RateGame::SendCompletedCallback);
  }
  // Published once the mail is handed over, without waiting for its delivery.
  events().Publish(core::FeedbackSent{});
}

void RateGame::SendCompletedCallback(const net::MailResult& result) {
  // A cancelled send was not sent: it says so and nothing more.
  if (result.cancelled) {
    spdlog::info("Send canceled {}", result.token);
    return;
  }
  if (!result.error.empty()) {
    spdlog::warn("[ {} ]  {}", result.token, result.error);
    return;
  }
  spdlog::info("Message sent.");
}

// The link and mail settings are left out on purpose of scene data: ReadSettings alone fills them
// from the services.
void RateGame::VisitFields(engine::FieldVisitor& v) {
  v.Field("remindRating", remindRating);
  engine::RefField(v, "starButton", starButton);
  v.Field("mainPanel", mainPanel);
  engine::RefField(v, "acceptButton", acceptButton);
  v.Field("ratingMarketPanel", ratingMarketPanel);
  v.Field("feedBackPanel", feedBackPanel);
  engine::RefField(v, "userMail", userMail);
  engine::RefField(v, "userMessage", userMessage);
}

void RateGame::Methods(engine::MethodTable& t) {
  t.Add("RateApplication", [this](const engine::Arg& a) {
    const auto* n = std::get_if<std::int64_t>(&a);
    const std::int64_t rate = n ? *n : 0;
    // Clamped before narrowing: 4294967297 would otherwise be cut to 1 and light one star. An
    // argument that is not an integer counts as 0.
    RateApplication(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(rate, 0, std::numeric_limits<std::int32_t>::max())));
  });
  t.Add("AcceptRating", [this] { AcceptRating(); });
  t.Add("RateLater", [this] { RateLater(); });
  t.Add("CloseWindow", [this](const engine::Arg& a) {
    // A missing or non-boolean argument counts as false, a close without a rating.
    const auto* b = std::get_if<bool>(&a);
    CloseWindow(b && *b);
  });
  t.Add("RateMarket", [this] { RateMarket(); });
  t.Add("SendMail", [this] { SendMail(); });
}
