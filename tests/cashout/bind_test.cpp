// The binding form: what it refuses, what a binding stores and opens, and how it reads when
// shown again. The account is never written to the log.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "cashout/bind.h"
#include "tests/cashout/cashout_fixture.h"

namespace {

using cashout_testing::CashoutTest;
using cashout_testing::kBind;

// Swaps the default spdlog logger for one that writes to a ring buffer, so a test can search what
// the form logged. The buffer keeps the newest 4096 messages; a test that logs more loses the
// oldest ones before it can check them.
class BindTest : public CashoutTest {
 protected:
  // The old logger is saved before the new one is installed, and the level is trace so that even
  // the lowest-level messages reach the search.
  void SetUp() override {
    sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(4096);
    previous_ = spdlog::default_logger();
    auto logger = std::make_shared<spdlog::logger>("bind-test", sink_);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  // The scene is still alive here, as the base destructor drops it, so whatever it logs on the way
  // out goes to the restored logger.
  void TearDown() override { spdlog::set_default_logger(previous_); }

  void Enter(const std::string& account, const std::string& again) {
    field("Account").Type(account);
    field("Again").Type(again);
  }
  engine::InputField& field(const std::string& name) {
    return *find(std::string(kBind) + "/" + name).GetComponent<engine::InputField>();
  }
  Bind& form() { return *find(kBind).GetComponent<Bind>(); }
  // Reads the object's own switch, not whether its parents are active too.
  bool shown(const std::string& path) { return find(path).activeSelf(); }
  std::vector<std::string> logged() { return sink_->last_formatted(); }

  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
  std::shared_ptr<spdlog::logger> previous_;
};

TEST_F(BindTest, TooShortOrMismatchedEntriesAreRefusedAndNothingIsStored) {
  struct Case {
    const char *account, *again, *message;
  };
  // The length is judged before the match: two empty entries are equal, yet get the length
  // message. The last row shows that the comparison is case-sensitive.
  const Case cases[] = {{"abcde", "abcde", "Please enter at least 6 characters"},
                        {"", "", "Please enter at least 6 characters"},
                        // Characters, not bytes: five Thai letters are fifteen bytes.
                        {"กขคงจ", "กขคงจ", "Please enter at least 6 characters"},
                        {"abcdef", "abcdeg", "Info doesn't match"},
                        {"abcdef", "ABCDEF", "Info doesn't match"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    // Load builds a new scene but keeps the store, so a key written by one case would also fail
    // the cases after it.
    Load();
    ShowWithdraw();
    Enter(c.account, c.again);
    form().BindAccount();
    EXPECT_EQ(Navigation::instance->notices().back(), c.message);
    EXPECT_FALSE(store.HasKey("Account"));
    EXPECT_FALSE(store.HasKey("Binded"));
    EXPECT_TRUE(shown(kBind)) << "the form stays";
  }
}

TEST_F(BindTest, ABindingStoresTheAccountOpensThePagesAndTheFormReadsItWhenShownAgain) {
  Load();
  store.SetFloat("Cash", 123.456f);
  store.SetInt("AdsWatched", 12);
  ShowWithdraw();
  ASSERT_TRUE(shown(kBind));
  // The label rounds 123.456 to two decimals, while the slider checked next keeps the unrounded
  // balance.
  EXPECT_EQ(text(std::string(kBind) + "/Figure"), "123.46/1500");
  EXPECT_FLOAT_EQ(find(std::string(kBind) + "/Bar").GetComponent<engine::Slider>()->value(), 123.456f);
  EXPECT_EQ(text(std::string(kBind) + "/Current"), "No account bound yet");

  Enter("abcdef", "abcdef");
  form().BindAccount();
  EXPECT_EQ(store.GetString("Account"), "abcdef");
  EXPECT_EQ(store.GetInt("Binded"), 1);
  EXPECT_TRUE(Navigation::instance->notices().empty());
  EXPECT_FALSE(shown(kBind));
  EXPECT_TRUE(shown("Canvas/Withdraw"));
  EXPECT_TRUE(Navigation::instance->uiEnabled);
  // The page was refreshed: card 0's order starts 30 ads from now.
  EXPECT_EQ(store.GetInt("Status2Ads0"), 42);
  // The balance of 123.456 is past card 0's goal of 100, so binding moves the card straight to
  // activation: 12 ads watched plus 30 gives 42.
  EXPECT_EQ(card(0).current->text, "12/42");

  // Opened again, the binding form stays away; shown on purpose, it reads the account.
  Navigation::instance->CloseWithdrawPopUp();
  ShowWithdraw();
  EXPECT_FALSE(shown(kBind));
  // Switching the object on is what makes the form read the stored account and clear both fields.
  find(kBind).SetActive(true);
  EXPECT_EQ(text(std::string(kBind) + "/Current"), "Current account\n(abcdef)");
  EXPECT_EQ(field("Account").text(), "");
  EXPECT_EQ(field("Again").text(), "");

  // A later binding replaces the account.
  Enter("ghijklm", "ghijklm");
  form().BindAccount();
  EXPECT_EQ(store.GetString("Account"), "ghijklm");

  for (const std::string& line : logged()) {
    EXPECT_EQ(line.find("abcdef"), std::string::npos) << line;
    EXPECT_EQ(line.find("ghijklm"), std::string::npos) << line;
  }
}

}  // namespace
