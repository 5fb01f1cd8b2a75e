// The pace runs summarised: JSON for the plot and for machines, a table for people.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/tune/pace.h"
#include "app/tune/target_pace.h"

namespace tune {

using nlohmann::json;

namespace {

// The median and the spread (lowest, highest) of values over the seeds.
struct Spread {
  // These zeros are also what an empty list of values yields, so a printed 0 can mean that no seed
  // had a value.
  double median = 0, low = 0, high = 0;
};

// Takes its own copy because sorting reorders it. An even count averages the two middle values: 1,
// 3, 5, 9 gives a median of 4, a low of 1 and a high of 9.
Spread SpreadOf(std::vector<double> values) {
  // Without this return, front() and back() below would read an empty vector.
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

// Applies `get` to each run that ended without an error and holds at least one sample, so getters
// may call SampleAt freely. A skipped seed narrows the spread instead of adding a zero to it.
template <typename Get>
Spread Over(const std::vector<PaceRun>& runs, Get get) {
  std::vector<double> values;
  for (const PaceRun& run : runs)
    if (run.error.empty() && !run.samples.empty()) values.push_back(get(run));
  return SpreadOf(values);
}

json SpreadJson(const Spread& s) { return {{"median", s.median}, {"low", s.low}, {"high", s.high}}; }

// Divides by 1000 until the number is below 1000 and appends the matching suffix; one decimal is
// kept only for a scaled value below 10. 1234567 becomes "1.2M", 12345 becomes "12K" and 999 stays
// "999".
std::string Short(double v) {
  static const char* const suffix[] = {"",   "K",  "M",  "B",  "T",  "aa", "ab",
                                       "ac", "ad", "ae", "af", "ag", "ah"};
  int i = 0;
  // 12 is the index of the last suffix, so a longer table needs a higher bound here.
  while (std::fabs(v) >= 1000 && i < 12) {
    v /= 1000;
    ++i;
  }
  char text[32];
  std::snprintf(text, sizeof text, v < 10 && i > 0 ? "%.1f%s" : "%.0f%s", v, suffix[i]);
  // The value outgrew the last suffix: the divisions are undone and the text is overwritten with
  // two significant digits of the full number.
  if (std::fabs(v) >= 1000) std::snprintf(text, sizeof text, "%.2g", v * std::pow(1000.0, i));
  return text;
}

// Prints the median with the range behind it, such as "12 (10-15)", or one number when all seeds
// agree. `shortForm` wins over `whole`, which only chooses between no decimals and two.
std::string Cell(const Spread& s, bool whole, bool shortForm) {
  auto one = [&](double v) {
    if (shortForm) return Short(v);
    char text[32];
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%.2f", v);
    return std::string(text);
  };
  if (s.low == s.high) return one(s.median);
  return one(s.median) + " (" + one(s.low) + "-" + one(s.high) + ")";
}

// Rounds to one whole unit: 90 is "90 s" with `seconds` set and "2 min" without it, and 7200 is "2
// h".
std::string When(double t, bool seconds = false) {
  char text[16];
  if (seconds && t < 120)
    std::snprintf(text, sizeof text, "%.0f s", t);
  else if (t < 3600)
    std::snprintf(text, sizeof text, "%.0f min", t / 60);
  else
    std::snprintf(text, sizeof text, "%.0f h", t / 3600);
  return text;
}

// An average since the start of play, not over the last hour. It divides by the sample's own time,
// since that sample may be earlier than `t`; a sample at time 0 gives 0 instead of a division by
// zero.
double PopUpsPerHour(const PaceRun& run, double t) {
  const PaceSample& s = SampleAt(run, t);
  return s.t > 0 ? s.popUps / (s.t / 3600) : 0;
}

}  // namespace

// Every figure per checkpoint is a spread over the seeds, while "runs" carries each seed in full,
// failed ones included.
json PaceJson(const PaceOptions& options, const std::vector<PaceRun>& runs) {
  json checkpoints = json::array(), goals = json::array(), target = json::array(), all = json::array();
  for (double t : Checkpoints(options.hours)) {
    checkpoints.push_back(
        {{"t", t},
         {"level", SpreadJson(Over(runs, [t](const PaceRun& r) { return SampleAt(r, t).level; }))},
         {"balance", SpreadJson(Over(runs, [t](const PaceRun& r) { return SampleAt(r, t).balance; }))},
         {"income", SpreadJson(Over(runs, [t](const PaceRun& r) { return SampleAt(r, t).income; }))},
         {"cash", SpreadJson(Over(runs, [t](const PaceRun& r) { return SampleAt(r, t).cash; }))},
         {"videos", SpreadJson(Over(runs, [t](const PaceRun& r) { return SampleAt(r, t).videos; }))},
         {"popUpsPerHour", SpreadJson(Over(runs, [t](const PaceRun& r) { return PopUpsPerHour(r, t); }))}});
  }
  for (double goal : CashGoals())
    goals.push_back(
        {{"cash", goal},
         {"day", SpreadJson(Over(runs, [goal](const PaceRun& r) { return DayOfCash(r, goal); }))}});
  for (const TargetPoint& p : TargetPace()) target.push_back({{"t", p.t}, {"low", p.low}, {"high", p.high}});
  for (const PaceRun& run : runs) all.push_back(RunJson(run));
  // The window cannot be longer than the play itself: half an hour of play caps it at 1800
  // seconds.
  const double within = std::min(kStretchWithin, options.hours * 3600);
  return {{"sheets", options.sheets},
          {"hours", options.hours},
          {"seeds", options.seeds},
          {"mergesPerDay", options.mergesPerDay},
          {"cashDays", options.cashDays},
          {"checkpoints", checkpoints},
          {"cashGoals", goals},
          {"longestStretch",
           SpreadJson(Over(runs, [within](const PaceRun& r) { return LongestStretch(r, within); }))},
          {"target", target},
          {"runs", all}};
}

std::string PaceTable(const std::vector<PaceRun>& runs, double hours) {
  std::ostringstream out;
  out << "| play | best level | balance | income/s | Cash | videos | pop-ups/h |\n"
         "|---|---|---|---|---|---|---|\n";
  for (double t : Checkpoints(hours)) {
    // Turns a pointer to a PaceSample field into a getter for Over, so one lambda serves the int
    // and the double columns.
    auto at = [t](auto field) {
      return [t, field](const PaceRun& r) { return static_cast<double>(SampleAt(r, t).*field); };
    };
    out << "| " << When(t) << " | " << Cell(Over(runs, at(&PaceSample::level)), true, false) << " | "
        << Cell(Over(runs, at(&PaceSample::balance)), true, true) << " | "
        << Cell(Over(runs, at(&PaceSample::income)), true, true) << " | "
        << Cell(Over(runs, at(&PaceSample::cash)), false, false) << " | "
        << Cell(Over(runs, at(&PaceSample::videos)), true, false) << " | "
        << Cell(Over(runs, [t](const PaceRun& r) { return PopUpsPerHour(r, t); }), true, false) << " |\n";
  }
  const double within = std::min(kStretchWithin, hours * 3600);
  const Spread stretch = Over(runs, [within](const PaceRun& r) { return LongestStretch(r, within) / 60; });
  out << "\nlongest stretch without a new best level in the first " << When(within) << ": "
      << Cell(stretch, true, false) << " min\n";
  out << "first move of each kind (median over the seeds):";
  for (const char* name : {"buy", "merge", "gift", "spin", "balloon"}) {
    // A seed that never made the move is left out of the median, so "never" appears only when no
    // seed made it.
    std::vector<double> at;
    for (const PaceRun& r : runs)
      if (const auto it = r.firsts.find(name); it != r.firsts.end()) at.push_back(it->second);
    out << " " << name << " " << (at.empty() ? std::string("never") : When(SpreadOf(at).median, true));
  }
  out << "\n";
  // The goals table is left out when no run measured any days.
  bool anyDays = false;
  for (const PaceRun& r : runs) anyDays = anyDays || !r.days.empty();
  if (anyDays) {
    out << "\n| Cash goal | day of play |\n|---|---|\n";
    for (double goal : CashGoals()) {
      std::vector<double> days;
      int never = 0;
      for (const PaceRun& r : runs) {
        const int day = DayOfCash(r, goal);
        // DayOfCash returns 0 for a goal not reached. Such seeds are counted apart so that they
        // don't pull the median down: days 10, 14 and 0 print "12 (10-14)" and one seed not
        // reached.
        if (day > 0)
          days.push_back(day);
        else
          ++never;
      }
      out << "| " << goal << " | "
          << (days.empty() ? std::string("not reached") : Cell(SpreadOf(days), true, false))
          << (never && !days.empty() ? " (" + std::to_string(never) + " seeds: not reached)" : "") << " |\n";
    }
  }
  // Failed runs are missing from the spreads above, so their errors are listed by seed here.
  for (const PaceRun& r : runs)
    if (!r.error.empty()) out << "seed " << r.seed << ": " << r.error << "\n";
  return out.str();
}

}  // namespace tune
