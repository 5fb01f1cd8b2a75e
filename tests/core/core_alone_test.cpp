// The game controller on its own: no interface, no pop-ups, no sounds, no saving are linked
// into this test. It builds a board by hand and listens to the events the controller sends,
// as the interface would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/currency_generator.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "platform/app/wall_clock.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"

namespace {

using ::testing::ElementsAre;

// Hears what the controller announces, in order.
class FakeListener : public engine::BehaviourOf<FakeListener> {
 public:
  // Every event becomes one short text, so a single ElementsAre checks the kind, the content and
  // the order of all events together.
  std::vector<std::string> heard;
  void Awake() override {
    Subscribe<core::PurchaseRefused>(
        [this](const core::PurchaseRefused& r) { heard.push_back("refused " + r.message); });
    Subscribe<core::CatBought>(
        [this](const core::CatBought& b) { heard.push_back("bought " + b.cat->name()); });
    Subscribe<core::RewardedAdRequested>([this](const core::RewardedAdRequested& r) {
      heard.push_back("video " + std::to_string(r.rewardId));
    });
    Subscribe<core::NewBedGranted>([this](const core::NewBedGranted& g) {
      // The bed pointer is null when no closed bed was left to open; the text is then "bed none".
      heard.push_back(std::string("bed ") + (g.bed ? g.bed->name() : "none"));
    });
    Subscribe<core::AutoMergeStarted>(
        [this](const core::AutoMergeStarted&) { heard.push_back("auto-merge"); });
    Subscribe<core::MergeMade>([this](const core::MergeMade& m) {
      heard.push_back("merged " + m.cat->name() + (m.automatic ? " by itself" : ""));
    });
  }
};

class CoreAlone : public ::testing::Test {
 protected:
  CoreAlone() {
    services.store = &store;
    services.audio = &audio;
    services.wallClock = &wallClock;
    for (auto [name, price] : {std::pair{"1", "100"}, {"2", "900"}, {"52", "5000"}}) {
      engine::GameObject& cat = scene.CreateObject(name, &scene.templates());
      cat.SetTag(std::string("kind") + name);
      // The income is zero, so the balance in these tests changes only through UpdateCurrency and
      // purchases.
      auto& earnings = cat.AddComponent<CurrencyGenerator>();
      earnings.buyingPrice = price;
      earnings.currencyPerSecond = "0";
      catalogue.push_back(&cat);
    }
    engine::GameObject& beds = scene.CreateObject("Beds");
    for (int i = 1; i <= 3; ++i) {
      engine::GameObject& bed = scene.CreateObject("Bed" + std::to_string(i), &beds);
      bed.SetTag("Platform");
      // Beds 1 and 2 start open and Bed3 closed, which leaves room for two cats and exactly one
      // bed still to grant.
      bed.SetActive(i <= 2);
    }
    engine::GameObject& label = scene.CreateObject("Balance");
    label.AddComponent<engine::Text>();
    buyButton = &scene.CreateObject("1");  // a buy button carries its cat's name
    listener = &scene.CreateObject("Listener").AddComponent<FakeListener>();
    game = &scene.CreateObject("Game").AddComponent<GameHandler>();
    // The controller's references must be filled in before Begin and the first step, because its
    // start-up hooks run there.
    game->totalCurrencyText = label.GetComponent<engine::Text>();
    game->platformsParent = &beds;
    game->catsList = catalogue;
    scene.Begin();
    scene.Step(1.0 / 60);
  }

  // BuyCat takes no argument and finds the cat through the selected object, so the button has to
  // be selected first.
  void Buy() {
    scene.SetSelected(buyButton);
    game->BuyCat();
  }
  // Gives one entry per bed in grid order, with an empty text for a bed without a cat. Closed beds
  // are listed too, so the result has three entries here.
  std::vector<std::string> Board() {
    std::vector<std::string> out;
    for (engine::GameObject* bed : game->board().Beds()) {
      engine::GameObject* cat = board::Board::CatOn(*bed);
      out.push_back(cat ? cat->name() : "");
    }
    return out;
  }

  store::MemoryStore store;
  engine::Audio audio;
  engine::ManualWallClock wallClock{1798000000};
  engine::Services services;
  // The scene is built from services, so it is declared after it. Members are destroyed in reverse
  // order, so the scene also goes before the store, audio and clock that services points to.
  engine::Scene scene{services};
  std::vector<engine::GameObject*> catalogue;
  engine::GameObject* buyButton = nullptr;
  FakeListener* listener = nullptr;
  GameHandler* game = nullptr;
};

TEST_F(CoreAlone, PurchasesAreAnnouncedAndRefusalsSayWhy) {
  // The balance is still 0 and the cat costs 100, so this first attempt is refused for lack of
  // money.
  Buy();
  game->UpdateCurrency(1000);
  Buy();
  Buy();
  // Money is left for this one, but both open beds are taken, so the refusal names the bed
  // instead.
  Buy();
  EXPECT_THAT(listener->heard,
              ElementsAre("refused NOT ENOUGH MONEY", "bought 1", "bought 1", "refused BED NOT AVAILABLE"));
  EXPECT_THAT(Board(), ElementsAre("1", "1", ""));
  // 1000 less two purchases at 100 is 800: a refused purchase costs nothing.
  EXPECT_EQ(game->totalCurrency, 800);
}

TEST_F(CoreAlone, AVideoIsAskedForByEventAndBedsAndAutoMergeAnswerWithEvents) {
  game->PlayRewardedAd(5);
  EXPECT_EQ(game->videoRewardId, 5);
  game->NewKennel();  // what the granted video does
  // The first call opened Bed3, so this one finds no bed to open and announces a null bed.
  game->NewKennel();
  EXPECT_EQ(store.GetInt("BedsFull", 0), 1);

  // The argument is an index into catsList, so 0 is cat "1". The balance is 0 throughout this
  // test, so a cat bought this way needs no money.
  game->BuyCatWithAd(0);
  game->BuyCatWithAd(0);
  // No scene step follows, so the merge must finish inside this call: the two "1" cats become one
  // "2" on the first bed.
  game->StartMerge();
  EXPECT_THAT(listener->heard, ElementsAre("video 5", "bed Bed3", "bed none", "bought 1", "bought 1",
                                           "auto-merge", "merged 2 by itself"));
  EXPECT_THAT(Board(), ElementsAre("2", "", ""));
  EXPECT_EQ(store.GetString("NumberOfMerges"), "1");
  EXPECT_EQ(store.GetInt("HighestLevel", 0), 2);
}

}  // namespace
