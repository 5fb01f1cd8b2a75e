/*
 * Measures how fast the game progresses by letting a Bot play it for many game hours per seed.
 * PlayPaces spreads the seeds over child processes; each child runs PlayPace and sends its result
 * as JSON through a pipe, and the parent rebuilds it with RunFromJson. PlayPace records one
 * continuous session and then, if asked, a series of daily sessions. SampleAt, LongestStretch and
 * DayOfCash answer questions about a finished run.
 */
#include "app/tune/pace.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "app/tune/sheet_reading.h"
#include "core/currency.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "platform/store/key_value_store.h"

namespace tune {

using nlohmann::json;

namespace {

// 2026-03-10 09:00 in a UTC+7 time zone: a morning, as the end-to-end tests start.
constexpr std::int64_t kStartUnix = 1773108000;
constexpr std::int32_t kUtcOffset = 7 * 3600;

// `keep` decides whether progress goes to the data folder or stays in memory. The game is returned
// even when its start failed, so callers check ok() before playing.
std::unique_ptr<scene::GameSession> StartGame(const PaceOptions& o, std::uint64_t seed,
                                              const std::filesystem::path& data, std::int64_t at, bool keep) {
  scene::SessionDef def;
  def.dataDir = data;
  def.assetsDir = o.assets;
  def.tuningBaseUrl = o.sheets;
  def.seed = seed;
  def.memoryStore = !keep;
  def.startUnixSeconds = at;
  def.utcOffsetSeconds = kUtcOffset;
  return std::make_unique<scene::GameSession>(def);
}

// The income a second of every cat on a bed, without power-ups.
double Income(const json& state) {
  // Reads the rates from the cat catalogue of the running game, where level n is at position n -
  // 1, so it must be called while that game is alive. Locked or empty beds and levels outside the
  // catalogue add nothing.
  GameHandler* game = GameHandler::instance;
  if (!game) return 0;
  double sum = 0;
  for (const json& bed : state["beds"]) {
    if (!bed["active"].get<bool>() || bed["cat"].is_null()) continue;
    const int level =
        bed["cat"].is_string() ? std::stoi(bed["cat"].get<std::string>()) : bed["cat"].get<int>();
    if (level < 1 || static_cast<std::size_t>(level) > game->catsList.size()) continue;
    if (auto* income = game->catsList[static_cast<std::size_t>(level - 1)]->GetComponent<CurrencyGenerator>())
      if (const auto amount = core::ParseAmount(income->currencyPerSecond)) sum += amount->get_d();
  }
  return sum;
}

// `state` should be fresh from the same bot, as the time and the answer count come from the bot
// and the rest from the snapshot. A balance that does not parse leaves the field at its default.
PaceSample Sample(Bot& bot, const json& state) {
  PaceSample s;
  s.t = bot.played();
  s.level = state.value("highestLevel", 0);
  if (const auto balance = core::ParseAmount(state["balance"].get<std::string>()))
    s.balance = balance->get_d();
  s.income = Income(state);
  s.cash = state["cash"].get<double>();
  s.videos = state["video"].value("played", 0);
  s.popUps = bot.counts().answers;
  return s;
}

// Samples every 10 s in the first ten minutes, then every minute: enough for a log time axis.
double NextSampleAfter(double t) { return t < 600 ? t + 10 : t + 60; }

void PlayContinuously(const PaceOptions& o, PaceRun& run) {
  // Declared before the game so that it is destroyed after it.
  ScratchFolder data;
  auto game = StartGame(o, run.seed, data.path(), kStartUnix, false);
  if (!game->ok()) {
    // A run that failed here has no samples, so SampleAt must not be used on it.
    run.error = game->error();
    return;
  }
  Bot bot(*game, o.waitStep);
  if (GameHandler::instance) run.topLevel = static_cast<int>(GameHandler::instance->catsList.size());
  run.samples.push_back(Sample(bot, bot.State()));
  double nextSample = NextSampleAfter(0);
  int best = 0;
  bot.PlayUntil(o.hours * 3600, [&] {
    const int level = static_cast<int>(game->store().GetInt("HighestLevel", 0));
    // A jump over several levels within one turn gives a single entry, for the level reached.
    if (level > best) {
      best = level;
      run.levelUps.emplace_back(bot.played(), level);
    }
    const BotCounts& c = bot.counts();
    const std::pair<const char*, int> moves[] = {{"buy", c.buys},
                                                 {"merge", c.merges},
                                                 {"gift", c.giftTaps},
                                                 {"balloon", c.balloonTouches},
                                                 {"spin", c.spins}};
    // The callback runs after a turn, so the time noted is the end of the turn in which the move
    // was first counted.
    for (const auto& [name, count] : moves)
      if (count > 0 && !run.firsts.count(name)) run.firsts[name] = bot.played();
    if (bot.played() >= nextSample) {
      run.samples.push_back(Sample(bot, bot.State()));
      // Counts on from the planned time, not the actual one, so delays do not add up: a sample due
      // at 60 but taken at 63 is followed by one due at 70.
      nextSample = NextSampleAfter(nextSample);
    }
  });
  // Closes the series at the true end of play, which LongestStretch takes from the last sample.
  run.samples.push_back(Sample(bot, bot.State()));
  run.counts = bot.counts();
  game->Quit();
}

// Day after day, a start of the game at nine in the morning and play until the day's merges
// are made (three hours at most), as docs/economy.md measures the Cash goals.
void PlayDays(const PaceOptions& o, PaceRun& run) {
  // One folder serves all the days, and the games are started with `keep`, so each day continues
  // from the progress of the day before.
  ScratchFolder data;
  const double last = CashGoals().back();
  for (int day = 1; day <= o.cashDays; ++day) {
    // Each day gets its own seed, so days do not repeat the same luck: seed 3 on day 2 plays with
    // 3002. The start moves on by 86400 seconds, which keeps it at nine in the morning.
    auto game = StartGame(o, run.seed * 1000 + static_cast<std::uint64_t>(day), data.path(),
                          kStartUnix + static_cast<std::int64_t>(day - 1) * 86400, true);
    if (!game->ok()) {
      run.error = game->error();
      return;
    }
    Bot bot(*game, o.waitStep);
    // Taken before play and subtracted below, so a total carried over from earlier days is not
    // counted again.
    const int videosBefore = bot.State()["video"].value("played", 0);
    bot.PlayUntil(3 * 3600, [&] {
      // Stop takes effect after the current turn, and a turn can merge up to three times, so a
      // goal of 100 may end at 102.
      if (bot.counts().merges >= o.mergesPerDay) bot.Stop();
    });
    PaceDay d;
    d.day = day;
    d.cash = game->store().GetFloat("Cash", 0);
    d.played = bot.played();
    d.merges = bot.counts().merges;
    d.videos = bot.State()["video"].value("played", 0) - videosBefore;
    run.days.push_back(d);
    game->Quit();
    // Past the largest goal, further days cannot change what DayOfCash returns for any of
    // CashGoals.
    if (d.cash > last) return;
  }
}

}  // namespace

// Times in seconds that fit into the play: half an hour gives 60, 300, 600 and 1800. The small
// margin keeps a checkpoint that falls exactly on the end despite rounding.
std::vector<double> Checkpoints(double hours) {
  std::vector<double> all{60, 300, 600, 1800, 3600, 7200, 14400, 28800, 86400}, within;
  for (double t : all)
    if (t <= hours * 3600 + 1e-6) within.push_back(t);
  return within;
}

const std::vector<double>& CashGoals() {
  // Must stay in ascending order, as PlayDays takes the last entry for the largest.
  static const std::vector<double> goals{100, 300, 600, 1000, 1500};
  return goals;
}

PaceRun PlayPace(const PaceOptions& options, std::uint64_t seed) {
  PaceRun run;
  run.seed = seed;
  PlayContinuously(options, run);
  if (run.error.empty() && options.cashDays > 0) PlayDays(options, run);
  return run;
}

std::vector<PaceRun> PlayPaces(const PaceOptions& options, int jobs) {
  // One process a seed: the game's controllers are one per process, and seeds run side by side.
  struct Child {
    pid_t pid;
    int fd;
    std::uint64_t seed;
  };
  std::vector<PaceRun> runs;
  std::vector<Child> running;
  auto collect = [&](Child child) {
    std::string text;
    char buffer[65536];
    // Reads to the end of the pipe before waiting for the child. The other way round, a child
    // whose result is larger than the pipe's buffer would block in write while the parent waited
    // for it to exit.
    for (ssize_t n; (n = read(child.fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    close(child.fd);
    int status = 0;
    waitpid(child.pid, &status, 0);
    PaceRun run;
    run.seed = child.seed;
    // Parses without exceptions: empty or cut-off text, from a child that died early, becomes a
    // run with an error and the right seed.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded())
      run.error = "the run of seed " + std::to_string(child.seed) + " ended without a result";
    else
      run = RunFromJson(j);
    runs.push_back(std::move(run));
  };
  for (int i = 0; i < options.seeds; ++i) {
    const std::uint64_t seed = options.firstSeed + static_cast<std::uint64_t>(i);
    int pipes[2];
    // With a single job, or when no pipe can be had, the seed is played in this process instead.
    if (jobs <= 1 || pipe(pipes) != 0) {
      runs.push_back(PlayPace(options, seed));
      continue;
    }
    // Empties the output buffers first, so the child does not inherit pending text that could be
    // printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipes[0]);
      const std::string text = RunJson(PlayPace(options, seed)).dump();
      // One write may take just part of the text, so the rest is sent in further rounds.
      for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(pipes[1], text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      close(pipes[1]);
      // Leaves without running the exit handlers and static destructors inherited from the parent.
      _exit(0);
    }
    // The parent must close its copy of the write end, or the read in `collect` would never see
    // the end of the data.
    close(pipes[1]);
    if (pid < 0) {
      close(pipes[0]);
      runs.push_back(PlayPace(options, seed));
      continue;
    }
    running.push_back({pid, pipes[0], seed});
    // At the limit, the oldest child is collected before another starts: with 4 jobs, the fifth
    // seed waits for the first even if the third is done sooner.
    if (static_cast<int>(running.size()) >= jobs) {
      collect(running.front());
      running.erase(running.begin());
    }
  }
  for (const Child& child : running) collect(child);
  // Runs played in this process are added ahead of children still running, so the order has to be
  // restored.
  std::sort(runs.begin(), runs.end(), [](const PaceRun& a, const PaceRun& b) { return a.seed < b.seed; });
  return runs;
}

// The last sample at or before `t`: with samples at 590, 600 and 660, a `t` of 630 gives the one
// at 600. A `t` before the first sample gives the first. The reference points into `run`, which
// must outlive it.
const PaceSample& SampleAt(const PaceRun& run, double t) {
  const PaceSample* at = &run.samples.front();
  for (const PaceSample& s : run.samples)
    if (s.t <= t + 1e-6) at = &s;
  return *at;
}

// The longest wait for a new level, counted from the start of play. Level-ups at 60 and 300,
// samples up to 900 and an `until` of 1000 give waits of 60, 240 and 600, so 600. Once the top
// level is reached there is nothing left to wait for, and the time after it is ignored.
double LongestStretch(const PaceRun& run, double until) {
  double from = 0, longest = 0;
  for (const auto& [t, level] : run.levelUps) {
    if (t > until) break;
    longest = std::max(longest, t - from);
    from = t;
    if (run.topLevel > 0 && level >= run.topLevel) return longest;
  }
  const double end = std::min(until, run.samples.empty() ? 0.0 : run.samples.back().t);
  return std::max(longest, end - from);
}

int DayOfCash(const PaceRun& run, double goal) {
  for (const PaceDay& d : run.days)
    if (d.cash >= goal) return d.day;
  // Days count from 1, so 0 means the goal was not reached.
  return 0;
}

// The keys, and the order of time and level in each `levelUps` entry, must match what RunFromJson
// reads.
json RunJson(const PaceRun& run) {
  json samples = json::array(), levelUps = json::array(), days = json::array();
  for (const PaceSample& s : run.samples)
    samples.push_back({{"t", s.t},
                       {"level", s.level},
                       {"balance", s.balance},
                       {"income", s.income},
                       {"cash", s.cash},
                       {"videos", s.videos},
                       {"popUps", s.popUps}});
  for (const auto& [t, level] : run.levelUps) levelUps.push_back({t, level});
  for (const PaceDay& d : run.days)
    days.push_back(
        {{"day", d.day}, {"cash", d.cash}, {"played", d.played}, {"merges", d.merges}, {"videos", d.videos}});
  const BotCounts& c = run.counts;
  return {{"seed", run.seed},
          {"error", run.error},
          {"topLevel", run.topLevel},
          {"firsts", run.firsts},
          {"samples", samples},
          {"levelUps", levelUps},
          {"days", days},
          {"moves",
           {{"merges", c.merges},
            {"buys", c.buys},
            {"giftTaps", c.giftTaps},
            {"balloonTouches", c.balloonTouches},
            {"spins", c.spins},
            {"answers", c.answers},
            {"sales", c.sales}}}};
}

PaceRun RunFromJson(const json& j) {
  PaceRun run;
  run.seed = j.value("seed", std::uint64_t{0});
  run.error = j.value("error", std::string());
  run.topLevel = j.value("topLevel", 0);
  run.firsts = j.value("firsts", std::map<std::string, double>());
  // Unlike the fields above, the lists and `moves` have no fallback and must be present, as
  // RunJson writes them even when empty.
  for (const json& s : j["samples"])
    run.samples.push_back({s["t"].get<double>(), s["level"].get<int>(), s["balance"].get<double>(),
                           s["income"].get<double>(), s["cash"].get<double>(), s["videos"].get<int>(),
                           s["popUps"].get<int>()});
  for (const json& u : j["levelUps"]) run.levelUps.emplace_back(u[0].get<double>(), u[1].get<int>());
  for (const json& d : j["days"])
    run.days.push_back({d["day"].get<int>(), d["cash"].get<double>(), d["played"].get<double>(),
                        d["merges"].get<int>(), d["videos"].get<int>()});
  const json& m = j["moves"];
  // Filled by position in the field order of BotCounts. All seven are int, so a swapped pair would
  // still compile and mix up the counts.
  run.counts = {m["merges"], m["buys"],    m["giftTaps"], m["balloonTouches"],
                m["spins"],  m["answers"], m["sales"]};
  return run;
}

}  // namespace tune
