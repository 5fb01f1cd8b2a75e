// Commands that read and write the stored entries directly.
#include <cmath>
#include <cstdint>
#include <limits>

#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"
#include "persistence/save_file.h"
#include "platform/app/save_file_port.h"

namespace headless {

using nlohmann::json;

namespace {

// The visit keeps the stored type, so a number comes out as a JSON number and a string as a JSON
// text.
json ValueOf(const store::Value& value) {
  return std::visit([](auto& v) { return json(v); }, value);
}

// A missing entry is no error: the reply is ok with a null type, which tells it apart from an
// entry holding an empty string.
json ValueReply(const store::KeyValueStore& s, const std::string& key) {
  auto it = s.Entries().find(key);
  if (it == s.Entries().end()) return {{"ok", true}, {"type", nullptr}, {"value", nullptr}};
  return {{"ok", true}, {"type", store::TypeName(it->second)}, {"value", ValueOf(it->second)}};
}

// The value of an "int" entry: a whole number that fits in 32 bits (a JSON number too large
// for 64 bits must not wrap round into range).
std::int32_t IntValue(const json& value) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min(),
                 kMax = std::numeric_limits<std::int32_t>::max();
  // The unsigned test must come first, because the JSON library counts unsigned numbers as
  // integers too. Read as signed, 18446744073709551615 would become -1 and pass; compared as
  // unsigned it is refused. A value such as 3.0 is floating-point and is refused as well.
  const bool fits =
      value.is_number_unsigned()  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
      : value.is_number_integer() ? value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax
                                  : false;
  if (!fits) throw DriverError("an int value must be a whole number from -2147483648 to 2147483647");
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// The value of a "float" entry: a number a single-precision float holds without becoming
// infinite.
float FloatValue(const json& value) {
  // Anything that is no number becomes NaN, so the one finiteness test below refuses it too. 1e39
  // is finite as a double and is caught by the range test.
  const double d = value.is_number() ? value.get<double>() : std::nan("");
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    throw DriverError("a float value must be a finite number within single precision (at most 3.4028235e38)");
  return static_cast<float>(d);
}

// Makes the write durable before the reply, so a kill right after it keeps the entry.
json Saved(scene::GameSession& session, const std::string& key) {
  // Callers change the store first and then come here. A failed save does not undo that change, so
  // an error from here does not mean that the entry is as it was.
  if (!session.SaveStoreNow())
    throw DriverError("\"" + key +
                      "\" is changed in the running game but could not be saved to the disk (see the log)");
  return {{"ok", true}};
}

// The requester names the type because JSON cannot tell it: 1 may be meant as an int or a float.
// Values are checked before the store is touched, so a refused request leaves the entry as it was
// and saves nothing.
json Set(scene::GameSession& session, const json& request) {
  const std::string key = NeedString(request, "key");
  const std::string type = NeedString(request, "type");
  const json& value = Need(request, "value");
  store::KeyValueStore& kv = session.store();
  if (type == "int") {
    kv.SetInt(key, IntValue(value));
  } else if (type == "float") {
    kv.SetFloat(key, FloatValue(value));
  } else if (type == "string") {
    if (!value.is_string()) throw DriverError("a string value must be a text");
    kv.SetString(key, value.get<std::string>());
  } else {
    throw DriverError("\"type\" must be \"int\", \"float\" or \"string\"");
  }
  return Saved(session, key);
}

}  // namespace

// The commands hold `session` by reference, so it must outlive their use, and the table has to be
// built anew when another session takes its place.
void AddStoreCommands(CommandTable& table, scene::GameSession& session) {
  table.Add({"get", R"({"cmd":"get","key":K})", "reads the stored entry K",
             [&session](const json& request) -> json {
               return ValueReply(session.store(), NeedString(request, "key"));
             }});
  table.Add({"set", R"({"cmd":"set","key":K,"type":T,"value":V})", "writes the stored entry K",
             [&session](const json& request) -> json { return Set(session, request); }});
  // The reply does not tell whether there was an entry to remove; a requester who needs to know
  // sends "get" first.
  table.Add({"delete", R"({"cmd":"delete","key":K})", "removes the stored entry K",
             [&session](const json& request) -> json {
               const std::string key = NeedString(request, "key");
               session.store().DeleteKey(key);
               return Saved(session, key);
             }});
  table.Add({"keys", R"({"cmd":"keys"})", "lists every stored entry", [&session](const json&) -> json {
               // Starts as an object so that an empty store is reported as {} and not as null.
               json entries = json::object();
               for (auto& [key, value] : session.store().Entries())
                 entries[key] = {{"type", store::TypeName(value)}, {"value", ValueOf(value)}};
               return {{"ok", true}, {"entries", entries}};
             }});
  table.Add({"export-save", R"({"cmd":"export-save","path":FILE})",
             "writes every stored entry to FILE as an exported save",
             [&session](const json& request) -> json {
               const std::string path = NeedString(request, "path");
               std::string error;
               // A failed write becomes the command's error; the reply with the entry count is
               // reached only once the file is written.
               if (!app::WriteFileWhole(path, session.ExportSave(), error)) throw DriverError(error);
               return {{"ok", true}, {"path", path}, {"entries", session.store().Entries().size()}};
             }});
  table.Add(
      {"import-save", R"({"cmd":"import-save","path":FILE,"ask":B})",
       "replaces the game with the save FILE (checked whole first); with ask, asks as a dropped file does",
       [&session](const json& request) -> json {
         const std::string path = NeedString(request, "path");
         std::string text, error;
         // The file is read, with kMaxSaveFileBytes as its limit, before the session is involved,
         // so an unreadable file leaves the running game alone.
         if (!app::ReadFileForImport(path, persistence::kMaxSaveFileBytes, text, error))
           throw DriverError("This save cannot be imported: " + error);
         // With "ask" the text is handed to the session and the reply goes out at once: "asked":
         // true says that the save was offered, not that it was imported.
         if (request.value("ask", false) == true) {
           session.OfferSaveFile(std::move(text));
           return {{"ok", true}, {"asked", true}};
         }
         // Without "ask" the import is done before the reply, which then gives the backup's path;
         // a refused save ends in the error that ImportSave set.
         const scene::GameSession::ImportResult imported = session.ImportSave(text);
         if (!imported.ok) throw DriverError(imported.error);
         return {{"ok", true}, {"asked", false}, {"backup", imported.backup.string()}};
       }});
}

}  // namespace headless
