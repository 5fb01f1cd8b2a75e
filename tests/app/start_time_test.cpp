// Start times of the wall clock as the command line and the driver's reload write them.
#include "platform/app/start_time.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// One row of the parse-and-format table: the text goes through ParseStartTime, both parsed numbers
// are compared, and the result goes through FormatStartTime to be matched with the last field.
struct Case {
  const char* text;
  std::int64_t unixSeconds;
  // Seconds east of UTC, negative to the west: -05:30 is -(5 * 3600 + 30 * 60) = -19800.
  std::int32_t offset;
  // The one normalized spelling: seconds are always written and the offset has a colon, so "+07"
  // comes back as "+07:00" and "Z" as "+00:00".
  const char* shown;
};

TEST(StartTime, EveryWayOfWritingTheOffsetGivesTheSameMoment) {
  // 2026-03-10T02:00:00Z is 1773108000.
  const Case cases[] = {
      {"2026-03-10T09:00:00+07:00", 1773108000, 25200, "2026-03-10T09:00:00+07:00"},
      {"2026-03-10T09:00:00+0700", 1773108000, 25200, "2026-03-10T09:00:00+07:00"},
      {"2026-03-10T09:00+07", 1773108000, 25200, "2026-03-10T09:00:00+07:00"},
      {"2026-03-10T02:00:00Z", 1773108000, 0, "2026-03-10T02:00:00+00:00"},
      {"2026-03-09T20:30:00-05:30", 1773108000, -19800, "2026-03-09T20:30:00-05:30"},
      {"2026-03-10T16:00:00+14:00", 1773108000, 50400, "2026-03-10T16:00:00+14:00"},
      {"2024-02-29T00:00:00Z", 1709164800, 0, "2024-02-29T00:00:00+00:00"},
      {"1970-01-01T00:00:00Z", 0, 0, "1970-01-01T00:00:00+00:00"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto start = engine::ParseStartTime(c.text, &error);
    // A fatal check, since the lines below dereference the result.
    ASSERT_TRUE(start) << c.text << ": " << error;
    EXPECT_EQ(start->unixSeconds, c.unixSeconds) << c.text;
    EXPECT_EQ(start->utcOffsetSeconds, c.offset) << c.text;
    EXPECT_EQ(engine::FormatStartTime(*start), c.shown) << c.text;
  }
}

// Each row pairs a text with a fragment of the expected message, so the rest of the wording may
// change freely. 2023 is not a leap year, and +14:01 is one minute past the limit.
TEST(StartTime, WhatIsNotADateAndTimeIsRefusedSayingWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"2023-02-29T00:00:00Z", "no such day"},
      {"2026-03-10T23:60:00Z", "time of day"},
      {"2026-03-10T09:00:00+14:01", "within 14 hours"},
      {"2026-03-10T09:00:00+07:60", "within 14 hours"},
      {"2026-03-10T09:00:00+7", "+HH:MM"},
      {"2026-03-10T09:00:00 ", "UTC offset"},
      {"2026-03-10t09:00:00", "follow a T"},
      {"+2026-03-10T09:00:00", "YYYY-MM-DD"},
  };
  for (const auto& [text, why] : cases) {
    std::string error;
    EXPECT_FALSE(engine::ParseStartTime(text, &error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
  }
}

TEST(StartTime, WithoutAnOffsetTheSystemTimeZoneDecidesAndSkippedHoursAreRefused) {
  const char* saved = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer getenv returned; afterwards that
  // pointer only tells whether TZ was set at all.
  const std::string before = saved ? saved : "";
  // Central Europe by the POSIX rule: +1, +2 in summer, clocks jump from 02:00 to 03:00 on the
  // last Sunday of March (2026-03-29).
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  const auto winter = engine::ParseStartTime("2026-01-15T12:00:00");
  const auto summer = engine::ParseStartTime("2026-07-15T12:00:00");
  std::string error;
  const auto skipped = engine::ParseStartTime("2026-03-29T02:30:00", &error);
  // Restored before the first assertion, because a failing ASSERT_TRUE leaves the test at once and
  // would leak this zone into later tests.
  if (saved) {
    ::setenv("TZ", before.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  ASSERT_TRUE(winter && summer);
  EXPECT_EQ(winter->utcOffsetSeconds, 3600);
  EXPECT_EQ(summer->utcOffsetSeconds, 7200);
  EXPECT_EQ(engine::FormatStartTime(*summer), "2026-07-15T12:00:00+02:00");
  EXPECT_FALSE(skipped);
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

// A TZ rule may put the local time up to 24 hours from UTC; no time zone is more than 14 away, so
// such a zone is refused as a written offset beyond 14 hours is, also for a start time without one.
TEST(StartTime, ASystemTimeZoneBeyondFourteenHoursIsRefused) {
  const char* saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  struct Case {
    const char* tz;
    bool ok;
    std::int32_t offset;
  };
  // POSIX counts TZ offsets westward, so the signs are reversed: "XYZ-7" is seven hours east,
  // 25200. Exactly 14 hours passes, while "XYZ-14:30" shows that the minutes count toward the
  // limit too.
  const Case cases[] = {{"XYZ-7", true, 7 * 3600}, {"XYZ-14", true, 14 * 3600}, {"XYZ+12", true, -12 * 3600},
                        {"XYZ-20", false, 0},      {"XYZ+15", false, 0},        {"XYZ-14:30", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    ::setenv("TZ", c.tz, 1);
    ::tzset();
    std::string error, startError;
    // These zones have no summer time, so the offset now and the one on the parsed date must both
    // equal the row's single value.
    const auto offset = engine::SystemUtcOffsetNow(&error);
    const auto start = engine::ParseStartTime("2026-03-10T09:00:00", &startError);
    EXPECT_EQ(offset.has_value(), c.ok) << error;
    EXPECT_EQ(start.has_value(), c.ok) << startError;
    if (c.ok) {
      EXPECT_EQ(*offset, c.offset);
      EXPECT_EQ(start->utcOffsetSeconds, c.offset);
    } else {
      EXPECT_NE(error.find("within 14 hours"), std::string::npos) << error;
      // The system offset's message must also quote the TZ value.
      EXPECT_NE(error.find(c.tz), std::string::npos) << error;
      EXPECT_NE(startError.find("within 14 hours"), std::string::npos) << startError;
    }
  }
  if (saved) {
    ::setenv("TZ", before.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
