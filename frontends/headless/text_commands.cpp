// Commands that enter text as a player types it.
#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"

namespace headless {

using nlohmann::json;

void AddTextCommands(CommandTable& table, scene::GameSession& session) {
  table.Add({"type", R"({"cmd":"type","path":P,"text":T})",
             "focuses the input field at P and types T, one character at a time",
             [&session](const json& request) -> json {
               engine::InputField& field = TypableField(session, request);
               // Character by character, as text-input events come: the field's limit and its
               // change handlers see each one.
               for (const std::string& c : TypedCharacters(request)) field.Type(c);
               return {{"ok", true}, {"text", field.text()}};
             }});
}

}  // namespace headless
