// The five sheets fetched from a real local HTTP server by the whole game: the loading screen,
// retries, and sheets that are broken in the ways downloads break.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "../net/fifo_rescue.h"
#include "../net/test_server.h"
#include "config/google_sheets_data_load.h"
#include "platform/net/http_client.h"
#include "scene/game_session.h"
#include "services/adjust.h"
#include "ui/loading_screen.h"
#include "ui/navigation.h"

namespace {

const std::map<std::string, std::string> kSheets = {
    {"General_Values", "h,b,c,d,e,f,g,h\n1,10,1,1,\"1,1\",25,1,12\n2,20,1,1,\"1,2\",30,1,12\n"},
    {"Regional_Features", "Country,On\nVN,1\n"},
    {"Reward_on_Merges", "a,b\n\"0,5\",\"3,6\"\n\"10,15\",\"6,10\"\n"},
    {"Level_And_Reward", "h,b,c\n100,\"5,10\",\"8,15\"\n300,4,6\n"},
    {"Spin_Page", "a,b,c,d,e,f,g,h,i,j\npieces~50~,1,2,3,4,5,6,7,8,9\n"},
};

// Serves the sheets under /sheets/; each sheet can be made to fail its next requests.
class SheetServer {
 public:
  SheetServer() {
    server_.server().Get(R"(/sheets/(\w+)\.csv)",
                         [this](const httplib::Request& req, httplib::Response& res) {
                           const std::string name = req.matches[1];
                           std::unique_lock lock(mutex_);
                           ++requests_[name];
                           if (failures_[name] > 0) {
                             --failures_[name];
                             // A failure held back until the test lets it through (so it can come after the
                             // others).
                             if (holdFailures_) {
                               lock.unlock();
                               failureGate_.Wait();
                             }
                             res.status = 503;
                             return;
                           }
                           if (stalled_) {
                             lock.unlock();
                             stallGate_.Wait();
                             lock.lock();
                           }
                           if (portal_) {
                             res.set_content("<html><body>Sign in to the Wi-Fi</body></html>", "text/html");
                             return;
                           }
                           auto it = sheets_.find(name);
                           if (it == sheets_.end()) {
                             res.status = 404;
                             return;
                           }
                           res.set_content(it->second, "text/csv");
                         });
    server_.Start();
  }
  ~SheetServer() {
    failureGate_.Open();
    stallGate_.Open();
  }
  std::string BaseUrl() const { return server_.Url("/sheets/"); }
  void Fail(const std::string& sheet, int times, bool holdUntilReleased = false) {
    std::lock_guard lock(mutex_);
    failures_[sheet] = times;
    holdFailures_ = holdUntilReleased;
  }
  // Every sheet is answered with 200 and a captive portal's page, or normally again.
  void Portal(bool on) {
    std::lock_guard lock(mutex_);
    portal_ = on;
  }
  // Holds every answer until ReleaseStall().
  void Stall() {
    std::lock_guard lock(mutex_);
    stalled_ = true;
  }
  void ReleaseStall() { stallGate_.Open(); }
  // Lets held failures answer.
  void ReleaseFailures() { failureGate_.Open(); }
  void Set(const std::string& sheet, std::string text) {
    std::lock_guard lock(mutex_);
    sheets_[sheet] = std::move(text);
  }
  int Requests(const std::string& sheet) {
    std::lock_guard lock(mutex_);
    return requests_[sheet];
  }

 private:
  nettest::Gate failureGate_, stallGate_;
  std::mutex mutex_;
  std::map<std::string, std::string> sheets_ = kSheets;
  std::map<std::string, int> failures_, requests_;
  bool holdFailures_ = false, portal_ = false, stalled_ = false;
  nettest::TestServer server_;  // last: it stops (and joins its handlers) before the rest goes
};

class TuningDownload : public ::testing::Test {
 protected:
  std::unique_ptr<scene::GameSession> Start(const std::string& baseUrl, double waitSeconds = 3) {
    scene::SessionDef def;
    def.tuningWaitSeconds = waitSeconds;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.dataDir = dataDir;
    def.memoryStore = true;
    def.tuningBaseUrl = baseUrl;
    auto session = std::make_unique<scene::GameSession>(def);
    EXPECT_TRUE(session->ok()) << session->error();
    return session;
  }
  // Runs frames (with a little wall time for the network) until `done`, or a frame budget.
  static bool RunUntil(scene::GameSession& s, const std::function<bool()>& done, int frames = 1200) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      s.Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool Revealed() {
    return LoadinScreen::instance && !LoadinScreen::instance->gameObject()->activeSelf();
  }
  static std::string Message() { return LoadinScreen::instance->loadingTxt->text; }

  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("purrmerge-tuning-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  std::filesystem::path dataDir;
};

TEST_F(TuningDownload, AllFiveSheetsRevealTheGameAndFillTheLists) {
  SheetServer server;
  auto session = Start(server.BaseUrl());
  ASSERT_TRUE(RunUntil(*session, [] {
    return GoogleSheetsDataLoad::instance->downloadsDone.size() == GoogleSheetsDataLoad::SheetNames().size();
  }));
  EXPECT_TRUE(Revealed());
  EXPECT_TRUE(session->scene().Find("Canvas")->activeSelf());
  EXPECT_EQ(Message(), "Connecting...");
  GoogleSheetsDataLoad& t = *GoogleSheetsDataLoad::instance;
  EXPECT_EQ(t.displayRefreshRate, 12);
  EXPECT_EQ(t.buyablePetLeves.size(), 2u);
  EXPECT_EQ(t.perMerges, (std::vector<std::string>{"3,6", "6,10"}));
  EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100, 300}));
  EXPECT_EQ(t.items, (std::vector<std::string>{"50"}));
  // Each sheet has its local copy in the data folder.
  for (const auto& [name, text] : kSheets)
    EXPECT_TRUE(std::filesystem::exists(dataDir / (name + ".csv"))) << name;
}

TEST_F(TuningDownload, ASheetThatFailsCountsWithTheShippedSheetAndItsRetryBringsTheServersSheet) {
  SheetServer server;
  server.Set("Spin_Page", "a,b,c,d,e,f,g,h,i,j\nfrom the server,1,2,3,4,5,6,7,8,9\n");
  server.Fail("Spin_Page", 1, /*holdUntilReleased=*/true);
  auto session = Start(server.BaseUrl());
  GoogleSheetsDataLoad& t = *GoogleSheetsDataLoad::instance;
  // The failure answers after the four other sheets have arrived: it is the fifth step.
  ASSERT_TRUE(RunUntil(*session, [&] {
    if (t.downloadsDone.size() == 4) server.ReleaseFailures();
    return t.downloadsFailed.count("Spin_Page") > 0;
  }));
  EXPECT_TRUE(Revealed());
  EXPECT_EQ(Message(), "Connecting...");
  EXPECT_FALSE(session->scene().Find("Loading/RetryButton")->activeSelf());
  EXPECT_EQ(t.sheetSources["Spin_Page"], "shipped");
  EXPECT_EQ(t.items.front(), "50");  // the shipped sheet's first row
  // Its retry 2 s (real time) later brings the server's sheet in place of the shipped one.
  ASSERT_TRUE(RunUntil(*session, [&] { return t.downloadsDone.count("Spin_Page") > 0; }));
  EXPECT_EQ(server.Requests("Spin_Page"), 2);
  EXPECT_EQ(t.items, (std::vector<std::string>{"from the server"}));
  EXPECT_EQ(t.sheetSources["Spin_Page"], "server");
}

TEST_F(TuningDownload, WithTheServerDownTheGameOpensOnTheShippedSheetsAndKeepsRetryingEveryTwoSeconds) {
  int port;
  {
    SheetServer gone;  // a port that refuses once its server is gone
    port = std::stoi(gone.BaseUrl().substr(gone.BaseUrl().rfind(':') + 1));
  }
  auto session = Start("http://127.0.0.1:" + std::to_string(port) + "/sheets/");
  GoogleSheetsDataLoad& t = *GoogleSheetsDataLoad::instance;
  const double start = session->scene().clock().realTime();
  // The first refusals arrive within frames: the game opens at once, not after the wait.
  ASSERT_TRUE(RunUntil(*session, Revealed));
  EXPECT_LT(session->scene().clock().realTime() - start, 1.0);
  EXPECT_EQ(Message(), "Connecting...");
  EXPECT_FALSE(session->scene().Find("Loading/RetryButton")->activeSelf());
  RunUntil(*session, [&] { return session->scene().clock().realTime() - start > 5.0; });
  for (const auto& name : GoogleSheetsDataLoad::SheetNames()) {
    // At 0, 2 and 4 seconds (the first refusal may take a few frames to arrive, never a second).
    EXPECT_GE(t.downloadsFailed[name], 2) << name;
    EXPECT_LE(t.downloadsFailed[name], 3) << name;
    EXPECT_EQ(t.sheetSources[name], "shipped") << name;
  }
  EXPECT_EQ(t.perMerges.front(), "3,6");  // the shipped sheet's first row
  EXPECT_EQ(Navigation::instance->notices(), (std::vector<std::string>{"Playing with the last settings"}));
}

TEST_F(TuningDownload, BrokenSheetsStopAtTheBrokenRowAndNeverStopTheGame) {
  SheetServer server;
  // A word where a number goes, rows longer and shorter than their rules.
  server.Set("Reward_on_Merges", "a,b\n\"0,5\",\"3,6\",extra,cells\n\"10,15\"\n\"20,30\",\"9,12\"\n");
  server.Set("Level_And_Reward", "h,b,c\n100,\"5,10\",\"8,15\"\nplenty,1,2\n300,4,6\n");
  server.Set("General_Values", "h,b,c,d,e,f,g,h\n1,10,1,1,\"1,1\",25,1,soon\n");
  auto session = Start(server.BaseUrl());
  ASSERT_TRUE(RunUntil(*session, [] { return GoogleSheetsDataLoad::instance->downloadsDone.size() == 5; }));
  EXPECT_TRUE(Revealed());  // a broken sheet still counts its step
  GoogleSheetsDataLoad& t = *GoogleSheetsDataLoad::instance;
  EXPECT_EQ(t.dailyRewardsEarned, (std::vector<std::string>{"0,5", "10,15"}));
  EXPECT_EQ(t.perMerges, (std::vector<std::string>{"3,6"}));
  EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100}));
  EXPECT_EQ(t.displayRefreshRate, 15);
  EXPECT_EQ(t.boostPetLevels, (std::vector<std::string>{"1"}));
  // The game plays on: a minute of frames later the cats have earned.
  for (int i = 0; i < 60 * 60; ++i) session->Step(1.0 / 60);
  EXPECT_NE(session->store().GetString("TotalCurrency", "0"), "");
}

// Sheets read from a folder (as the default address does) where one is a FIFO nobody writes
// to and one the endless /dev/zero: the frames go on, the others arrive, the two are retried.
TEST_F(TuningDownload, ASheetThatIsAFifoOrAnEndlessDeviceNeitherFreezesNorStallsTheFrames) {
  const std::filesystem::path folder = dataDir / "sheets";
  std::filesystem::create_directories(folder);
  for (const auto& [name, text] : kSheets) std::ofstream(folder / (name + ".csv"), std::ios::binary) << text;
  std::filesystem::remove(folder / "Spin_Page.csv");
  ASSERT_EQ(::mkfifo((folder / "Spin_Page.csv").c_str(), 0600), 0);
  std::filesystem::remove(folder / "General_Values.csv");
  std::filesystem::create_symlink("/dev/zero", folder / "General_Values.csv");
  nettest::FifoRescue rescue(folder / "Spin_Page.csv");

  auto session = Start(net::FileUrl(folder / ""));
  GoogleSheetsDataLoad& t = *GoogleSheetsDataLoad::instance;
  const double start = session->scene().clock().realTime();
  RunUntil(*session, [&] { return session->scene().clock().realTime() - start > 5.0; });
  EXPECT_FALSE(rescue.rescued()) << "a frame waited on the FIFO";
  EXPECT_EQ(t.downloadsDone.size(), 3u);
  for (const char* name : {"Spin_Page", "General_Values"}) {
    EXPECT_EQ(t.downloadsDone.count(name), 0u) << name;
    EXPECT_GE(t.downloadsFailed[name], 2) << name;
    EXPECT_EQ(t.sheetSources[name], "shipped") << name;
  }
  EXPECT_EQ(t.perMerges, (std::vector<std::string>{"3,6", "6,10"}));
  EXPECT_TRUE(Revealed());
}

// After good sessions the server hands over a captive portal's page: the game opens on the
// copies the good sessions left (a damaged copy on the shipped sheet), keeps them, and takes
// the server's sheets once it answers again.
TEST_F(TuningDownload, APortalPageOpensTheGameOnTheLastGoodCopiesUntilTheServerAnswers) {
  SheetServer server;
  {
    auto first = Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil(*first, [] { return GoogleSheetsDataLoad::instance->downloadsDone.size() == 5; }));
  }
  std::ofstream(dataDir / "Spin_Page.csv", std::ios::binary) << "\x89PNG\r\n\x1a\n\x01\x02";
  server.Portal(true);
  auto session = Start(server.BaseUrl());
  GoogleSheetsDataLoad& t = *GoogleSheetsDataLoad::instance;
  ASSERT_TRUE(RunUntil(*session, Revealed));
  ASSERT_TRUE(RunUntil(*session, [&] { return t.downloadsFailed.size() == 5; }));
  EXPECT_TRUE(t.downloadsDone.empty());
  EXPECT_EQ(t.sheetSources["Reward_on_Merges"], "local copy");
  EXPECT_EQ(t.sheetSources["Spin_Page"], "shipped");
  EXPECT_EQ(t.perMerges, (std::vector<std::string>{"3,6", "6,10"}));
  EXPECT_EQ(t.displayRefreshRate, 12);
  // The page replaced no copy.
  std::ifstream copy(dataDir / "Reward_on_Merges.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), kSheets.at("Reward_on_Merges"));

  server.Set("Reward_on_Merges", "a,b\n\"0,5\",\"4,8\"\n");
  server.Portal(false);
  ASSERT_TRUE(RunUntil(*session, [&] { return t.downloadsDone.size() == 5; }));
  EXPECT_EQ(t.perMerges, (std::vector<std::string>{"4,8"}));
  EXPECT_EQ(t.sheetSources["Spin_Page"], "server");
  EXPECT_EQ(Navigation::instance->notices(), (std::vector<std::string>{"Playing with the last settings"}));
}

// A server that accepts and never answers: the game opens when the wait is over, by the real
// clock, and the answers replace the lists when they come.
TEST_F(TuningDownload, AStalledServerOpensTheGameWhenTheWaitIsOver) {
  SheetServer server;
  server.Stall();
  auto session = Start(server.BaseUrl(), /*waitSeconds=*/0.5);
  const double start = session->scene().clock().realTime();
  // A pop-up's pause stops game time, not the wait.
  session->scene().clock().SetTimeScale(0);
  ASSERT_TRUE(RunUntil(*session, Revealed));
  EXPECT_NEAR(session->scene().clock().realTime() - start, 0.5, 0.05);
  GoogleSheetsDataLoad& t = *GoogleSheetsDataLoad::instance;
  EXPECT_TRUE(t.downloadsFailed.empty());
  EXPECT_EQ(t.sheetSources["Level_And_Reward"], "shipped");
  EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100, 300, 600, 1000, 1500}));
  server.ReleaseStall();
  ASSERT_TRUE(RunUntil(*session, [&] { return t.downloadsDone.size() == 5; }));
  EXPECT_EQ(t.cashRewardAmountRange, (std::vector<std::int32_t>{100, 300}));
  EXPECT_EQ(t.sheetSources["Level_And_Reward"], "server");
}

TEST_F(TuningDownload, TheAdvertisingSdkFailingKeepsTheGameCoveredUntilARetryAfterItStarts) {
  SheetServer server;
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_ASSETS;
  def.dataDir = dataDir;
  def.memoryStore = true;
  def.tuningBaseUrl = server.BaseUrl();
  def.ads.initSucceeds = false;
  scene::GameSession session(def);
  ASSERT_TRUE(RunUntil(session, [] { return GoogleSheetsDataLoad::instance->downloadsDone.size() == 5; }));
  EXPECT_FALSE(Revealed());
  EXPECT_EQ(Message(), "Please check connection");
  auto* retry = session.scene().Find("Loading/RetryButton")->GetComponent<engine::Button>();
  ASSERT_TRUE(retry->Press());
  EXPECT_FALSE(Revealed());
  EXPECT_TRUE(retry->gameObject()->activeSelf());
  Adjust::Instance->isInitialized = true;  // as a later successful start would report
  ASSERT_TRUE(retry->Press());
  EXPECT_TRUE(Revealed());
}

}  // namespace
