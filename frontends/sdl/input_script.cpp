#include "frontends/sdl/input_script.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace sdl {

std::vector<ScriptStep> LoadInputScript(const std::filesystem::path& file, std::string* error) {
  std::vector<ScriptStep> steps;
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return steps;
  }
  std::string line;
  int number = 0;
  static const std::vector<std::string> kActions{"down", "move", "up", "key", "screenshot", "state", "quit"};
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ScriptStep step;
    const bool ok = j.is_object() && j.contains("at") && j["at"].is_number() && j.contains("do") &&
                    j["do"].is_string() &&
                    std::find(kActions.begin(), kActions.end(), j["do"].get<std::string>()) != kActions.end();
    if (!ok) {
      if (error) *error = file.string() + ":" + std::to_string(number) + ": needs \"at\" and a known \"do\"";
      return {};
    }
    step.at = j["at"].get<double>();
    step.action = j["do"].get<std::string>();
    step.point = {j.value("x", 0.f), j.value("y", 0.f)};
    step.key = j.value("key", std::string());
    step.path = j.value("path", std::string());
    steps.push_back(std::move(step));
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return steps;
}

}  // namespace sdl
