/*
 * Keeps commands by name and turns a JSON request into a JSON reply. Answer takes "cmd" from the
 * request, looks it up with Find and runs its handler. A DriverError or a JSON exception on the
 * way becomes a reply with "ok" false; other exceptions reach the caller.
 */
#include "frontends/headless/command_table.h"

#include "frontends/headless/request_fields.h"

namespace headless {

using nlohmann::json;

void CommandTable::Add(Command command) {
  // Copied out first, because the command is moved from in the next statement and the error text
  // still needs the name.
  const std::string name = command.name;
  if (!commands_.emplace(name, std::move(command)).second)
    throw std::logic_error("the command \"" + name + "\" is added twice");
}

void CommandTable::Replace(std::string_view name, std::function<json(const json&)> run) {
  auto it = commands_.find(name);
  if (it == commands_.end()) throw std::logic_error("no command \"" + std::string(name) + "\" to replace");
  it->second.run = std::move(run);
}

const Command* CommandTable::Find(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

// The pointers lead into the map: adding commands leaves them valid, but assigning or destroying
// the table does not.
std::vector<const Command*> CommandTable::All() const {
  std::vector<const Command*> all;
  for (auto& [name, command] : commands_) all.push_back(&command);
  return all;
}

json CommandTable::Answer(const json& request) const {
  try {
    const std::string cmd = NeedString(request, "cmd");
    const Command* command = Find(cmd);
    if (!command) throw DriverError("unknown command \"" + cmd + "\"");
    return command->run(request);
  } catch (const DriverError& e) {
    return {{"ok", false}, {"error", e.what()}};
  } catch (const json::exception& e) {
    return {{"ok", false}, {"error", std::string("bad request: ") + e.what()}};
  }
}

std::string CommandTable::UsageOf(const json& request) const {
  auto it = request.find("cmd");
  // The type is tested before the value is taken, so a request with a missing or non-string "cmd"
  // gives an empty usage instead of an exception.
  if (it == request.end() || !it->is_string()) return {};
  const Command* command = Find(it->get<std::string>());
  return command ? command->usage : std::string();
}

}  // namespace headless
