// What a start meets on the disk before the game begins: settings files of every shape and kind,
// the data folder's lock and the log files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "app/logging.h"
#include "app/settings_file.h"
#include "app/settings_text.h"
#include "platform/app/data_folder_lock.h"

namespace {

namespace fs = std::filesystem;

class StartInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("purrmerge-start-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    previous_ = spdlog::default_logger();
    auto logger =
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log_));
    spdlog::set_default_logger(logger);
  }
  void TearDown() override {
    spdlog::set_default_logger(previous_);
    std::error_code ec;
    fs::permissions(root_ / "data", fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  app::Settings Load(const std::optional<fs::path>& file) {
    problems_.clear();
    return app::LoadSettings(file, root_ / "data", root_ / "assets", &problems_,
                             [](const char*) -> const char* { return nullptr; });
  }

  std::string Problems() const {
    std::string all;
    for (const std::string& p : problems_) all += p + "\n";
    return all;
  }

  fs::path root_;
  std::vector<std::string> problems_;
  std::ostringstream log_;
  std::shared_ptr<spdlog::logger> previous_;
};

std::string DottedKey(int parts) {
  std::string key = "a";
  for (int i = 1; i < parts; ++i) key += ".a";
  return key;
}

// Files no real settings file looks like never reach the parser (some of them would crash it);
// each is told as a bad settings file and the game starts with the defaults.
TEST_F(StartInputsTest, ASettingsFileBeyondAnyRealOneIsRefusedBeforeParsing) {
  struct Case {
    std::string name, text, says;
  };
  const std::string link = "[store]\nlink = \"kept\"\n";
  const std::vector<Case> cases = {
      {"a key of 40,000 dotted parts", link + DottedKey(40000) + " = 1\n", "larger than 65536 bytes"},
      {"a key of 2,000 dotted parts", link + DottedKey(2000) + " = 1\n", "dotted parts"},
      {"a key of 65 dotted parts on a short line", link + DottedKey(66) + " = 1\n", "dotted parts"},
      {"a line of 80 KB", link + "# " + std::string(80000, 'x') + "\n", "larger than"},
      {"a line of 5,000 bytes", link + "x = \"" + std::string(5000, 'y') + "\"\n", "line 3 is"},
      {"an unending last line", link + std::string(5000, 'z'), "line 3 is"},
      {"arrays 17 deep", link + "x = " + std::string(17, '[') + std::string(17, ']') + "\n", "nests"},
      {"a long line inside a multi-line string", link + "x = '''\n" + std::string(5000, 'q') + "\n'''\n",
       "line 4 is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const app::Settings s = Load(Write("bad.toml", c.text));
    EXPECT_EQ(s.storeLink, "") << "nothing of the file is used";
    EXPECT_NE(Problems().find("a bad settings file"), std::string::npos) << Problems();
    EXPECT_NE(Problems().find(c.says), std::string::npos) << Problems();
    EXPECT_NE(Problems().find("bad.toml"), std::string::npos) << Problems();
  }
}

// Dots and brackets inside strings and comments are not the file's shape: a settings file with
// long addresses and commented-out lines is read.
TEST_F(StartInputsTest, StringsAndCommentsDoNotCountTowardTheShape) {
  const std::string dots(200, '.');
  const std::string text = "# " + dots + std::string(40, '[') + "\n[store]\nlink = \"http://x/" + dots +
                           std::string(40, '[') + "\"\n[ads]\nfill_rate = 0.5 # " + dots +
                           "\n[developer]\nkeys = true\n[smtp]\nhost = '''\n" + dots + "\n'''\n";
  EXPECT_EQ(app::SettingsShapeProblem(text), "");
  const app::Settings s = Load(Write("good.toml", text));
  EXPECT_EQ(s.storeLink, "http://x/" + dots + std::string(40, '['));
  EXPECT_DOUBLE_EQ(s.ads.fillRate, 0.5);
  EXPECT_TRUE(s.developerKeys);
  EXPECT_EQ(Problems(), "");
}

// A settings path that names something other than a file says what it names.
TEST_F(StartInputsTest, ASettingsPathThatIsNotAFileIsToldAsWhatItIs) {
  const fs::path fifo = root_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name;
    fs::path path;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"missing", root_ / "nope.toml", "does not exist"},
      {"a folder", root_ / "data", "is a folder"},
      {"a FIFO (never opened: that would wait for a writer)", fifo, "is a named pipe (FIFO)"},
      {"a device", "/dev/null", "is a device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.path);
    ASSERT_EQ(problems_.size(), 1u) << Problems();
    EXPECT_NE(problems_[0].find(c.says), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find("using defaults"), std::string::npos) << problems_[0];
  }
  // In the data folder, an absent file is no problem, but a folder in its place is told.
  Load(std::nullopt);
  EXPECT_EQ(Problems(), "");
  fs::create_directories(root_ / "data" / "settings.toml");
  Load(std::nullopt);
  EXPECT_NE(Problems().find("settings.toml: the settings file is a folder"), std::string::npos) << Problems();
}

// One game per data folder: a second hold is refused and names the holder; letting go frees it.
TEST_F(StartInputsTest, TheDataFolderLockIsExclusiveUntilLetGo) {
  app::DataFolderLockResult first = app::LockDataFolder(root_ / "data");
  ASSERT_TRUE(first.lock) << first.detail;
  EXPECT_FALSE(first.heldElsewhere);
  // A second open file of the lock is refused as another process's would be.
  const app::DataFolderLockResult second = app::LockDataFolder(root_ / "data");
  EXPECT_FALSE(second.lock);
  EXPECT_TRUE(second.heldElsewhere);
  EXPECT_EQ(second.detail, "process " + std::to_string(::getpid()));
  first.lock.reset();
  const app::DataFolderLockResult third = app::LockDataFolder(root_ / "data");
  EXPECT_TRUE(third.lock) << third.detail;
}

// A folder that cannot take a lock file is still played (as a save it cannot write is), with
// the reason, and is not taken for one held elsewhere.
TEST_F(StartInputsTest, AFolderWithoutRoomForALockFileIsPlayedUnlocked) {
  const app::DataFolderLockResult none = app::LockDataFolder(root_ / "missing");
  EXPECT_FALSE(none.lock);
  EXPECT_FALSE(none.heldElsewhere);
  EXPECT_NE(none.detail.find("purrmerge.lock"), std::string::npos) << none.detail;
}

// The log rotates: however much an idle game writes, a few files of bounded size stay.
TEST_F(StartInputsTest, TheLogFileRotatesWithinItsBounds) {
  const app::LogFileLimits limits{64 * 1024, 2};
  app::SetUpLogging(root_ / "data", false, limits);
  const std::string line(200, 'l');
  for (int i = 0; i < 5000; ++i) spdlog::info("{} {}", i, line);
  spdlog::default_logger()->flush();
  spdlog::set_default_logger(previous_);
  std::vector<std::string> names;
  for (const fs::path& file : fs::directory_iterator(root_ / "data" / "logs")) {
    names.push_back(file.filename().string());
    EXPECT_LE(fs::file_size(file), limits.fileBytes) << file;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"purrmerge.1.log", "purrmerge.2.log", "purrmerge.log"}));
}

}  // namespace
