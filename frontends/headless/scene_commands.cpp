// Commands that change the scene itself, at once, without running it.
#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"

namespace headless {

using nlohmann::json;

void AddSceneCommands(CommandTable& table, scene::GameSession& session) {
  // A test or a QA script can leave one behaviour out of play (the gift spawner while it
  // checks the board alone) without a scene of its own.
  table.Add({"enable", R"({"cmd":"enable","path":P,"component":C,"enabled":B})",
             "switches the component C of the object at P on or off",
             [&session](const json& request) -> json {
               engine::GameObject& object = ObjectAt(session, request, "path");
               const std::string type = NeedString(request, "component");
               const json& on = Need(request, "enabled");
               if (!on.is_boolean()) throw DriverError("\"enabled\" must be true or false");
               engine::Component* component = object.GetComponentByType(type);
               if (!component) throw DriverError("\"" + object.Path() + "\" has no component " + type);
               component->enabled = on.get<bool>();
               return {{"ok", true}, {"enabled", component->enabled}};
             }});
}

}  // namespace headless
