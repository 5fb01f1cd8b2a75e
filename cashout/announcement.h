#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cashout/redemption_feed.h"
#include "platform/engine/component.h"
#include "platform/net/http_client.h"
#include "platform/ui/widgets.h"

// The announcement line of the game screen. At random pauses it fetches the redemptions
// feed (the sheet "Redemptions" beside the tuning sheets, not a loading step) and tells of
// the first redemption not yet told this run: the line crosses the screen in 12 s and fades
// in and out. With no feed, or nothing new in it, the line stays empty; it never makes a
// redemption up.
class Announcement : public engine::BehaviourOf<Announcement> {
 public:
  // The line.
  engine::Text* txt = nullptr;
  // Fades the line in and out: the group opacity of this object, found at start.
  engine::CanvasGroup* cr = nullptr;
  // Bounds of the pause before each announcement, in whole seconds (max exclusive).
  std::int32_t minTime = 20, maxTime = 40;
  // The line's horizontal position at start; it crosses to the mirrored side.
  float x = 0;

  // Every redemption told this run, oldest first (the driver reports them).
  const std::vector<cashout::Redemption>& told() const { return told_; }
  // The sheet's address.
  std::string FeedUrl() const;

  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  // Waits a new pause, then fetches the feed.
  void ScheduleNext();
  // Fetches the feed and tells of the next redemption in it, if any; then schedules the next.
  void ShowAnnouncement();
  // The crossing and the fades of one redemption.
  void Tell(const cashout::Redemption& redemption);

  cashout::AnnouncedRedemptions announced_;
  std::vector<cashout::Redemption> told_;
  std::optional<net::HttpClient::RequestId> pending_;
  // The feed was missing the last time; logged once until it is found.
  bool missing_ = false;
};
