/*
 * Reads a script file whole and turns it into either timed steps or a scenario. FileKind first
 * scans all the lines to settle which kind the file is and to refuse a mixture, then
 * LoadInputScript hands the same text to the one matching parser. Failures come back as an empty
 * optional, with the reason in `error` when the caller passed a string for it.
 */
#include "frontends/sdl/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sdl {
namespace {

enum class LineKind { Other, Timed, Command };

// "cmd" is tested first, so an object with both "cmd" and "at" counts as a command.
LineKind KindOf(const nlohmann::json& j) {
  if (!j.is_object()) return LineKind::Other;
  if (j.contains("cmd")) return LineKind::Command;
  if (j.contains("at") || j.contains("do")) return LineKind::Timed;
  return LineKind::Other;
}

std::string Where(const std::filesystem::path& file, int number) {
  return file.string() + ":" + std::to_string(number) + ": ";
}

// The kind of the file's first line; an error naming the first line of the other kind.
LineKind FileKind(const std::string& text, const std::filesystem::path& file, std::string* error) {
  std::istringstream in(text);
  std::string line;
  LineKind kind = LineKind::Other;
  for (int number = 1; std::getline(in, line); ++number) {
    if (headless::IsScenarioComment(line)) continue;
    // With exceptions off, malformed JSON parses to a discarded value, which is not an object and
    // so becomes Other.
    const LineKind here = KindOf(nlohmann::json::parse(line, nullptr, false));
    if (kind == LineKind::Other) {
      // A first line that is neither kind settles on Timed, which leaves ParseTimedSteps to report
      // it with its line number.
      kind = here == LineKind::Command ? LineKind::Command : LineKind::Timed;
    } else if (here != LineKind::Other && here != kind) {
      // Later lines of kind Other pass here without an error, as judging them is the chosen
      // parser's job. The Other returned below means a mixed file, and the message is already set.
      if (error) *error = Where(file, number) + "a script holds either timed steps or commands, not both";
      return LineKind::Other;
    }
  }
  // A script with nothing but skipped lines counts as timed and yields an empty list of steps.
  return kind == LineKind::Other ? LineKind::Timed : kind;
}

std::optional<std::vector<ScriptStep>> ParseTimedSteps(const std::string& text,
                                                       const std::filesystem::path& file,
                                                       std::string* error) {
  static const std::vector<std::string> kActions{"down", "move",       "up",    "key",
                                                 "drop", "screenshot", "state", "quit"};
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before the skip below, so error messages give the line's true place in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    // The type checks come before the get calls and short-circuit, so a missing or non-string "do"
    // is rejected without throwing.
    const bool ok = j.is_object() && j.contains("at") && j["at"].is_number() && j.contains("do") &&
                    j["do"].is_string() &&
                    std::find(kActions.begin(), kActions.end(), j["do"].get<std::string>()) != kActions.end();
    if (!ok) {
      if (error) *error = Where(file, number) + "needs \"at\" and a known \"do\"";
      return std::nullopt;
    }
    ScriptStep step;
    step.at = j["at"].get<double>();
    step.action = j["do"].get<std::string>();
    step.point = {j.value("x", 0.f), j.value("y", 0.f)};
    step.key = j.value("key", std::string());
    step.path = j.value("path", std::string());
    steps.push_back(std::move(step));
  }
  // Stability matters for steps at the same time: a "down" and an "up" both at 1.0 stay in the
  // order the file gives them.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return steps;
}

}  // namespace

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  InputScript script;
  switch (FileKind(text, file, error)) {
    case LineKind::Command:
      script.scenario = headless::ParseScenario(text, file, error);
      if (!script.scenario) return std::nullopt;
      return script;
    case LineKind::Timed:
      if (auto steps = ParseTimedSteps(text, file, error)) {
        script.steps = std::move(*steps);
        return script;
      }
      return std::nullopt;
    case LineKind::Other:
      break;
  }
  return std::nullopt;
}

}  // namespace sdl
