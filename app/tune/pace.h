#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tune/bot.h"

namespace tune {

// How a pace run is played.
struct PaceOptions {
  // The sheets' address (a file:// folder or a server) and the game's assets.
  std::string sheets;
  std::filesystem::path assets;
  double hours = 8;
  int seeds = 5;
  std::uint64_t firstSeed = 1;
  // Game seconds of one step while the bot waits; the game's frames are 1/60 s, and a
  // quarter second keeps every timer of the game (the shortest run once a second) exact.
  double waitStep = 0.25;
  // Days of play measured for the Cash goals (0: none), and the merges a day's play makes.
  int cashDays = 90;
  int mergesPerDay = 200;
};

// The game as the bot saw it at one moment of play.
struct PaceSample {
  double t = 0;
  int level = 0;
  double balance = 0, income = 0, cash = 0;
  int videos = 0, popUps = 0;
};

// One day of the Cash measure: the Cash at its end and what it took.
struct PaceDay {
  int day = 0;
  double cash = 0, played = 0;
  int merges = 0, videos = 0;
};

struct PaceRun {
  std::uint64_t seed = 0;
  std::vector<PaceSample> samples;
  // Game seconds at which each new best level was first reached.
  std::vector<std::pair<double, int>> levelUps;
  std::vector<PaceDay> days;
  // The catalogue's top level: no new level can follow it.
  int topLevel = 0;
  // Game seconds at which the bot first bought, merged, tapped a gift, touched a balloon, spun.
  std::map<std::string, double> firsts;
  BotCounts counts;
  std::string error;
};

// The moments the pace is reported at, in game seconds, up to `hours`.
std::vector<double> Checkpoints(double hours);
// The Cash goals the withdrawal pages promise, as docs/economy.md measures them.
const std::vector<double>& CashGoals();

// Plays one seed.
PaceRun PlayPace(const PaceOptions& options, std::uint64_t seed);
// Plays every seed, each in a child process of its own, at most `jobs` at once.
std::vector<PaceRun> PlayPaces(const PaceOptions& options, int jobs);

// The sample at or just before `t`.
const PaceSample& SampleAt(const PaceRun& run, double t);
// The longest stretch of play in [0, until] without a new best level, in game seconds (play
// after the top level is reached does not count: there is no level left to make).
double LongestStretch(const PaceRun& run, double until);
// The day on which Cash first reached `goal` (0: never within the days played).
int DayOfCash(const PaceRun& run, double goal);

// The runs and their summary as JSON (what tools/plot_pace.py draws).
nlohmann::json PaceJson(const PaceOptions& options, const std::vector<PaceRun>& runs);
nlohmann::json RunJson(const PaceRun& run);
PaceRun RunFromJson(const nlohmann::json& j);
// The pace as a table for people.
std::string PaceTable(const std::vector<PaceRun>& runs, double hours);

}  // namespace tune
