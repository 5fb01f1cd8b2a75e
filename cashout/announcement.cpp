/*
 * Keeps a single chain of timer, fetch and display going for as long as the object lives.
 * ScheduleNext arms the timer, ShowAnnouncement requests the feed, and the reply hands at most one
 * new redemption to Tell before arming the timer again. Each path through a fetch, failed or not,
 * has to end in ScheduleNext, or the announcements stop for the rest of the run.
 */
#include "cashout/announcement.h"

#include <spdlog/spdlog.h>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace {

constexpr float kCrossingSeconds = 12;
constexpr float kFadeSeconds = 0.5f;
// The fade-out starts this long after the crossing does: the line shows for about 11.5 s.
constexpr float kFadeOutDelay = 11;

}  // namespace

std::string Announcement::FeedUrl() const { return services().tuningBaseUrl + "Redemptions.csv"; }

void Announcement::Start() {
  // Kept once because a crossing leaves the line at -x; reading the position again later would
  // start the next crossing from the wrong side.
  if (txt) x = txt->gameObject()->anchoredPosition().x;
  cr = gameObject()->GetComponent<engine::CanvasGroup>();
  ScheduleNext();
}

void Announcement::OnDestroy() {
  // The reply's callback uses this object, so a request still under way must not outlive it.
  if (pending_ && services().http) services().http->Cancel(*pending_);
  pending_.reset();
}

void Announcement::ScheduleNext() {
  // With the default bounds the pause is 20 to 39 seconds.
  const std::int32_t pause = services().random.Range(minTime, maxTime);
  Invoke(pause, [this] { ShowAnnouncement(); });
}

void Announcement::ShowAnnouncement() {
  net::HttpClient* http = services().http;
  if (!http) {
    ScheduleNext();
    return;
  }
  pending_ = http->Get(FeedUrl(), [this](net::HttpResult result) {
    pending_.reset();
    if (!result.ok) {
      // No feed is the usual case: the game ships none.
      if (!missing_) spdlog::info("Redemptions: {}; no announcements until the feed is there", result.error);
      missing_ = true;
    } else {
      // Clearing the flag lets a feed that is lost again later be logged once more.
      missing_ = false;
      if (auto next = announced_.TakeNext(cashout::ParseRedemptions(result.body))) Tell(*next);
    }
    ScheduleNext();
  });
}

void Announcement::Tell(const cashout::Redemption& redemption) {
  told_.push_back(redemption);
  if (!txt) return;
  engine::GameObject& line = *txt->gameObject();
  engine::Tweens& tweens = scene().tweens();
  const float y = line.anchoredPosition().y;
  // The move of zero length puts the line back at its start before the slow one begins: with x at
  // 800 it then runs from 800 to -800.
  tweens.AnchorPos(line, {x, y}, 0);
  tweens.AnchorPos(line, {-x, y}, kCrossingSeconds).SetEase(engine::Ease::Linear);
  txt->text = services().Formatted("Congratulations! User ID {0} just redeemed {1}",
                                   {redemption.userId, services().Localized(redemption.reward)});
  if (!cr) return;
  tweens.Fade(*cr->gameObject(), 1, kFadeSeconds);
  // The fade-out runs from 11 s to 11.5 s, so the line is gone before its crossing ends at 12 s.
  tweens.Fade(*cr->gameObject(), 0, kFadeSeconds).SetDelay(kFadeOutDelay);
}

void Announcement::VisitFields(engine::FieldVisitor& v) {
  engine::RefField(v, "txt", txt);
  v.Field("minTime", minTime);
  v.Field("maxTime", maxTime);
}
