// The offline reward at a start: what the last save left decides whether the highest level's
// entry is paid and whether its pop-up offers three times as much; the date tracker's quit
// record.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include "config/google_sheets_data_load.h"
#include "persistence/data_master.h"
#include "persistence/packed_date.h"
#include "platform/net/fake_http_client.h"
#include "tests/core/economy_fixture.h"

namespace economy_testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kHour = "SaveHour";
constexpr const char* kMinute = "SaveMinute";
constexpr const char* kSecond = "SaveSecond";
constexpr const char* kDay = "SaveDay";
constexpr const char* kIncome = "IncomePerSecond";
constexpr const char* kPopUp = "Canvas/Popups/IdleMoneyPopUp";
const std::vector<std::string> kPoints{"100", "250", "1.5K", "1.0K", "15T"};

json* Child(json& parent, const std::string& name) {
  for (json& c : parent["children"])
    if (c["name"] == name) return &c;
  return nullptr;
}

// The economy's scene with the offline reward's parts: the time and income keys, the tuning
// loader, the offline pop-up and its label, and the date tracker.
json OfflineScene() {
  json data = FixtureJson({});
  json& systems = data["objects"][0];
  json& saving = Child(systems, "StateSaving")->at("components")[0];
  saving["HOUR"] = kHour;
  saving["MINUTE"] = kMinute;
  saving["SECOND"] = kSecond;
  saving["DAY"] = kDay;
  saving["INCOME_PER_SECOND"] = kIncome;
  saving["idleMoneyText"] = std::string(kPopUp) + "/Amount";
  json& nav = Child(systems, "Navigation")->at("components")[0];
  nav["idleMoneyPopUp"] = kPopUp;
  nav["popUps"].push_back(kPopUp);
  systems["children"].push_back({{"name", "Tuning"}, {"components", {{{"type", "GoogleSheetsDataLoad"}}}}});
  systems["children"].push_back({{"name", "DataMaster"}, {"components", {{{"type", "DataMaster"}}}}});
  json& popups = *Child(data["objects"][1], "Popups");
  popups["children"].push_back(json::parse(R"({"name": "IdleMoneyPopUp", "active": false,
      "components": [{"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}],
      "children": [{"name": "Amount", "components": [{"type": "Text", "text": "0"}]}]})"));
  return data;
}

// What the last save left: its local time, its day of the month and the income text.
struct LastSave {
  int hour, minute, second, day;
  std::string income;
};

class OfflineIncomeTest : public EconomyTest {
 protected:
  void Save(const LastSave& s) {
    store.SetInt(kHour, s.hour);
    store.SetInt(kMinute, s.minute);
    store.SetInt(kSecond, s.second);
    store.SetInt(kDay, s.day);
    store.SetString(kIncome, s.income);
  }
  // Loads the scene; `points` is the tuning's list of rewards by level, there from the start.
  void Start(const std::vector<std::string>& points = kPoints) {
    scene.reset();
    auto loaded = scene::LoadScene(OfflineScene(), services, registry);
    ASSERT_TRUE(loaded.scene);
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    GoogleSheetsDataLoad::instance->randomPointsRewarded = points;
    Frames(1);
  }
  // Frames with the downloads answered between them, as the session runs them.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
      Frames(1);
      http.Poll();
    }
  }
  StateSaving& saving() { return *StateSaving::instance; }
  bool popUpShown() { return scene->Find(kPopUp)->activeSelf(); }
  std::string label() {
    return scene->Find(std::string(kPopUp) + "/Amount")->GetComponent<engine::Text>()->text;
  }

  net::FakeHttpClient http;
};

TEST_F(OfflineIncomeTest, TheLastSaveDecidesThePaymentAndThePopUp) {
  struct Case {
    const char* name;
    std::int64_t now;  // local time of the start (UTC offset 0)
    std::optional<LastSave> last;
    std::optional<int> highest;  // "HighestLevel"; absent reads position 1
    const char* paid;            // null: nothing paid
    bool popUp;
    const char* label;
  };
  const std::int64_t nine = LocalUnix(2024, 3, 10, 9);
  const Case cases[] = {
      {"two_hours_away_same_day", nine, LastSave{7, 0, 5, 10, "5"}, {}, "250", true, "250"},
      {"another_day_counts_a_day", nine, LastSave{23, 0, 0, 9, "5"}, {}, "250", true, "250"},
      {"a_month_later_earlier_in_the_day",
       LocalUnix(2024, 4, 10, 8),
       LastSave{9, 0, 0, 10, "5"},
       {},
       nullptr,
       false,
       "0"},
      // The check runs 5 s after the start: 09:00:05.
      {"two_seconds_after_the_save", nine, LastSave{9, 0, 3, 10, "5"}, {}, nullptr, false, "0"},
      {"three_seconds_after_the_save", nine, LastSave{9, 0, 2, 10, "5"}, {}, "250", true, "250"},
      {"no_cats_at_the_save", nine, LastSave{7, 0, 0, 10, "0"}, {}, "250", false, "250"},
      {"unreadable_income_only_gates_the_pop_up",
       nine,
       LastSave{7, 0, 0, 10, "lots"},
       {},
       "250",
       false,
       "250"},
      {"entry_1.0K", nine, LastSave{7, 0, 0, 10, "5"}, 3, "1000", true, "1K"},
      {"entry_15T", nine, LastSave{7, 0, 0, 10, "5"}, 4, "15000000000000", true, "15T"},
      {"highest_level_0_is_the_first_entry", nine, LastSave{7, 0, 0, 10, "5"}, 0, "100", true, "100"},
      // Malformed or missing entries pay nothing.
      {"entry_1.5K", nine, LastSave{7, 0, 0, 10, "5"}, 2, nullptr, false, "0"},
      {"position_beyond_the_list", nine, LastSave{7, 0, 0, 10, "5"}, 5, nullptr, false, "0"},
      {"never_saved", nine, std::nullopt, {}, nullptr, false, "0"},
      // Times the game cannot have written: far in the past counts as away, in the future as not.
      {"hour_at_int_min", nine, LastSave{INT32_MIN, INT32_MIN, INT32_MIN, 10, "5"}, {}, "250", true, "250"},
      {"hour_at_int_max", nine, LastSave{INT32_MAX, INT32_MAX, INT32_MAX, 10, "5"}, {}, nullptr, false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.reset();
    for (const auto& [key, value] : std::map(store.Entries())) store.DeleteKey(key);
    wallClock.Set(c.now);
    if (c.last) Save(*c.last);
    if (c.highest) store.SetInt("HighestLevel", *c.highest);
    Start();
    Run(4.9);
    EXPECT_FALSE(saving().offlineChecked()) << "the check waits 5 s";
    Run(0.2);
    EXPECT_TRUE(saving().offlineChecked());
    EXPECT_EQ(game().totalCurrency, core::Amount(c.paid ? c.paid : "0"));
    EXPECT_EQ(saving().offlineRewardPaid.has_value(), c.paid != nullptr);
    EXPECT_EQ(popUpShown(), c.popUp);
    EXPECT_EQ(Navigation::instance->idleMoneyPopUpOpened, c.popUp);
    EXPECT_EQ(label(), c.label);
  }
}

TEST_F(OfflineIncomeTest, TheTimeAwayAndTheIncomeAreKeptForTheCheck) {
  Save({23, 0, 0, 9, "5"});
  Start();
  Run(5.1);
  EXPECT_EQ(saving().x1, 86400) << "another day of the month";
  EXPECT_EQ(saving().x2, 5);
  EXPECT_EQ(saving().y, 250);
}

TEST_F(OfflineIncomeTest, WatchingTheVideoPaysThreeTimesTheRewardAgain) {
  Save({7, 0, 5, 10, "5"});
  Start();
  Run(5.1);
  ASSERT_TRUE(popUpShown());
  game().PlayRewardedAd(6);  // below the video threshold the claim is paid at once
  EXPECT_EQ(game().totalCurrency, 4 * 250);
  EXPECT_FALSE(popUpShown());
}

TEST_F(OfflineIncomeTest, TheCheckReadsTheLastSaveAsItStoodAtTheStart) {
  Save({7, 0, 5, 10, "5"});
  Start();
  Run(3.5);
  // A pause saves everything before the check runs: the time of now, 2 s before the check,
  // and the income of the empty board.
  scene->ApplicationPause(true);
  scene->ApplicationPause(false);
  EXPECT_EQ(store.GetInt(kHour, -1), 9);
  EXPECT_EQ(store.GetString(kIncome), "0");
  Run(1.6);
  EXPECT_EQ(game().totalCurrency, 250);
  EXPECT_TRUE(popUpShown());
  // Once per start.
  saving().LoadIncomeGeneratedAfterPassedTime();
  EXPECT_EQ(game().totalCurrency, 250);
}

TEST_F(OfflineIncomeTest, WithoutItsSheetTheCheckWaitsAndRunsOnceWhenItArrives) {
  const std::string base = "http://tuning.test/";
  services.http = &http;
  services.tuningBaseUrl = base;
  services.dataDir = ::testing::TempDir();
  // Later than the wait, the sheet would be read from the device instead (the loader's tests).
  services.tuningWaitSeconds = 1e6;
  http.Hold(base + "General_Values.csv");
  http.RespondOk(base + "General_Values.csv",
                 "Level,Points,Buyable,Unlockable,Ranges,Rate,Shower,Refresh\n"
                 "1,40,1,1,\"1,1\",0.25,1,15\n2,70,1,1,\"1,2\",0.25,1,15\n");
  Save({7, 0, 5, 10, "5"});
  Start({});
  Run(5.1);
  EXPECT_FALSE(saving().offlineChecked());
  EXPECT_TRUE(saving().offlineWaiting());
  EXPECT_EQ(game().totalCurrency, 0);
  Run(11);  // past the first autosave, which writes the time of now
  EXPECT_EQ(store.GetInt(kHour, -1), 9);
  EXPECT_EQ(store.GetInt(kMinute, -1), 0);

  http.Release(base + "General_Values.csv");
  Run(0.1);
  EXPECT_TRUE(saving().offlineChecked());
  EXPECT_EQ(game().totalCurrency, 70) << "position 1 of the sheet that arrived";
  EXPECT_TRUE(popUpShown());
  Run(20);
  EXPECT_EQ(game().totalCurrency, 70) << "once";
  services.http = nullptr;
}

TEST_F(OfflineIncomeTest, AMalformedEntryIsLoggedAndPaysNothing) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  spdlog::default_logger()->sinks().push_back(sink);
  Save({7, 0, 5, 10, "5"});
  store.SetInt("HighestLevel", 2);
  Start();
  Run(5.1);
  std::erase(spdlog::default_logger()->sinks(), sink);
  std::string logged;
  for (const auto& line : sink->last_formatted()) logged += line;
  EXPECT_THAT(logged, HasSubstr("1.5K"));
  EXPECT_EQ(game().totalCurrency, 0);
  EXPECT_EQ(saving().y, 0) << "a claim would pay nothing";
}

TEST(PackedDate, TheQuitTimeIsTheUtcTicksWithTheLocalMark) {
  // 2000-01-01 00:00 UTC is 630822816000000000 ticks; the mark makes it negative.
  const std::int64_t ticks = persistence::TicksFromUnix(946684800);
  EXPECT_EQ(ticks, 630822816000000000);
  EXPECT_EQ(persistence::PackLocalDateTime(ticks), -8592549220854775808);
  EXPECT_EQ(persistence::UnpackDateTime(-8592549220854775808), ticks);
  // Without the mark the number is read as it is.
  EXPECT_EQ(persistence::UnpackDateTime(ticks), ticks);
  EXPECT_FALSE(persistence::UnpackDateTime(0x3FFF'FFFF'FFFF'0000ll)) << "beyond the year 9999";
  EXPECT_EQ(persistence::DateTimeText(ticks, 2 * 3600), "2000-01-01 02:00:00");
}

TEST_F(OfflineIncomeTest, TheDateTrackerStoresTheQuitAndMeasuresTheTimeSince) {
  Start();
  scene->ApplicationQuit();
  const std::string stored = store.GetString("sysString", "");
  EXPECT_EQ(stored, std::to_string(
                        persistence::PackLocalDateTime(persistence::TicksFromUnix(wallClock.UnixSeconds()))));
  EXPECT_EQ(stored.front(), '-');

  wallClock.Advance(3600);
  Start();
  DataMaster::Instance->TrackDate();
  EXPECT_EQ(DataMaster::Instance->difference, core::Duration::Seconds(3600));
  // An unreadable record is taken as now.
  store.SetString("sysString", "yesterday");
  DataMaster::Instance->TrackDate();
  EXPECT_EQ(DataMaster::Instance->difference, core::Duration::Seconds(0));
}

}  // namespace
}  // namespace economy_testing
