/*
 * Turns text with one JSON request per line into a list that remembers line numbers. LoadScenario
 * only reads the file and passes its text to ParseScenario, which does the checking. The first bad
 * line ends the parse, so a caller gets the whole scenario or none of it.
 */
#include "frontends/headless/scenario.h"

#include <fstream>
#include <sstream>

namespace headless {

std::string Scenario::Where(const ScenarioLine& line) const {
  return file.string() + ":" + std::to_string(line.number);
}

bool IsScenarioComment(std::string_view line) {
  // The '\r' matters because files are read in binary mode, where a blank line ending in CRLF
  // still holds one.
  const auto first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#';
}

std::optional<Scenario> ParseScenario(std::string_view text, const std::filesystem::path& file,
                                      std::string* error) {
  Scenario scenario;
  scenario.file = file;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (IsScenarioComment(line)) continue;
    const auto request = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    const char* problem = nullptr;
    if (request.is_discarded()) {
      problem = "not valid JSON";
    } else if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string()) {
      problem = "a line must be a JSON object with a \"cmd\" text";
    }
    if (problem) {
      if (error) *error = file.string() + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    scenario.lines.push_back({number, request});
  }
  return scenario;
}

std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScenario(text.str(), file, error);
}

}  // namespace headless
