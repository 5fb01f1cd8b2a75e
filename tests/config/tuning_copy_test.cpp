// Data folders that cannot keep the local copies of the tuning sheets: the game logs an error
// for each sheet, reads it from its download instead, and starts with the whole tuning. The
// read-only and the full folder are real file systems mounted for this process alone.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/google_sheets_data_load.h"
#include "core/cash_offer_tables.h"
#include "scene/game_session.h"
#include "tests/config/private_mounts.h"
#include "ui/loading_screen.h"

namespace {

namespace fs = std::filesystem;

// Every value the five sheets fill, by name.
using Tuning = std::map<std::string, std::vector<std::string>>;

Tuning Snapshot(const GoogleSheetsDataLoad& t) {
  Tuning out = {
      {"randomPointsRewarded", t.randomPointsRewarded},
      {"buyablePetLeves", t.buyablePetLeves},
      {"unlockablePetLevels", t.unlockablePetLevels},
      {"displayPetLevelRanges", t.displayPetLevelRanges},
      {"adBuyRates", t.adBuyRates},
      {"boostPetLevels", t.boostPetLevels},
      {"displayRefreshRate", {std::to_string(t.displayRefreshRate)}},
      {"dailyRewardsEarned", t.dailyRewardsEarned},
      {"perMerges", t.perMerges},
      {"items", t.items},
      {"iPhone1", t.iPhone1},
      {"points", t.points},
  };
  for (std::int32_t bracket : t.cashRewardAmountRange)
    out["cashRewardAmountRange"].push_back(std::to_string(bracket));
  if (const core::CashOfferTables* cash = core::CashOfferTables::current) {
    for (const engine::Vec2& r : cash->rewardRanges)
      out["rewardRanges"].push_back(std::to_string(r.x) + "," + std::to_string(r.y));
    for (const engine::Vec2& r : cash->levelUpRewardRanges)
      out["levelUpRewardRanges"].push_back(std::to_string(r.x) + "," + std::to_string(r.y));
  }
  return out;
}

// One start of the game on `dataDir`, with the assets' own sheets: the tuning it ends up with
// and the errors it logged.
struct Start {
  Tuning tuning;
  std::vector<std::string> errors;
  bool revealed = false;
};

Start StartOn(const fs::path& dataDir) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
  spdlog::default_logger()->sinks().push_back(sink);
  Start out;
  {
    scene::SessionDef def;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.dataDir = dataDir;
    def.memoryStore = true;
    scene::GameSession session(def);
    EXPECT_TRUE(session.ok()) << session.error();
    if (session.ok()) {
      for (int frame = 0; frame < 120; ++frame) {
        if (GoogleSheetsDataLoad::instance->downloadsDone.size() == GoogleSheetsDataLoad::SheetNames().size())
          break;
        session.Step(1.0 / 60);
      }
      out.tuning = Snapshot(*GoogleSheetsDataLoad::instance);
      out.revealed = !LoadinScreen::instance->gameObject()->activeSelf();
    }
  }
  std::erase(spdlog::default_logger()->sinks(), sink);
  for (const auto& m : sink->last_raw())
    if (m.level >= spdlog::level::err) out.errors.emplace_back(m.payload.begin(), m.payload.end());
  return out;
}

class TuningCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("purrmerge-copies-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    const Start good = StartOn(root_);
    reference_ = good.tuning;
    ASSERT_TRUE(good.errors.empty()) << good.errors.front();
    for (const auto& [name, values] : reference_) ASSERT_FALSE(values.empty()) << name << " is empty";
  }
  void TearDown() override {
    for (const fs::path& m : mounts_) fstest::Unmount(m);
    fs::remove_all(root_);
  }

  struct Case {
    const char* name;
    // Makes the data folder at the path given unable to keep the copies.
    std::function<void(const fs::path&)> spoil;
  };

  // Every sheet is read from its download, with an error naming its copy, and the game starts.
  void ExpectTheDownloadsRead(const Case& c) {
    SCOPED_TRACE(c.name);
    const fs::path data = root_ / c.name;
    fs::create_directories(data);
    c.spoil(data);
    if (HasFailure()) return;
    const Start start = StartOn(data);
    EXPECT_TRUE(start.revealed);
    EXPECT_EQ(start.tuning, reference_);
    for (const std::string& sheet : GoogleSheetsDataLoad::SheetNames()) {
      const std::string copy = (data / (sheet + ".csv")).string();
      const bool logged = std::any_of(start.errors.begin(), start.errors.end(), [&](const std::string& e) {
        return e.find(copy) != std::string::npos &&
               e.find("reading the download itself") != std::string::npos;
      });
      EXPECT_TRUE(logged) << sheet;
    }
  }

  void Mount(const fs::path& dir, std::size_t bytes, bool readOnly) {
    std::string why;
    ASSERT_TRUE(fstest::MountTmpfs(dir, bytes, readOnly, why)) << why;
    mounts_.push_back(dir);
  }

  fs::path root_;
  Tuning reference_;
  std::vector<fs::path> mounts_;
};

TEST_F(TuningCopies, AReadOnlyOrFullDataFolder) {
  if (!fstest::PrivateMountsAvailable()) GTEST_SKIP() << fstest::PrivateMountsProblem();
  const Case cases[] = {
      {"read-only", [this](const fs::path& dir) { Mount(dir, 64 << 10, /*readOnly=*/true); }},
      {"full",
       [this](const fs::path& dir) {
         Mount(dir, 16 << 10, /*readOnly=*/false);
         // Filled to the last byte by something else.
         std::ofstream filler(dir / "filler", std::ios::binary);
         const std::string block(512, 'x');
         while (filler.write(block.data(), block.size()) && filler.flush()) {
         }
       }},
  };
  for (const Case& c : cases) ExpectTheDownloadsRead(c);
}

TEST_F(TuningCopies, CopiesThatCannotBeWrittenOrDoNotReadBack) {
  auto eachCopy = [](const std::function<void(const fs::path&)>& make) {
    return [make](const fs::path& dir) {
      for (const std::string& sheet : GoogleSheetsDataLoad::SheetNames()) make(dir / (sheet + ".csv"));
    };
  };
  const Case cases[] = {
      {"a folder in place of each copy",
       eachCopy([](const fs::path& p) { fs::create_directories(p / "x"); })},
      // A device that refuses every write as a full disk does.
      {"copies on a full device", eachCopy([](const fs::path& p) { fs::create_symlink("/dev/full", p); })},
      // Written without complaint, read back empty.
      {"copies that keep nothing", eachCopy([](const fs::path& p) { fs::create_symlink("/dev/null", p); })},
  };
  for (const Case& c : cases) ExpectTheDownloadsRead(c);
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts (namespaces are per process, and only a single thread may enter).
  std::string why;
  fstest::EnterPrivateMounts(why);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
