// Two hours of game time of random drags, purchases and sales through the automation
// driver, checking the board after every step, then the same run again: it must end the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "board/drag_object.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "frontends/headless/driver.h"
#include "scene/game_session.h"

namespace {

using nlohmann::json;

constexpr double kGameSeconds = 2 * 3600;
constexpr int kBeds = 25;

std::string Request(const json& request) { return request.dump(); }

// Everything a step may break: one cat per bed, no cat off a bed unless it is being sold or
// held, and a balance that never goes below zero.
void CheckBoard(scene::GameSession& session, std::int64_t step) {
  engine::Scene& s = session.scene();
  GameHandler* game = GameHandler::instance;
  ASSERT_TRUE(game);
  for (engine::GameObject* bed : game->platformsParent->Children())
    ASSERT_LE(bed->childCount(), 1u) << "step " << step << ": " << bed->name() << " holds more than one cat";
  engine::GameObject* sellZone = s.Find("Canvas/SellZone");
  for (DragObject* cat : s.root().GetComponentsInChildren<DragObject>(true)) {
    engine::GameObject* parent = cat->gameObject()->parent();
    const bool onBed = parent && parent->CompareTag("Platform") && parent->parent() == game->platformsParent;
    const bool beingSold = parent == sellZone;
    const bool held = DragObject::dragged == cat;
    ASSERT_TRUE(onBed || beingSold || held)
        << "step " << step << ": cat " << cat->gameObject()->Path() << " is off the board";
  }
  ASSERT_GE(game->totalCurrency, 0) << "step " << step;
}

// What the run ends with: the board, the balance and the counters.
std::string Outcome(scene::GameSession& session) {
  GameHandler* game = GameHandler::instance;
  std::ostringstream out;
  for (engine::GameObject* bed : game->platformsParent->Children())
    out << (bed->activeSelf() ? "+" : "-") << (bed->GetChild(0) ? bed->GetChild(0)->name() : ".") << " ";
  out << "| " << core::AmountText(game->totalCurrency) << " | " << game->numberOfMerges << " | "
      << session.store().GetInt("HighestLevel", 0) << " | " << session.scene().clock().frameCount();
  return out.str();
}

std::string RunSoak(std::uint64_t seed) {
  scene::SessionDef def;
  def.assetsDir = PURRMERGE_SOURCE_ASSETS;
  // The tuning loader keeps its copies there: not the folder the test happens to run in.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("purrmerge-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup{data};
  def.dataDir = data;
  def.memoryStore = true;
  def.seed = seed;
  def.startUnixSeconds = 1798000000;
  def.utcOffsetSeconds = 0;
  scene::GameSession session(def);
  EXPECT_TRUE(session.ok()) << session.error();
  if (!session.ok()) return {};
  headless::Driver driver(session, 60);
  std::mt19937_64 random(seed);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  auto send = [&driver](const json& request) {
    headless::DriverExit exit;
    return json::parse(driver.Handle(Request(request), exit));
  };

  std::int64_t step = 0;
  while (session.scene().clock().time() < kGameSeconds) {
    // A bed holding a cat, so most drags pick a cat up (a drag from an empty bed does nothing).
    std::vector<int> occupied;
    for (int b = 0; b < kBeds; ++b)
      if (GameHandler::instance->platformsParent->GetChild(static_cast<std::size_t>(b))->childCount() > 0)
        occupied.push_back(b);
    const int from = occupied.empty()
                         ? pick(kBeds)
                         : occupied[static_cast<std::size_t>(pick(static_cast<int>(occupied.size())))];
    // Most drops aim at a cat of the same level (a merge) or an open bed; some anywhere at all.
    auto target = [&]() {
      engine::GameObject* beds = GameHandler::instance->platformsParent;
      engine::GameObject* held = beds->GetChild(static_cast<std::size_t>(from))->GetChild(0);
      std::vector<int> same, open;
      for (int b = 0; b < kBeds; ++b) {
        engine::GameObject* bed = beds->GetChild(static_cast<std::size_t>(b));
        if (!bed->activeSelf() || b == from) continue;
        open.push_back(b);
        if (held && bed->GetChild(0) && bed->GetChild(0)->tag() == held->tag()) same.push_back(b);
      }
      const int roll = pick(100);
      if (roll < 60 && !same.empty())
        return same[static_cast<std::size_t>(pick(static_cast<int>(same.size())))];
      if (roll < 85 && !open.empty())
        return open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
      return pick(kBeds);
    };
    const int action = pick(100);
    if (action < 50) {
      send({{"cmd", "drag"}, {"from", {{"bed", from}}}, {"to", {{"bed", target()}}}});
    } else if (action < 52 && occupied.size() >= 5) {
      // Sell, but never the last few cats: an empty board earns nothing and the run would stall.
      send({{"cmd", "drag"}, {"from", {{"bed", from}}}, {"to", "Canvas/SellZone"}});
    } else if (action < 78) {
      // The shop, up to one level above the best so far: half the time the cheapest level
      // (prices rise with purchases), half the time any (refused without money or a bed).
      const int best = std::max(1, session.store().GetInt("HighestLevel", 1));
      const int levels = std::min(best + 1, 52);
      int level = 1 + pick(levels);
      if (pick(2) == 0) {
        for (int l = 1; l <= levels; ++l) {
          auto* price = GameHandler::instance->catsList[static_cast<std::size_t>(l - 1)]
                            ->GetComponent<CurrencyGenerator>();
          auto* cheapest = GameHandler::instance->catsList[static_cast<std::size_t>(level - 1)]
                               ->GetComponent<CurrencyGenerator>();
          if (*core::ParseAmount(price->buyingPrice) < *core::ParseAmount(cheapest->buyingPrice)) level = l;
        }
      }
      const std::string row = std::to_string(level);
      send({{"cmd", "click"}, {"path", "Canvas/BottomBar/ShopButton"}});
      send({{"cmd", "click"}, {"path", "Canvas/Popups/ShopPopUp/Content/Row" + row + "/" + row}});
      send({{"cmd", "click"}, {"path", "Canvas/Popups/ShopPopUp/CloseButton"}});
    } else if (action < 80) {
      send({{"cmd", "click"}, {"path", "Canvas/BottomBar/NewBedButton"}});
      send({{"cmd", "click"}, {"path", "Canvas/Popups/KennelPopUp/WatchButton"}});
    } else {
      send({{"cmd", "advance"}, {"seconds", 0.25 * (1 + pick(12))}});
    }
    // A pop-up a merge opened pauses the game a second later: close it as a player would. So
    // does the announcement of a balloon that a drag happened to start on.
    for (const char* close :
         {"Canvas/Popups/NewBedPopUp/OkButton", "Canvas/Popups/KennelPopUp/CloseButton",
          "Canvas/Popups/CashRewardPopUp/CloseButton", "Canvas/Popups/RatePopUp/CloseButton",
          "Canvas/Popups/NewCatPopUp/OkButton", "Canvas/Popups/PowerUpParent/Boost/OkButton",
          "Canvas/Popups/PowerUpParent/CrazyMode/OkButton", "Canvas/Popups/PowerUpParent/CatShower/OkButton",
          "Canvas/Popups/PowerUpParent/Prize/OkButton"})
      if (engine::GameObject* b = session.scene().Find(close); b && b->activeInHierarchy())
        send({{"cmd", "click"}, {"path", close}});
    CheckBoard(session, step);
    if (::testing::Test::HasFatalFailure()) return {};
    ++step;
  }
  return Outcome(session);
}

TEST(Soak, TwoHoursOfRandomPlayKeepTheBoardSoundAndReplayTheSame) {
  const std::string first = RunSoak(20261223);
  ASSERT_FALSE(first.empty());
  std::cout << "board after two hours: " << first << "\n";
  const std::string second = RunSoak(20261223);
  EXPECT_EQ(first, second);
}

}  // namespace
