#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace headless {

// A request a command cannot carry out; its message becomes the reply's "error".
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One automation command: its name, how a request for it looks, what it does and the code
// that answers it.
struct Command {
  std::string name;
  // The request as the documentation writes it: {"cmd":"advance","seconds":S}.
  std::string usage;
  // What it does, in one line.
  std::string summary;
  // Carries out a request and returns the reply; throws DriverError when it cannot.
  std::function<nlohmann::json(const nlohmann::json& request)> run;
};

// The commands a front end understands, by name. Each front end fills one with the kinds it
// needs (see driver_commands.h) and may put its own way of doing a command in place.
class CommandTable {
 public:
  // Adds a command; a second command of the same name is a programming error (throws).
  void Add(Command command);
  // Puts another way of carrying out an existing command in place of its handler, keeping its
  // usage and summary (throws when there is no such command).
  void Replace(std::string_view name, std::function<nlohmann::json(const nlohmann::json&)> run);

  // The command of that name, or null.
  const Command* Find(std::string_view name) const;
  // Every command, in name order.
  std::vector<const Command*> All() const;

  // Answers one request object: the handler's reply, or {"ok":false,"error":...} when "cmd"
  // is missing or unknown, the handler refuses, or a field has the wrong JSON type.
  nlohmann::json Answer(const nlohmann::json& request) const;
  // The usage of the request's command, for error messages; empty when there is none.
  std::string UsageOf(const nlohmann::json& request) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace headless
