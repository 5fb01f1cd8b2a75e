// Commands that read and write the stored entries directly.
#include <cstdint>
#include <limits>

#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"

namespace headless {

using nlohmann::json;

namespace {

json ValueOf(const store::Value& value) {
  return std::visit([](auto& v) { return json(v); }, value);
}

json ValueReply(const store::KeyValueStore& s, const std::string& key) {
  auto it = s.Entries().find(key);
  if (it == s.Entries().end()) return {{"ok", true}, {"type", nullptr}, {"value", nullptr}};
  return {{"ok", true}, {"type", store::TypeName(it->second)}, {"value", ValueOf(it->second)}};
}

json Set(store::KeyValueStore& kv, const json& request) {
  const std::string key = NeedString(request, "key");
  const std::string type = NeedString(request, "type");
  const json& value = Need(request, "value");
  if (type == "int") {
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
        value.get<long long>() > std::numeric_limits<std::int32_t>::max())
      throw DriverError("an int value must be a 32-bit whole number");
    kv.SetInt(key, static_cast<std::int32_t>(value.get<long long>()));
  } else if (type == "float") {
    if (!value.is_number()) throw DriverError("a float value must be a number");
    kv.SetFloat(key, value.get<float>());
  } else if (type == "string") {
    if (!value.is_string()) throw DriverError("a string value must be a text");
    kv.SetString(key, value.get<std::string>());
  } else {
    throw DriverError("\"type\" must be \"int\", \"float\" or \"string\"");
  }
  kv.EndFrame();
  return {{"ok", true}};
}

}  // namespace

void AddStoreCommands(CommandTable& table, scene::GameSession& session) {
  table.Add({"get", R"({"cmd":"get","key":K})", "reads the stored entry K",
             [&session](const json& request) -> json {
               return ValueReply(session.store(), NeedString(request, "key"));
             }});
  table.Add({"set", R"({"cmd":"set","key":K,"type":T,"value":V})", "writes the stored entry K",
             [&session](const json& request) -> json { return Set(session.store(), request); }});
  table.Add({"delete", R"({"cmd":"delete","key":K})", "removes the stored entry K",
             [&session](const json& request) -> json {
               session.store().DeleteKey(NeedString(request, "key"));
               session.store().EndFrame();
               return {{"ok", true}};
             }});
  table.Add({"keys", R"({"cmd":"keys"})", "lists every stored entry", [&session](const json&) -> json {
               json entries = json::object();
               for (auto& [key, value] : session.store().Entries())
                 entries[key] = {{"type", store::TypeName(value)}, {"value", ValueOf(value)}};
               return {{"ok", true}, {"entries", entries}};
             }});
}

}  // namespace headless
