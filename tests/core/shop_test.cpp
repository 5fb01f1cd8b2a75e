// The cat shop's rows, the quick-buy offers and the new-cat pop-up, in a small scene wired as
// the game's: five cat levels, six beds, a shop row and a quick-buy offer per level.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/google_sheets_data_load.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"
#include "rewards/shop_cats.h"
#include "scene/game_components.h"
#include "scene/scene_loader.h"
#include "ui/navigation.h"

namespace {

using nlohmann::json;

// Index i stands for level i + 1 throughout: kPrices[2] = "50000" is the price of level 3, shown
// in row 2 and offered by quick-buy child 2.
constexpr int kLevels = 5;
const char* const kPrices[kLevels] = {"100", "4100", "50000", "700000", "9000000"};

// What the tests vary about the scene. Tests override single fields with designated initializers
// and keep the defaults for the rest, so changing a default here changes the conditions of every
// test that leaves the field out.
struct ShopSetup {
  // The entry is picked by the announced position, the number stored under "NewCat", which counts
  // from 0. The two numbers inside an entry are levels counted from 1, both included: at position
  // 3 the text "3,5" allows levels 3 to 5, that is offers 2, 3 and 4.
  std::vector<std::string> ranges = {"1,2", "1,3", "2,4", "3,5", "3,5"};
  // Also picked by the announced position. The values stay texts, as the tuning holds them, so a
  // test can pass one that is no number.
  std::vector<std::string> rates = {"0.25", "0.25", "0.25", "0.25", "0.25"};
  int refreshSeconds = 15;
  bool newCatPopUp = true;
};

// Builds the fixed part of the scene from the literal and then fills in what repeats per level.
// The code below reaches into the literal by child index, so adding, removing or moving an object
// there means adjusting those indexes too.
json ShopScene(const ShopSetup& setup) {
  json data = json::parse(R"({
  "templates": [{"name": "Cats", "children": []}],
  "objects": [
    {"name": "Systems", "children": [
      {"name": "SoundManager", "components": [{"type": "SoundManager", "sound1": "click", "sound4": "buy",
                                                "sound7": "new_cat"}]},
      {"name": "Tuning", "components": [{"type": "GoogleSheetsDataLoad"}]},
      {"name": "Navigation", "components": [{"type": "Navigation", "fader": "Canvas/Fader",
        "newCatPopUp": "Canvas/NewCatPopUp",
        "popUps": ["Canvas/NewCatPopUp"], "quickBuyParent": "Canvas/QuickBuy",
        "videoIcon": "video", "moneyicon": "coin", "newCatImage": "Canvas/NewCatPopUp/Icon",
        "newCatNameText": "Canvas/NewCatPopUp/Name", "newCatLevelText": "Canvas/NewCatPopUp/Level"}]},
      {"name": "GameHandler", "components": [{"type": "GameHandler", "totalCurrencyText": "Canvas/Balance",
        "platformsParent": "Canvas/Beds", "catsList": "@Cats/*"}]},
      {"name": "ShopCats", "components": [{"type": "ShopCats", "rows": "Canvas/Shop/*", "sprite": "unknown",
        "videoIcon": "video", "lockedIcon": "lock", "cashIcon": "coin"}]},
      {"name": "StateSaving", "components": [{"type": "StateSaving", "NEW_CAT": "NewCat",
        "ACTIVE_KENNELS": "ActiveKennels", "TOTAL_CURRENCY": "TotalCurrency"}]}]},
    {"name": "Canvas", "size": [1080, 1920], "children": [
      {"name": "Balance", "components": [{"type": "Text", "text": "0"}]},
      {"name": "Beds", "children": []},
      {"name": "QuickBuy", "children": []},
      {"name": "Shop", "children": []},
      {"name": "Fader", "active": false},
      {"name": "NewCatPopUp", "active": false,
       "components": [{"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}],
       "children": [{"name": "Icon", "components": [{"type": "Image"}]},
                    {"name": "Name", "components": [{"type": "Text"}]},
                    {"name": "Level", "components": [{"type": "Text"}]}]}]}]})");
  // Children of Systems by index: 1 is Tuning, 2 Navigation and 4 ShopCats. Children of Canvas: 1
  // is Beds, 2 QuickBuy, 3 Shop and 5 NewCatPopUp.
  data["objects"][0]["children"][1]["components"][0]["displayRefreshRate"] = setup.refreshSeconds;
  json& shop = data["objects"][0]["children"][4]["components"][0];
  json& canvas = data["objects"][1]["children"];
  if (!setup.newCatPopUp) {
    // The pop-up is the last child of Canvas, so erasing it leaves the indexes 1 to 3 used below
    // unchanged.
    canvas.erase(5);
    json& nav = data["objects"][0]["children"][2]["components"][0];
    // Navigation's references into the pop-up go together with it; otherwise they would name
    // objects the scene no longer has.
    for (const char* field : {"newCatPopUp", "newCatImage", "newCatNameText", "newCatLevelText"})
      nav.erase(field);
    nav["popUps"] = json::array();
  }
  for (int b = 0; b < 6; ++b)
    canvas[1]["children"].push_back({{"name", "Bed" + std::to_string(b + 1)}, {"tag", "Platform"}});
  for (int i = 0; i < kLevels; ++i) {
    // The kind is the tag of both the cat template and the row's name label, and it is the text
    // the tests expect as the cat's name: row 2 reads "Kind3".
    const std::string name = std::to_string(i + 1), sprite = "cat_" + name, kind = "Kind" + name;
    data["templates"][0]["children"].push_back(
        {{"name", name},
         {"tag", kind},
         {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", sprite}},
                                     {{"type", "CurrencyGenerator"}, {"buyingPrice", kPrices[i]}}})}});
    // Only the first offer starts active, so a refresh that changes nothing leaves offer 0 on the
    // bar. The Price label is given no text, which lets a test tell an untouched offer from a
    // drawn one. The child order Cat, Icon, Price is what offerIcon and offerText count on.
    canvas[2]["children"].push_back(
        {{"name", name},
         {"active", i == 0},
         {"components", json::array({{{"type", "Button"}}})},
         {"children",
          json::array({{{"name", "Cat"}},
                       {{"name", "Icon"}, {"components", json::array({{{"type", "Image"}}})}},
                       {{"name", "Price"}, {"components", json::array({{{"type", "Text"}}})}}})}});
    // A row's children are Picture, Name and the button, and the button's are Price and Icon; the
    // row helpers of the fixture find them by these positions. The button is named after its
    // level, while the row itself has the prefix "Row".
    canvas[3]["children"].push_back(
        {{"name", "Row" + name},
         {"children",
          json::array(
              {{{"name", "Picture"}, {"components", json::array({{{"type", "Image"}}})}},
               {{"name", "Name"}, {"tag", kind}, {"components", json::array({{{"type", "Text"}}})}},
               {{"name", name},
                {"components", json::array({{{"type", "Button"}}})},
                {"children",
                 json::array({{{"name", "Price"},
                               {"components", json::array({{{"type", "Text"}, {"text", "Buy\n"}}})}},
                              {{"name", "Icon"}, {"components", json::array({{{"type", "Image"}}})}}})}}})}});
    // The literal has no "sprites" for the shop; the first push_back turns the missing value into
    // an array, which then holds one sprite per level in row order.
    shop["sprites"].push_back(sprite);
  }
  return data;
}

// Holds one store across as many scenes as a test loads. Values written before Load are what a
// restarted game finds; values written after it act on the running game, and the test then asks
// for the redraw or refresh itself.
class ShopTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // The services keep plain pointers to the fixture's own store and audio, and the component types
  // must be registered before Load can build a scene from them.
  ShopTest() {
    services.store = &store;
    services.audio = &audio;
    scene::RegisterGameComponents(registry);
  }
  // The scene is destroyed before the store, the audio and the services it was loaded with.
  ~ShopTest() override { scene.reset(); }

  // Replaces the current scene but leaves the store as it is; a test that needs an empty one
  // clears it first. The old scene is destroyed before the new one is built, so two never exist
  // side by side.
  void Load(const ShopSetup& setup = {}) {
    scene.reset();
    auto loaded = scene::LoadScene(ShopScene(setup), services, registry);
    ASSERT_TRUE(loaded.scene);
    // A loader error fails the test but does not stop it, so all of them are reported.
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    scene = std::move(loaded.scene);
    scene->Begin();
    // As if General_Values had arrived before the first frame.
    tuning().displayPetLevelRanges = setup.ranges;
    // The tuning is set between Begin and the first frame because the first quick-buy offer is
    // drawn in that frame; set later, it would miss that draw.
    tuning().adBuyRates = setup.rates;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(kFrame);
  }
  // Rounds to whole frames instead of cutting off: 0.1 s is 6 frames even if the division gives
  // slightly less than 6.
  void Play(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // These accessors dereference static instances, so they are for use after Load only.
  ShopCats& shop() { return *ShopCats::instance; }
  Navigation& nav() { return *Navigation::instance; }
  GameHandler& game() { return *GameHandler::instance; }
  GoogleSheetsDataLoad& tuning() { return *GoogleSheetsDataLoad::instance; }
  engine::GameObject& row(int i) {
    return *scene->Find("Canvas/Shop")->GetChild(static_cast<std::size_t>(i));
  }
  engine::Button& rowButton(int i) { return *row(i).GetChild(2)->GetComponent<engine::Button>(); }
  std::string rowText(int i) { return row(i).GetChild(2)->GetChild(0)->GetComponent<engine::Text>()->text; }
  std::string rowIcon(int i) {
    return row(i).GetChild(2)->GetChild(1)->GetComponent<engine::Image>()->sprite;
  }
  std::string rowName(int i) { return row(i).GetChild(1)->GetComponent<engine::Text>()->text; }
  std::string rowPicture(int i) { return row(i).GetChild(0)->GetComponent<engine::Image>()->sprite; }
  engine::GameObject& offer(int k) {
    return *scene->Find("Canvas/QuickBuy")->GetChild(static_cast<std::size_t>(k));
  }
  // The one offer the bar shows (-1 for none or several).
  int shownOffer() {
    // -1 means nothing found yet and -2 several. With offers 1 and 3 active, shown goes -1, 1, -2,
    // and a third active one leaves it at -2; both negative values are returned as -1.
    int shown = -1;
    for (int k = 0; k < kLevels; ++k)
      if (offer(k).activeSelf()) shown = shown == -1 ? k : -2;
    return shown < 0 ? -1 : shown;
  }
  std::string offerIcon(int k) { return offer(k).GetChild(1)->GetComponent<engine::Image>()->sprite; }
  std::string offerText(int k) { return offer(k).GetChild(2)->GetComponent<engine::Text>()->text; }
  int catsOnBeds() {
    int n = 0;
    // Adds 1 for each occupied bed, however many children the bed has.
    for (engine::GameObject* bed : scene->Find("Canvas/Beds")->Children()) n += bed->childCount() > 0;
    return n;
  }

  store::MemoryStore store;
  engine::Audio audio;
  engine::Services services;
  engine::ComponentRegistry registry;
  // Declared last, so it would also be the first member destroyed, ahead of everything it points
  // to.
  std::unique_ptr<engine::Scene> scene;
};

// What a row shows: its button's text and icon, its name, its picture and whether it can be
// pressed.
struct RowLook {
  std::string text, icon, name, picture;
  bool interactable;
};

TEST_F(ShopTest, RowsShowTheirPriceTheirUnlockOrAMaskByTheStoredFlags) {
  const RowLook masked{"???", "lock", "???", "unknown", false};
  const RowLook first{"100", "coin", "Kind1", "cat_1", true};
  struct Case {
    const char* what;
    std::vector<std::string> flags;
    RowLook third;  // row 2, level 3
    // Checked apart from the look, so that the shop's own answer and what is drawn on the row
    // cannot drift apart.
    ShopCats::Face face;
  } cases[] = {
      {"no flags", {}, masked, ShopCats::Face::Masked},
      {"\"Unlockable\" 3 only",
       {"Unlockable3"},
       {"Unlock", "video", "Kind3", "cat_3", true},
       ShopCats::Face::Unlock},
      {"\"Unlockable\" 3 and \"Unlocked\" 3",
       {"Unlockable3", "Unlocked3"},
       {"50K", "coin", "Kind3", "cat_3", true},
       ShopCats::Face::Buy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the store in place; its address stays the same, so the pointer in the services
    // remains valid.
    store = {};
    Load();
    // The first frame has already run, so the new flags show only after the MaskCats call that
    // follows. Flags carry the level, not the row: "Unlockable3" belongs to row 2.
    for (const auto& flag : c.flags) store.SetInt(flag, 1);
    shop().MaskCats();
    auto look = [&](int i) {
      return RowLook{rowText(i), rowIcon(i), rowName(i), rowPicture(i), rowButton(i).interactable};
    };
    auto same = [](const RowLook& a, const RowLook& b) {
      return a.text == b.text && a.icon == b.icon && a.name == b.name && a.picture == b.picture &&
             a.interactable == b.interactable;
    };
    EXPECT_TRUE(same(look(0), first)) << "row 0: " << look(0).text;
    EXPECT_TRUE(same(look(1), masked)) << "row 1: " << look(1).text;
    EXPECT_TRUE(same(look(2), c.third)) << "row 2: " << look(2).text << " " << look(2).icon;
    EXPECT_EQ(shop().FaceOf(2), c.face);
    for (int i = 3; i < kLevels; ++i) EXPECT_TRUE(same(look(i), masked)) << "row " << i;
    // The store was emptied and no case sets this flag, so it is the game that writes it.
    EXPECT_EQ(store.GetInt("Unlocked0"), 1);
  }
}

TEST_F(ShopTest, EveryLevelReachedShowsItsCatBuyableOrBehindItsVideoAndOnlyHigherOnesStayMasked) {
  store = {};
  Load();
  // Three rules meet here: level 2 is below the highest level but its open "Unlockable" flag still
  // asks for the video, level 3 is buyable by having been reached, and levels 4 and 5 lie above it
  // and stay masked.
  store.SetInt("HighestLevel", 3);
  store.SetInt("Unlockable2", 1);  // level 2 waits for its unlock video; level 3 has no flag at all
  shop().MaskCats();
  EXPECT_EQ(shop().FaceOf(0), ShopCats::Face::Buy);
  EXPECT_EQ(shop().FaceOf(1), ShopCats::Face::Unlock);
  EXPECT_EQ(rowText(1), "Unlock");
  EXPECT_EQ(shop().FaceOf(2), ShopCats::Face::Buy);
  EXPECT_EQ(rowName(2), "Kind3");
  EXPECT_EQ(rowPicture(2), "cat_3");
  EXPECT_EQ(rowText(2), "50K");
  EXPECT_TRUE(rowButton(2).interactable);
  for (int i = 3; i < kLevels; ++i) {
    EXPECT_EQ(shop().FaceOf(static_cast<std::size_t>(i)), ShopCats::Face::Masked) << "row " << i;
    EXPECT_EQ(rowName(i), "???") << "row " << i;
  }
}

TEST_F(ShopTest, ARowsButtonBuysOrAsksForTheUnlockVideoAndAWatchedVideoOpensTheLevel) {
  // Written before Load, so the balance is restored and the rows are drawn from the flags without
  // a MaskCats call.
  store.SetString("TotalCurrency", "1000000");
  store.SetInt("Unlockable3", 1);
  store.SetInt("Unlockable4", 1);
  store.SetInt("Unlocked4", 1);
  Load();
  EXPECT_FALSE(rowButton(1).Press()) << "a masked row cannot be pressed";
  ASSERT_TRUE(rowButton(2).Press());
  // catToUnlock holds the level counted from 1, unlike catToBuy, which holds the offer's index
  // counted from 0.
  EXPECT_EQ(shop().catToUnlock, 3);
  EXPECT_EQ(game().videoRewardId, 1);
  EXPECT_EQ(catsOnBeds(), 0) << "an unlock buys nothing";
  ASSERT_TRUE(rowButton(3).Press());
  EXPECT_EQ(catsOnBeds(), 1);
  // A bought cat carries the name of its template, which is its level.
  EXPECT_EQ(scene->Find("Canvas/Beds/Bed1")->GetChild(0)->name(), "4");
  EXPECT_EQ(game().totalCurrency, 1000000 - 700000);
  // The video for level 3 was watched.
  shop().RewardCat();
  // RewardCat takes the level from catToUnlock, set by the press above. Nothing here calls
  // MaskCats, so the two row checks also show that the reward redraws the shop.
  EXPECT_EQ(store.GetInt("Unlocked3"), 1);
  EXPECT_EQ(rowText(2), "50K");
  EXPECT_EQ(rowIcon(2), "coin");
}

TEST_F(ShopTest, APriceRiseShowsInTheShopAtOnce) {
  store.SetString("TotalCurrency", "100000");
  Load();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(rowButton(0).Press());
  EXPECT_EQ(rowText(0), "149") << "100, 100, 100, then 122, which the fourth purchase raised to 149";
  // The row must show the price the catalogue now holds, with no redraw requested by the test.
  EXPECT_EQ(game().board().catalogue().Earnings(0)->buyingPrice, "149");
}

// Video offers among 2000 refreshes at announced position 0, range 1,2: R = round(1 / rate)
// with halves to the even number, one video offer in R; 0 or less never, 1 and above always.
TEST_F(ShopTest, QuickBuyOffersAVideoOnceInRoundedOneOverTheRate) {
  struct Case {
    const char* rate;
    // The bounds leave room for chance: at R = 4 the standard deviation is sqrt(2000 * 0.25 *
    // 0.75), about 19, so 430 to 570 allows some 3.6 of them on either side.
    int low, high;  // video offers expected
  } cases[] = {
      {"0.25", 430, 570},  // R = 4: 500
      {"0.3", 590, 740},   // R = 3.33 -> 3: 667
      {"0.4", 920, 1080},  // R = 2.5 -> 2 (even): 1000
      {"1", 2000, 2000},   // R = 1: always
      {"5", 2000, 2000},   // R = 0: always
      {"0", 0, 0},         // no endless odds: a price offer
      {"-0.5", 0, 0},      // likewise
      {"1e-30", 0, 2},     // odds beyond 32 bits stay at the largest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // One rate is enough, since the store has no "NewCat" and the position stays 0.
    Load({.rates = {c.rate}});
    int videos = 0;
    for (int i = 0; i < 2000; ++i) {
      // Called directly rather than waited for, so 2000 draws need no game time.
      nav().RefreshQuickBuy();
      const int k = shownOffer();
      ASSERT_TRUE(k == 0 || k == 1) << "range 1,2 offers levels 1 and 2, not " << k + 1;
      videos += offerIcon(k) == "video";
    }
    EXPECT_GE(videos, c.low);
    EXPECT_LE(videos, c.high);
  }
}

TEST_F(ShopTest, AVideoOfferRemembersItsCatBeforeTheVideoAndAPriceOfferBuys) {
  store.SetString("TotalCurrency", "100000");
  store.SetInt("NewCat", 3);  // range 3,5 at position 3
  // Only position 3 has the rate 1, which makes a video certain; any other position would give a
  // price offer.
  Load({.rates = {"0", "0", "0", "1", "0"}});
  nav().RefreshQuickBuy();
  const int k = shownOffer();
  ASSERT_GE(k, 2);
  ASSERT_LE(k, 4);
  EXPECT_EQ(offerIcon(k), "video");
  EXPECT_EQ(offerText(k), "");
  ASSERT_TRUE(offer(k).GetComponent<engine::Button>()->Press());
  EXPECT_EQ(game().catToBuy, k);
  // The reward id tells the two videos apart: 9 for a quick-buy cat, 1 for a shop unlock.
  EXPECT_EQ(game().videoRewardId, 9);
  EXPECT_EQ(catsOnBeds(), 0);

  // No reload is needed, because each refresh reads the position from the store again. The balance
  // of 100000 covers either possible offer, 100 or 4100.
  store.SetInt("NewCat", 0);  // range 1,2 with rate 0: a price offer
  nav().RefreshQuickBuy();
  const int p = shownOffer();
  EXPECT_EQ(offerIcon(p), "coin");
  EXPECT_EQ(offerText(p), p == 0 ? "100" : "4.10K");
  ASSERT_TRUE(offer(p).GetComponent<engine::Button>()->Press());
  EXPECT_EQ(catsOnBeds(), 1) << "a price offer buys";
}

// Each case spoils the entry for position 0, the only one in use here. A failed refresh must leave
// the bar alone and still schedule the next one, or a later correction of the tuning would never
// show.
TEST_F(ShopTest, ABadTuningEntryKeepsTheOfferAndTheRefreshesGoOn) {
  struct Case {
    const char* what;
    ShopSetup setup;
  } cases[] = {
      {"no range for the position", {.ranges = {}}},          {"no rate for the position", {.rates = {}}},
      {"a range without a comma", {.ranges = {"12"}}},        {"an empty range", {.ranges = {"3,2"}}},
      {"a range beyond the bar", {.ranges = {"4,9"}}},        {"a range below the bar", {.ranges = {"0,2"}}},
      {"a rate that is no number", {.rates = {"a quarter"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopSetup setup = c.setup;
    setup.refreshSeconds = 2;
    Load(setup);
    // With a period of 2 s this spans the refreshes at 2, 4 and 6 s, so the chain has to survive
    // several failures in a row.
    Play(7);
    EXPECT_EQ(shownOffer(), 0) << "the scene's first offer stays";
    EXPECT_EQ(offerText(0), "") << "untouched";
    EXPECT_TRUE(nav().IsInvoking("RefreshQuickBuy"));
    // The sheet is mended while the game runs: the next refresh offers again.
    tuning().displayPetLevelRanges = {"2,2"};
    tuning().adBuyRates = {"0"};
    // One period and a little more, enough for the next scheduled refresh. The range "2,2" leaves
    // level 2 as the only choice, and the rate 0 makes it a price offer.
    Play(2.1);
    EXPECT_EQ(shownOffer(), 1);
    EXPECT_EQ(offerText(1), "4.10K");
  }
}

TEST_F(ShopTest, AfterARestartTheBarsFirstOfferComesAtOnceFromTheRestoredGame) {
  store.SetInt("NewCat", 3);  // the fourth cat was announced before the restart
  // Only the entry for position 3 names level 4, so an offer drawn from any other position would
  // show offer 0.
  Load({.ranges = {"1,1", "1,1", "1,1", "4,4"}, .rates = {"0", "0", "0", "0"}});
  Play(0.1);
  EXPECT_EQ(shownOffer(), 3) << "a level-4 cat, not the scene's level-1 offer for a whole period";
  EXPECT_TRUE(nav().IsInvoking("RefreshQuickBuy")) << "and the chain goes on";
}

TEST_F(ShopTest, ARefreshRateBelowASecondRefreshesEverySecond) {
  for (int rate : {0, -5}) {
    SCOPED_TRACE(rate);
    Load({.ranges = {"2,2"}, .rates = {"0"}, .refreshSeconds = rate});
    EXPECT_EQ(shownOffer(), 1) << "the first offer is drawn at once";
    // Read after Load's frame, so the redraw caused by the first offer is not counted.
    const auto before = shop().maskRefreshes;  // a price offer redraws the shop once
    // The extra tenth makes sure the third refresh has run and stays well short of the fourth at 4
    // s.
    Play(3.1);
    EXPECT_EQ(shownOffer(), 1);
    EXPECT_EQ(shop().maskRefreshes - before, 3) << "then at 1, 2 and 3 s";
  }
}

TEST_F(ShopTest, TheNewCatPopUpShowsOncePerPositionWithItsNameAndLevel) {
  store.SetInt("NewCat", 3);
  Load();
  // The arguments are the sprite, the level as text, the kind and the position. A position equal
  // to the stored one counts as announced, so the call leaves both the pop-up and the list of
  // announcements untouched.
  nav().NewCatUnlockPopUp("cat_4", "4", "Kind4", 3);
  engine::GameObject* popUp = scene->Find("Canvas/NewCatPopUp");
  EXPECT_FALSE(popUp->activeSelf()) << "position 3 was announced before";
  EXPECT_TRUE(nav().newCatAnnouncements.empty());

  nav().NewCatUnlockPopUp("cat_5", "5", "Kind5", 4);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_TRUE(scene->Find("Canvas/Fader")->activeSelf());
  EXPECT_TRUE(nav().uiEnabled);
  // Storing the position is what keeps the same cat from being announced again, also after a
  // restart.
  EXPECT_EQ(store.GetInt("NewCat"), 4);
  EXPECT_EQ(scene->Find("Canvas/NewCatPopUp/Name")->GetComponent<engine::Text>()->text, "Kind5");
  EXPECT_EQ(scene->Find("Canvas/NewCatPopUp/Level")->GetComponent<engine::Text>()->text, "Level: 5");
  EXPECT_EQ(scene->Find("Canvas/NewCatPopUp/Icon")->GetComponent<engine::Image>()->sprite, "cat_5");
  // Range 3,5 at position 4, drawn from a: levels 4 and 5.
  EXPECT_TRUE(shownOffer() == 3 || shownOffer() == 4) << shownOffer();
  // The pause is not immediate, so the game has to run past the first second before the time scale
  // is checked.
  Play(1.5);
  EXPECT_EQ(scene->clock().timeScale(), 0) << "the pop-up pauses the game a second after it opens";

  nav().OKButton();
  nav().NewCatUnlockPopUp("cat_5", "5", "Kind5", 4);
  // No frame runs after OKButton, so the pop-up has to be hidden within that call and stay hidden
  // when the same position comes again.
  EXPECT_FALSE(popUp->activeSelf()) << "once per position";
  EXPECT_EQ(nav().newCatAnnouncements.size(), 1u);
}

TEST_F(ShopTest, ANewCatWithoutARangeStillShowsItsPopUpAndNoPopUpLeavesTheGameFree) {
  Load({.ranges = {"1,2"}});  // nothing for position 2
  // The announcement does not depend on the quick-buy tuning: the pop-up opens and the position is
  // stored although the refresh finds no range. Positions may also be skipped, here from none
  // stored to 2.
  nav().NewCatUnlockPopUp("cat_3", "3", "Kind3", 2);
  EXPECT_TRUE(scene->Find("Canvas/NewCatPopUp")->activeSelf());
  EXPECT_TRUE(nav().uiEnabled);
  EXPECT_EQ(shownOffer(), 0) << "the bar keeps its offer";
  EXPECT_EQ(store.GetInt("NewCat"), 2);

  // A scene without the pop-up: the interface is not left busy with nothing on screen.
  store = {};
  Load({.newCatPopUp = false});
  nav().NewCatUnlockPopUp("cat_3", "3", "Kind3", 2);
  EXPECT_FALSE(nav().uiEnabled);
  EXPECT_FALSE(scene->Find("Canvas/Fader")->activeSelf());
  // The position is stored even with nothing to show, so the cat counts as announced.
  EXPECT_EQ(store.GetInt("NewCat"), 2);
}

}  // namespace
