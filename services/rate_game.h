#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/net/mail_sender.h"
#include "platform/ui/widgets.h"

// The rating window: from a number of game starts on it asks for stars; four or more lead to
// the store link, fewer to a feedback form whose text is mailed. Postponing moves the
// threshold further out; closing it, or following the store link, ends it for good. The
// window is the object this behaviour sits on; the feedback form is the navigation's
// feedback pop-up (it closes when the mail has been handed over).
class RateGame : public engine::BehaviourOf<RateGame> {
 public:
  // Deployment settings, read from the session's settings when the window is first used;
  // never scene data. The mail password is read only when a mail is sent.
  std::string link, mailFrom, mailTo, smtp, port;
  // The game-start count at which the window first shows, and the step of a postponement.
  std::int32_t remindRating = 3;
  // The star buttons, first star first; each star's children are its lit pictures.
  std::vector<engine::Button*> starButton;
  engine::GameObject* mainPanel = nullptr;
  engine::Button* acceptButton = nullptr;
  engine::GameObject* ratingMarketPanel = nullptr;
  engine::GameObject* feedBackPanel = nullptr;
  // The player's e-mail address (free text, the sender's name of the mail) and message.
  engine::InputField* userMail = nullptr;
  engine::InputField* userMessage = nullptr;
  // The stars chosen, 0 to the number of star buttons.
  std::int32_t ratedApp = 0;

  // Decides at a game start whether the window shows.
  void Init(std::int32_t gameOpenCounter);
  // A star button: lights the first `rate` stars (clamped to the stars there are).
  void RateApplication(std::int32_t rate);
  // Confirms the stars: the store panel for four or more, else the feedback form.
  void AcceptRating();
  // Asks again `remindRating` starts later.
  void RateLater();
  // Closes the window for good; `isRated` says it closes after a rating.
  void CloseWindow(bool isRated);
  // Follows the store link.
  void RateMarket();
  // Mails the feedback and closes the form; a bad port or header value sends nothing and
  // leaves the form open.
  void SendMail();
  // Logs how a send ended; runs on the mail sender's thread, so it only logs.
  static void SendCompletedCallback(const net::MailResult& result);

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void Methods(engine::MethodTable& t) override;

 private:
  void ReadSettings();
  bool settingsRead_ = false;
};
