// The game's side of a store that cannot save: the player is told once, in the message pop-up, and a
// pause says whether the save is durable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/game_session.h"
#include "tests/store/store_test_support.h"
#include "ui/navigation.h"

namespace {

namespace fs = std::filesystem;
using store::testing::TempFolder;

constexpr char kNotice[] = "Progress cannot be saved: the save folder is read-only";

// Both sessions get the same folder and the same fixed start time, so the second one finds the
// first one's save and does not depend on the real clock.
scene::SessionDef Def(const fs::path& dataDir) {
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_ASSETS;
  def.dataDir = dataDir;
  def.startUnixSeconds = 1798000000;
  def.utcOffsetSeconds = 0;
  return def;
}

void Play(scene::GameSession& session, double seconds) {
  // Whole frames at 60 a second, with a fraction cut off: 2 seconds are 120 steps.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session.Step(1.0 / 60);
}

// Counts exact matches in the current Navigation's list, so a session has to be running.
long Told(const std::string& notice) {
  const std::vector<std::string>& notices = Navigation::instance->notices();
  return std::count(notices.begin(), notices.end(), notice);
}

TEST(SessionSaveProblem, AReadOnlySaveFolderIsToldOnceAndThePausedGameIsNotDurable) {
  store::testing::LogCapture logs;
  TempFolder folder;
  std::size_t saved = 0;
  {
    scene::GameSession session(Def(folder.path()));
    ASSERT_TRUE(session.ok()) << session.error();
    Play(session, 2);
    const store::FlushResult paused = session.Pause();
    EXPECT_TRUE(paused.durable) << paused.error;
    EXPECT_EQ(paused.error, "");
    EXPECT_EQ(Told(kNotice), 0);
    // Kept outside the block, because the first session ends with it, before the folder becomes
    // read-only.
    saved = session.store().Entries().size();
    session.Quit();
  }
  ASSERT_GT(saved, 0u);

  // Mode 0555 lets the folder be read and entered but not written. Declared after the folder and
  // before the session, it is undone once the session has ended and before the folder is removed.
  store::testing::ScopedMode readOnly(folder.path(), fs::perms(0555));
  store::testing::ObeyFilePermissions obey;
  scene::GameSession session(Def(folder.path()));
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_GE(session.store().Entries().size(), saved) << "the saved game was not read";
  Play(session, 1);
  // The notice appears while playing, before any call to Pause().
  EXPECT_EQ(Told(kNotice), 1);
  Play(session, 5);
  EXPECT_EQ(Told(kNotice), 1) << "told once";
  const store::FlushResult paused = session.Pause();
  EXPECT_FALSE(paused.durable);
  EXPECT_EQ(paused.error, "the save folder is read-only");
  EXPECT_EQ(session.Pause().error, paused.error) << "a second pause answers the first one's result";
}

}  // namespace
