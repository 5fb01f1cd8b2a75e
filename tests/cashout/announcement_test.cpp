// The announcement line against a real local HTTP server: only redemptions of the feed are
// told, each once a run, with the line's crossing and fades; no feed, or nothing new, shows
// nothing.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "../net/test_server.h"
#include "cashout/announcement.h"
#include "platform/net/curl_http_client.h"
#include "tests/cashout/cashout_fixture.h"

namespace {

using cashout::AnnouncedRedemptions;
using cashout::ParseRedemptions;
using cashout::Redemption;
using cashout_testing::CashoutTest;

TEST(RedemptionFeed, RowsAfterTheHeaderWithBothFieldsAreRedemptions) {
  const auto rows = ParseRedemptions(
      "User ID,Reward\n4821907,Gold collar\n  1930466 ,  Silver bell \n5550002,\"Bed, large\"\nonly an id\n"
      ",no id\n5550001,\n7700001,Bell,extra\n");
  const std::vector<Redemption> expected = {
      {"4821907", "Gold collar"}, {"1930466", "Silver bell"}, {"5550002", "Bed, large"}, {"7700001", "Bell"}};
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(ParseRedemptions("").empty());
  EXPECT_TRUE(ParseRedemptions("User ID,Reward\n").empty());
}

TEST(RedemptionFeed, EachRowIsToldOnceAndARepeatedRowIsASecondRedemption) {
  AnnouncedRedemptions announced;
  const std::vector<Redemption> feed = {{"1", "a"}, {"2", "b"}, {"1", "a"}};
  EXPECT_EQ(announced.TakeNext(feed), (Redemption{"1", "a"}));
  EXPECT_EQ(announced.TakeNext(feed), (Redemption{"2", "b"}));
  EXPECT_EQ(announced.TakeNext(feed), (Redemption{"1", "a"}));
  EXPECT_EQ(announced.TakeNext(feed), std::nullopt);
  // Fetched again with a new row at the top and one gone: only the new row is news.
  EXPECT_EQ(announced.TakeNext({{"3", "c"}, {"1", "a"}}), (Redemption{"3", "c"}));
  EXPECT_EQ(announced.TakeNext({{"3", "c"}, {"1", "a"}, {"2", "b"}}), std::nullopt);
}

// Serves /sheets/Redemptions.csv: a body, or a status with no sheet.
class FeedServer {
 public:
  FeedServer() {
    server_.server().Get("/sheets/Redemptions.csv", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++requests_;
      if (status_ != 200) {
        res.status = status_;
        return;
      }
      res.set_content(body_, "text/csv");
    });
    server_.Start();
  }
  std::string BaseUrl() const { return server_.Url("/sheets/"); }
  void Serve(std::string body) {
    std::lock_guard lock(mutex_);
    status_ = 200;
    body_ = std::move(body);
  }
  void Missing() {
    std::lock_guard lock(mutex_);
    status_ = 404;
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  std::mutex mutex_;
  int status_ = 404, requests_ = 0;
  std::string body_;
  nettest::TestServer server_;  // last: it stops before the rest goes
};

class AnnouncementTest : public CashoutTest {
 protected:
  void SetUp() override {
    sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    previous_ = spdlog::default_logger();
    auto logger = std::make_shared<spdlog::logger>("announcement-test", sink_);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
    services.http = &http_;
    services.tuningBaseUrl = feed_.BaseUrl();
  }
  void TearDown() override {
    scene.reset();
    spdlog::set_default_logger(previous_);
  }

  Announcement& line() { return *find("Canvas/Ticker").GetComponent<Announcement>(); }
  float opacity() { return find("Canvas/Ticker").GetComponent<engine::CanvasGroup>()->alpha; }
  float x() { return find("Canvas/Ticker/Text").anchoredPosition().x; }
  std::string shown() { return text("Canvas/Ticker/Text"); }

  // Plays `seconds` frame by frame, with a little wall time for the network, noting every
  // text the line shows while it is visible.
  void Watch(double seconds) {
    for (long i = 0; i < std::lround(seconds * 60); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      if (opacity() > 0) seen_.insert(shown());
    }
  }
  // Plays until `done`, at most `seconds`.
  bool WatchUntil(const std::function<bool()>& done, double seconds) {
    for (long i = 0; i < std::lround(seconds * 60) && !done(); ++i) Watch(1.0 / 60);
    return done();
  }
  std::vector<std::string> logLines() { return sink_->last_formatted(); }
  std::vector<spdlog::details::log_msg_buffer> logRecords() { return sink_->last_raw(); }

  FeedServer feed_;
  net::CurlHttpClient http_;
  std::set<std::string> seen_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

TEST_F(AnnouncementTest, AFeedOfThreeRowsIsToldThreeTimesEachOnce) {
  feed_.Serve("User ID,Reward\n4821907,Gold collar\n1930466,Silver bell\n7700001,Cat tower\n");
  Load();
  ASSERT_TRUE(WatchUntil([this] { return line().told().size() == 3; }, 30));
  Watch(15);  // more pauses, more fetches: nothing new
  const std::vector<Redemption> expected = {
      {"4821907", "Gold collar"}, {"1930466", "Silver bell"}, {"7700001", "Cat tower"}};
  EXPECT_EQ(line().told(), expected);
  EXPECT_GE(feed_.requests(), 6) << "fetched again before each announcement";
  EXPECT_EQ(seen_, (std::set<std::string>{"Congratulations! User ID 4821907 just redeemed Gold collar",
                                          "Congratulations! User ID 1930466 just redeemed Silver bell",
                                          "Congratulations! User ID 7700001 just redeemed Cat tower"}));
  // Whatever the line showed named someone of the feed.
  const std::regex id("User ID (\\S+) just redeemed");
  for (const std::string& t : seen_) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(t, m, id)) << t;
    EXPECT_TRUE(m[1] == "4821907" || m[1] == "1930466" || m[1] == "7700001") << t;
  }
  // A row added later is told once too.
  feed_.Serve(
      "User ID,Reward\n4821907,Gold collar\n1930466,Silver bell\n7700001,Cat tower\n3141592,Yarn ball\n");
  ASSERT_TRUE(WatchUntil([this] { return line().told().size() == 4; }, 10));
  Watch(10);
  EXPECT_EQ(line().told().size(), 4u);
  EXPECT_EQ(line().told().back(), (Redemption{"3141592", "Yarn ball"}));
}

TEST_F(AnnouncementTest, AnEmptyOrMissingFeedShowsNothing) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    if (missing) {
      feed_.Missing();
    } else {
      feed_.Serve("User ID,Reward\n");
    }
    const int before = feed_.requests();
    Load();
    Watch(20);
    EXPECT_TRUE(line().told().empty());
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(opacity(), 0);
    EXPECT_EQ(shown(), "");
    EXPECT_GE(feed_.requests() - before, 5) << "still fetched before each announcement";
  }
  // The missing sheet is normal: one line at info level, no error.
  int notes = 0;
  for (const auto& record : logRecords()) {
    EXPECT_LT(record.level, spdlog::level::warn) << std::string(record.payload.data(), record.payload.size());
    if (std::string(record.payload.data(), record.payload.size()).starts_with("Redemptions:")) {
      ++notes;
      EXPECT_EQ(record.level, spdlog::level::info);
    }
  }
  EXPECT_EQ(notes, 1);
}

TEST_F(AnnouncementTest, TheLineCrossesInTwelveSecondsAndFadesInAndOut) {
  feed_.Serve("User ID,Reward\n4821907,Gold collar\n");
  Load();
  const float start = line().x;
  ASSERT_EQ(start, 1100);
  ASSERT_TRUE(WatchUntil([this] { return !line().told().empty(); }, 10));
  Frames(1);  // the tweens begin
  EXPECT_NEAR(x(), start, 5);
  Watch(0.6);
  EXPECT_EQ(opacity(), 1);
  Watch(5.4);
  EXPECT_NEAR(x(), 0, 15) << "linear: halfway at six seconds";
  Watch(4.9);  // 10.9 s in
  EXPECT_EQ(opacity(), 1);
  Watch(0.35);  // 11.25 s in: fading out
  EXPECT_LT(opacity(), 0.5f);
  EXPECT_GT(opacity(), 0);
  Watch(0.8);
  EXPECT_EQ(opacity(), 0);
  EXPECT_NEAR(x(), -start, 1);
}

}  // namespace
