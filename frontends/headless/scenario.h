#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace headless {

// One request of a scenario and the line of the file it came from (counted from 1).
struct ScenarioLine {
  int number = 0;
  nlohmann::json request;
};

// A scenario: driver requests, one JSON object per line of a file. Empty lines and lines
// starting with '#' are skipped. The same file drives the headless replay, the window and
// benchmarks.
struct Scenario {
  std::filesystem::path file;
  std::vector<ScenarioLine> lines;

  // "file:line", for messages about one of its lines.
  std::string Where(const ScenarioLine& line) const;
};

// Reads a scenario file; nothing with `error` naming the file and line when a line is not a
// JSON object with a "cmd" text (or the file cannot be read).
std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string* error);
// The same from text already read; `file` names it in messages.
std::optional<Scenario> ParseScenario(std::string_view text, const std::filesystem::path& file,
                                      std::string* error);

// Whether a scenario skips this line (empty, blank, or a '#' comment).
bool IsScenarioComment(std::string_view line);

}  // namespace headless
