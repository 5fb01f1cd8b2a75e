// Scripted input: the window knows every driver command, the docs list each, and a script
// file holds one kind of line.
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "frontends/headless/driver.h"
#include "frontends/sdl/input_script.h"
#include "frontends/sdl/scenario_player.h"

namespace {

// Two tests guard the scripting interface. The first gives one session to both the headless driver
// and the window's player, compares their command names as sets, so that table order does not
// matter, and then searches the docs for each usage. The second writes small scripts to a temp
// file and checks what the loader returns or which line its error names.
std::set<std::string> Names(const headless::CommandTable& table) {
  std::set<std::string> names;
  for (const headless::Command* c : table.All()) names.insert(c->name);
  return names;
}

TEST(ScenarioCommands, TheWindowPlaysEveryDriverCommandAndTheDocsListEachUsage) {
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_DIR "/assets";
  def.memoryStore = true;
  def.dataDir = ::testing::TempDir();
  scene::GameSession session(def);
  ASSERT_TRUE(session.ok()) << session.error();
  headless::Driver driver(session, 60);
  sdl::ScenarioPlayer window(session, {}, 60);

  EXPECT_EQ(Names(window.commands()), Names(driver.commands()));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(window.unplayable().empty()) << "no window way yet for: " << window.unplayable().front();

  std::ifstream in(PURRMERGE_SOURCE_DIR "/docs/automation.md");
  std::stringstream docs;
  docs << in.rdbuf();
  for (const headless::Command* c : driver.commands().All()) {
    EXPECT_FALSE(c->summary.empty()) << c->name;
    // The backticks make the whole usage match; a shorter usage inside a longer one does not
    // count.
    EXPECT_NE(docs.str().find("`" + c->usage + "`"), std::string::npos)
        << c->usage << " is not in docs/automation.md";
  }
}

struct ScriptCase {
  const char* name;
  const char* text;
  // Timed steps, scenario lines, or the "file:line" an error names (empty: no error).
  std::size_t steps, commands;
  const char* errorAt;
};

TEST(InputScript, TheFirstLineDecidesTheKindAndAMixedFileNamesTheStrayLine) {
  // Comments and blank lines add no steps or commands but still count as lines: in the fourth case
  // the stray step follows a blank, a command and a "#", hence ":4:".
  const ScriptCase cases[] = {
      {"timed", "# steps\n{\"at\":2,\"do\":\"up\"}\n\n{\"at\":1,\"do\":\"down\",\"x\":3}\n", 2, 0, ""},
      {"scenario", "# commands\n{\"cmd\":\"advance\",\"seconds\":1}\n  # indented\n{\"cmd\":\"state\"}\n", 0,
       2, ""},
      {"commands after steps", "{\"at\":1,\"do\":\"down\"}\n{\"cmd\":\"state\"}\n", 0, 0, ":2:"},
      {"steps after commands", "\n{\"cmd\":\"state\"}\n#\n{\"at\":1,\"do\":\"quit\"}\n", 0, 0, ":4:"},
      {"not JSON in a scenario", "{\"cmd\":\"state\"}\n{\"cmd\":\n", 0, 0, ":2:"},
      {"a command that is not a text", "{\"cmd\":7}\n", 0, 0, ":1:"},
  };
  for (const ScriptCase& c : cases) {
    const std::string file = ::testing::TempDir() + "script.jsonl";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(file, std::ios::trunc) << c.text;
    std::string error;
    const auto script = sdl::LoadInputScript(file, &error);
    if (*c.errorAt) {
      EXPECT_FALSE(script) << c.name;
      EXPECT_NE(error.find(file + c.errorAt), std::string::npos) << c.name << ": " << error;
      continue;
    }
    ASSERT_TRUE(script) << c.name << ": " << error;
    EXPECT_EQ(script->steps.size(), c.steps) << c.name;
    EXPECT_EQ(script->scenario ? script->scenario->lines.size() : 0, c.commands) << c.name;
  }
}

}  // namespace
