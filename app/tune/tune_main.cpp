/*
 * Parses the command line and runs one of three commands. The check command reads the sheets
 * through a game session and prints what is wrong with them; simulate and compare share one path
 * that plays each set of sheets with the bot, prints a pace table, writes the pace as JSON and can
 * hand those files to a Python script for plotting. Each command resolves the assets folder first,
 * because the fallback tuning address is loaded with it. The exit status is 0 for success, 1 for
 * problems found, failed runs, a missed target or a failed plot, and 2 when the game cannot start
 * or an exception reaches the top.
 */
#include "app/tune/tune_main.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include "app/paths.h"
#include "app/settings_file.h"
#include "app/tune/pace.h"
#include "app/tune/sheet_check.h"
#include "app/tune/sheet_reading.h"
#include "app/tune/target_pace.h"
#include "platform/net/http_client.h"

namespace tune {

namespace {

struct Common {
  std::string assets, settings, dataDir;
  bool verbose = false;
};

// The link to the running binary is tried first, since argv0 may be just "tune" and name no
// folder; if it cannot be read, an empty path is passed and argv0 is what remains.
std::filesystem::path Assets(const Common& c, const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return app::ResolveAssetsDir(c.assets,
                               app::ExecutableDir(ec ? std::filesystem::path() : self.parent_path(), argv0));
}

// The address a command names, or the one the game itself would use (its settings).
std::string Address(const std::string& given, const Common& c, const std::filesystem::path& assets) {
  // An empty string means no address was given, so the settings decide.
  if (!given.empty()) return SheetAddress(given);
  const auto file = c.settings.empty() ? std::nullopt : std::optional<std::filesystem::path>(c.settings);
  return app::LoadSettings(file, app::ResolveDataDir(c.dataDir), assets).tuningBaseUrl;
}

int Check(const std::string& where, const Common& c, bool asJson, const char* argv0) {
  const auto assets = Assets(c, argv0);
  const std::string address = Address(where, c, assets);
  SheetReading reading(address, assets);
  // This has to come before CheckSheets, as the reading's loader pointers may be null after a
  // failed start. The message goes to stderr, which keeps it out of a JSON report on stdout.
  if (!reading.startError().empty()) {
    std::cerr << "purrmerge tune check: the game could not start: " << reading.startError() << "\n";
    return 2;
  }
  const std::vector<SheetProblem> problems = CheckSheets(reading);
  if (asJson) {
    // Made an array explicitly, so that a run without problems prints [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : problems) list.push_back(ToJson(p));
    std::cout << nlohmann::json{{"address", net::ShownAddress(address)},
                                {"ok", problems.empty()},
                                {"problems", list}}
                     .dump(2)
              << "\n";
  } else {
    for (const auto& p : problems) std::cout << Describe(p) << "\n";
    std::cout << net::ShownAddress(address) << ": "
              << (problems.empty() ? std::string("the five sheets are as the game reads them")
                                   : std::to_string(problems.size()) + " problem(s)")
              << "\n";
  }
  return problems.empty() ? 0 : 1;
}

// Where tools/plot_pace.py lives: beside the sources this binary was built from.
std::filesystem::path PlotScript() {
  // A variable that is set but empty counts as not set.
  if (const char* given = std::getenv("PURRMERGE_PLOT_SCRIPT"); given && *given) return given;
  return std::filesystem::path(PURRMERGE_SOURCE_TOOLS) / "plot_pace.py";
}

// Runs the plot script in a child process and waits for it; returns 0 only when the script exits
// with 0. There must be at least one label for each file, since both lists are read by the same
// index.
int Plot(const std::vector<std::filesystem::path>& jsonFiles, const std::vector<std::string>& labels,
         const std::string& out) {
  // Debian's own interpreter carries python3-matplotlib; a python3 earlier on the PATH may not.
  std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  if (const char* given = std::getenv("PURRMERGE_PYTHON"); given && *given) python = given;
  // Run without a shell: file names and labels are passed as they are.
  std::vector<std::string> args{python, PlotScript().string(), "--out", out};
  // Each file is followed by its own label, as in: pace0.json --label old pace1.json --label new.
  for (std::size_t i = 0; i < jsonFiles.size(); ++i) {
    args.push_back(jsonFiles[i].string());
    args.push_back("--label");
    args.push_back(labels[i]);
  }
  // The pointers lead into the strings of args, so args must not change from here on; execvp needs
  // the null at the end.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Pushes out pending output before the fork, so that it stands ahead of whatever the script
  // prints.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit ends the child without running the parent's exit
    // handlers, and 127 is the shell's status for a command not found.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0) return 1;
  // A script killed by a signal has no exit status of its own and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// Whether the median best level stays in the target band and no stretch is too long.
bool MeetsTarget(const nlohmann::json& pace, std::ostream& why) {
  // Misses are collected without returning early, so one run reports them all.
  bool ok = true;
  for (const auto& point : TargetPace())
    for (const auto& c : pace["checkpoints"])
      if (c["t"].get<double>() == point.t) {
        // Both ends of the band are allowed: at 600 s (9 to 14) a median of 14 passes and 14.5
        // fails. A target moment without a checkpoint at exactly that time is passed over.
        const double median = c["level"]["median"].get<double>();
        if (median < point.low || median > point.high) {
          why << "at " << point.t << " s the median best level " << median << " is outside " << point.low
              << "-" << point.high << "\n";
          ok = false;
        }
      }
  const double stretch = pace["longestStretch"]["median"].get<double>();
  // The limit is 1200 s: exactly 1200 passes, while 1260 is reported as 21 min.
  if (stretch > kLongestStretch) {
    why << "the median longest stretch without a new level is " << stretch / 60 << " min\n";
    ok = false;
  }
  return ok;
}

// What simulate and compare each take; they hold separate copies, so options parsed for one never
// reach the other.
struct SimulateArgs {
  PaceOptions options;
  std::string plot, jsonOut;
  std::vector<std::string> labels;
  int jobs = 4;
  bool checkTarget = false;
};

// CLI11 keeps references to the fields of `a` and fills them while parsing, so `a` must outlive
// the parse.
void AddSimulateOptions(CLI::App* cmd, SimulateArgs& a) {
  cmd->add_option("--hours", a.options.hours, "Hours of continuous play per seed")
      ->check(CLI::Range(0.01, 72.0));
  cmd->add_option("--seeds", a.options.seeds, "Seeds (games) to play")->check(CLI::Range(1, 100));
  cmd->add_option("--first-seed", a.options.firstSeed, "The first seed; the others follow it");
  cmd->add_option("--cash-days", a.options.cashDays,
                  "Days of play measured for the Cash goals (0: none); stops once every goal is met")
      ->check(CLI::Range(0, 365));
  cmd->add_option("--merges-per-day", a.options.mergesPerDay, "Merges of one day's play for the Cash goals")
      ->check(CLI::Range(1, 5000));
  cmd->add_option("--wait-step", a.options.waitStep, "Game seconds of one step while the bot waits")
      ->check(CLI::Range(0.01, 1.0));
  cmd->add_option("--jobs", a.jobs, "Seeds played at once, one process each")->check(CLI::Range(1, 64));
  cmd->add_option("--plot", a.plot,
                  "Draws the pace into FILE (.png) and beside it an .svg, with python3-matplotlib");
  cmd->add_option("--label", a.labels, "The plot's name for each set of sheets, in order (else its folder)");
  cmd->add_option("--json", a.jsonOut, "Writes the runs and their summary as JSON into FILE");
  cmd->add_flag("--check-target", a.checkTarget,
                "Exit 1 when the median best level leaves the target band of docs/economy.md");
}

// Takes its arguments by value because it fills in the assets folder and, for each set, the
// address.
int Simulate(const std::vector<std::string>& sheets, SimulateArgs a, const Common& c, const char* argv0) {
  a.options.assets = Assets(c, argv0);
  std::vector<nlohmann::json> paces;
  std::vector<std::filesystem::path> files;
  // Lives until the function returns, which is after Plot has waited for the script reading its
  // files.
  ScratchFolder scratch;
  bool ok = true;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    a.options.sheets = Address(sheets[i], c, a.options.assets);
    const std::vector<PaceRun> runs = PlayPaces(a.options, a.jobs);
    nlohmann::json pace = PaceJson(a.options, runs);
    std::cout << (sheets.size() > 1 ? "## " + sheets[i] + "\n\n" : "") << PaceTable(runs, a.options.hours)
              << "\n";
    // A failed run only lowers the exit status; the remaining sets are still played and written.
    for (const PaceRun& r : runs) ok = ok && r.error.empty();
    if (a.checkTarget && !MeetsTarget(pace, std::cout)) ok = false;
    std::filesystem::path file = scratch.path() / ("pace" + std::to_string(i) + ".json");
    // With two sets, --json out gives out.1.json and out.2.json; a single set uses the name as
    // given.
    if (!a.jsonOut.empty())
      file = sheets.size() > 1 ? a.jsonOut + "." + std::to_string(i + 1) + ".json" : a.jsonOut;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // plot reads it.
    std::ofstream(file) << pace.dump() << "\n";
    files.push_back(file);
  }
  std::vector<std::string> labels = sheets;
  // Labels replace the sheet arguments in order, and extra ones are ignored: comparing a and b
  // with only --label old gives "old" and "b".
  for (std::size_t i = 0; i < labels.size() && i < a.labels.size(); ++i) labels[i] = a.labels[i];
  for (auto& label : labels)
    if (label.empty()) label = "the game's sheets";
  if (!a.plot.empty() && Plot(files, labels, a.plot) != 0) {
    std::cerr << "purrmerge tune: the plot could not be drawn by " << PlotScript().string()
              << " (is python3-matplotlib installed? PURRMERGE_PLOT_SCRIPT and PURRMERGE_PYTHON choose the "
                 "script and the interpreter)\n";
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace

int Main(int argc, char** argv) {
  CLI::App cli{"Checks tuning sheets and measures the pace they make"};
  cli.name("purrmerge tune");
  // Exactly one subcommand is required, which is why the last return below can take compare for
  // granted.
  cli.require_subcommand(1);
  // The common options may come after the subcommand too.
  cli.fallthrough();
  Common c;
  cli.add_option("--assets", c.assets, "Assets folder of the game");
  cli.add_option("--settings", c.settings, "Settings file, for the tuning address when none is given");
  cli.add_option("--data-dir", c.dataDir, "Data folder whose settings.toml names the tuning address");
  cli.add_flag("-v,--verbose", c.verbose, "Log the game's lines to stderr");

  std::string where;
  bool asJson = false;
  CLI::App* check = cli.add_subcommand(
      "check",
      "Reads the five sheets as the game does and reports every problem (row numbers as a spreadsheet "
      "shows them: the header is row 1); exit status 0 only when nothing is wrong");
  check->add_option("where", where, "A folder of sheets or a base address; else the game's own setting");
  check->add_flag("--json", asJson, "Report as JSON");

  // Starts with one empty entry, so that sheets[0] exists to be bound and stays empty when no
  // address is given.
  std::vector<std::string> sheets(1);
  SimulateArgs simulateArgs, compareArgs;
  CLI::App* simulate =
      cli.add_subcommand("simulate", "Plays the game headless with the bot and prints the pace");
  simulate->add_option("where", sheets[0],
                       "A folder of sheets or a base address; else the game's own setting");
  AddSimulateOptions(simulate, simulateArgs);
  std::vector<std::string> pair(2);
  CLI::App* compare =
      cli.add_subcommand("compare", "Plays two sets of sheets on the same seeds, side by side");
  compare->add_option("a", pair[0], "The first folder or address")->required();
  compare->add_option("b", pair[1], "The second folder or address")->required();
  AddSimulateOptions(compare, compareArgs);

  // Returns from Main at once for --help or a bad argument, with CLI11's own exit status.
  CLI11_PARSE(cli, argc, argv);
  spdlog::set_level(c.verbose ? spdlog::level::info : spdlog::level::off);
  try {
    if (check->parsed()) return Check(where, c, asJson, argv[0]);
    if (simulate->parsed()) return Simulate(sheets, simulateArgs, c, argv[0]);
    return Simulate(pair, compareArgs, c, argv[0]);
  } catch (const std::exception& e) {
    std::cerr << "purrmerge tune: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace tune
