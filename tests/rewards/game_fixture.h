#pragma once

// The shipped game scene in a session of its own, revealed and ready to play, with helpers
// that press, drag and read the way a player and the driver do.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/game_handler.h"
#include "persistence/achievements.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "rewards/cash_reward.h"
#include "scene/game_session.h"
#include "ui/navigation.h"

namespace rewards_testing {

// 2024-03-10 09:00 UTC, a Sunday morning; the sessions run in UTC.
inline constexpr std::int64_t kMorning = 1710061200;
inline constexpr std::int64_t kDay = 86400;

// Lines the game logs at `level` or above while this is alive.
class LogCapture {
 public:
  explicit LogCapture(spdlog::level::level_enum level = spdlog::level::warn)
      : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)), level_(level) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& m : sink_->last_raw())
      if (m.level >= level_) out.emplace_back(m.payload.begin(), m.payload.end());
    return out;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
  spdlog::level::level_enum level_;
};

// Its helpers are public so that tables of cases can hold lambdas that use them.
class GameTest : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60;

  GameTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // Each test its own folder (the tuning loader writes its local copies there), also beside
    // the same test of another build running at the same time.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("purrmerge-rewards-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~GameTest() override {
    session_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The shipped game on a memory store, in UTC, starting on kMorning, videos of no length.
  scene::SessionDef Def() const {
    scene::SessionDef def;
    def.assetsDir = PURRMERGE_SOURCE_ASSETS;
    def.dataDir = dir_;
    def.memoryStore = true;
    def.startUnixSeconds = kMorning;
    def.utcOffsetSeconds = 0;
    return def;
  }

  // Starts the game and plays until the loading screen has revealed it.
  void Start(scene::SessionDef def) {
    session_.reset();
    session_ = std::make_unique<scene::GameSession>(std::move(def));
    ASSERT_TRUE(session_->ok()) << session_->error();
    for (int i = 0; i < 600 && !Find("Canvas").activeInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(Find("Canvas").activeInHierarchy()) << "the game was not revealed";
  }
  void Start() { Start(Def()); }
  // Quits the way the application does and starts again with `def` (give it the store file:
  // memoryStore false).
  void Restart(scene::SessionDef def) {
    session_->Quit();
    Start(std::move(def));
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) session_->Step(kFrame);
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  scene::GameSession& session() { return *session_; }
  engine::Scene& scene() { return session_->scene(); }
  store::KeyValueStore& kv() { return session_->store(); }
  engine::SimulatedAdSdk& ads() { return session_->ads(); }
  GameHandler& game() { return *GameHandler::instance; }
  Navigation& nav() { return *Navigation::instance; }
  CashReward& cash() { return *CashReward::Instance; }
  Achievements& achievements() { return *Achievements::instance; }
  GoogleSheetsDataLoad& tuning() { return *GoogleSheetsDataLoad::instance; }

  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* o = scene().Find(path);
    if (!o) {
      ADD_FAILURE() << "no object at " << path;
      return scene().root();
    }
    return *o;
  }
  bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
  std::string Text(const std::string& path) {
    auto* t = Find(path).GetComponent<engine::Text>();
    return t ? t->text : "(no text at " + path + ")";
  }
  engine::Button& ButtonAt(const std::string& path) { return *Find(path).GetComponent<engine::Button>(); }
  // Presses the button as a player does; false when it cannot be pressed.
  bool Click(const std::string& path) {
    auto* b = Find(path).GetComponent<engine::Button>();
    return b && b->Press();
  }

  engine::GameObject& Bed(std::size_t i) { return *game().board().Bed(i); }
  // Drags the cat of bed `from` onto the centre of bed `to`, as the driver's drag does.
  void Drag(std::size_t from, std::size_t to) {
    const engine::Vec2 start = ScreenPoint(Bed(from)), end = ScreenPoint(Bed(to));
    engine::Input& input = scene().input();
    input.TouchDown(start);
    Frames(1);
    input.TouchMove(end);
    Frames(1);
    input.TouchUp();
    Frames(1);
  }

 private:
  engine::Vec2 ScreenPoint(engine::GameObject& object) {
    engine::Vec2 world = object.WorldPosition().xy();
    if (auto* c = object.GetComponent<engine::Collider2D>()) world = c->WorldBounds().center;
    return scene().camera().WorldToScreen(world);
  }

  std::filesystem::path dir_;
  std::unique_ptr<scene::GameSession> session_;
};

}  // namespace rewards_testing
