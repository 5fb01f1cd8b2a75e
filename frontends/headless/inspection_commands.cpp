// Commands that read the game without running it: texts, objects, the whole state, pixels.
#include "frontends/headless/driver_commands.h"
#include "frontends/headless/request_fields.h"
#include "frontends/headless/state_report.h"

namespace headless {

using nlohmann::json;

// The handlers capture `session`, `screenshotter` and `labels` by reference, so all three must
// outlive the table. Handlers throw DriverError to refuse a request, and CommandTable::Answer
// makes the error reply from it.
void AddInspectionCommands(CommandTable& table, scene::GameSession& session,
                           const Screenshotter& screenshotter, const LabelReporter& labels) {
  table.Add({"text", R"({"cmd":"text","path":P})", "reads the label or input field at P",
             [&session](const json& request) -> json {
               engine::GameObject& object = ObjectAt(session, request, "path");
               // A Text is looked for before an InputField, so an object that carries both answers
               // with the Text's content.
               if (auto* t = object.GetComponent<engine::Text>()) return {{"ok", true}, {"text", t->text}};
               if (auto* f = object.GetComponent<engine::InputField>())
                 return {{"ok", true}, {"text", f->text()}};
               throw DriverError("\"" + object.Path() + "\" has no text");
             }});
  table.Add({"find", R"({"cmd":"find","path":P})", "describes the object at P",
             [&session](const json& request) -> json {
               // The description itself becomes the reply, with "ok" set beside its fields;
               // "state" instead nests its description under a key of its own.
               json reply = DescribeObject(ObjectAt(session, request, "path"));
               reply["ok"] = true;
               return reply;
             }});
  table.Add({"state", R"({"cmd":"state"})", "reports the whole game state", [&session](const json&) -> json {
               return {{"ok", true}, {"state", DescribeState(session)}};
             }});
  table.Add({"screenshot", R"({"cmd":"screenshot","path":FILE})", "saves the screen as a PNG at FILE",
             [&screenshotter](const json& request) -> json {
               // The path is read before the check for a screenshotter, so a request without a
               // path is told about that first, even where nothing can draw.
               const std::string path = NeedString(request, "path");
               if (!screenshotter)
                 throw DriverError("screenshots need the window front end, which this build lacks");
               int width = 0, height = 0;
               std::string error;
               // The callable fills the size and the error text through references. The size is
               // reported only after it returns true; on false its text becomes the reply's error.
               if (!screenshotter(path, width, height, error)) throw DriverError(error);
               return {{"ok", true}, {"path", path}, {"width", width}, {"height", height}};
             }});
  table.Add({"labels", R"({"cmd":"labels"})",
             "reports every label on the screen: its text, box, the font size drawn and whether it fits",
             [&labels](const json&) -> json {
               if (!labels)
                 throw DriverError("labels are measured by the window front end, which this build lacks");
               json report;
               std::string error;
               // A report left half filled by a failing callable is dropped here, as the throw
               // comes before the reply is built.
               if (!labels(report, error)) throw DriverError(error);
               return {{"ok", true}, {"labels", report}};
             }});
}

}  // namespace headless
