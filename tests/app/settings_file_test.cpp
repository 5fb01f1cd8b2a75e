/*
 * Checks how settings are put together from defaults, one TOML file and environment variables, and
 * what is reported when a source is bad. Each test writes files under its own temporary folder,
 * fills a scripted environment and calls Load, then looks at the returned settings, the list of
 * problems and the captured log. The problems are those of the latest Load, while the log grows
 * over the whole test unless it is cleared. Later tests cover URL and port checks and the rules
 * that keep the mail password private.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace {

namespace fs = std::filesystem;

// A data folder, an assets folder, a scripted environment and the log lines of one load.
class SettingsFileTest : public ::testing::Test {
 protected:
  // The process id and the test's name make the folder unique, so tests running in parallel do not
  // delete each other's files. A folder left by an earlier run is removed first.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("purrmerge-settings-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "assets" / "tuning");
    previous_ = spdlog::default_logger();
    auto logger =
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log_));
    // At trace level no line is filtered out, so the password tests see everything the load logs.
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  // The old logger has to come back before the fixture dies, because the capturing logger writes
  // into log_, a member of this fixture.
  void TearDown() override {
    spdlog::set_default_logger(previous_);
    fs::remove_all(root_);
  }

  // Makes the parent folder when needed and replaces an earlier file of the same name. The stream
  // is a temporary, so the text is flushed and the file closed before the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = root_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
  }

  // Variables are looked up in env_ alone, so the real environment of the machine cannot change a
  // result. A name that is not in the map gives null, meaning unset; otherwise the pointer leads
  // into the map's string, which stays unchanged during the load.
  app::Settings Load(const std::optional<fs::path>& file = std::nullopt) {
    problems_.clear();
    return app::LoadSettings(file, root_ / "data", root_ / "assets", &problems_, [this](const char* name) {
      const auto it = env_.find(name);
      return it == env_.end() ? static_cast<const char*>(nullptr) : it->second.c_str();
    });
  }

  // Matches a piece of the text, so a test need not fix the whole wording or the temporary path in
  // it.
  bool ProblemMentions(const std::string& text) const {
    return std::any_of(problems_.begin(), problems_.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
  }

  fs::path root_;
  std::map<std::string, std::string> env_;
  std::vector<std::string> problems_;
  std::ostringstream log_;
  std::shared_ptr<spdlog::logger> previous_;
};

// The values differ from the defaults, such as port 2525 against 587 and 1.5 seconds against 3, so
// a key that was not read would show. The base URL has no final slash, which lets a test see it
// added.
const char* const kFullFile = R"(
[tuning]
base_url = "http://127.0.0.1:8080/sheets"
wait_seconds = 1.5

[geolocation]
url = "http://127.0.0.1:8080/geo"

[smtp]
host = "mail.test"
port = 2525
user = "cats"
password = "tabby-secret-42"
from = "game@mail.test"
to = "payouts@mail.test"

[store]
link = "http://127.0.0.1/store"

[ads]
simulated_init_ok = false
feature_switch = false
rewarded_available = false
video_seconds = 2.5
)";

// The data folder holds no settings file here; that is a normal state and must not count as a
// problem.
TEST_F(SettingsFileTest, DefaultsWithoutAnyFile) {
  const app::Settings s = Load();
  EXPECT_TRUE(problems_.empty());
  const std::string base = s.tuningBaseUrl;
  // A search that may only match at position 0 works as a "starts with" check. The middle of the
  // URL depends on the temporary folder, so only its two ends are compared.
  EXPECT_EQ(base.rfind("file:///", 0), 0u) << base;
  EXPECT_EQ(base.substr(base.size() - std::string("/assets/tuning/").size()), "/assets/tuning/");
  EXPECT_EQ(s.tuningWaitSeconds, 3);
  EXPECT_EQ(s.geolocationUrl, "");
  EXPECT_EQ(s.smtp.host, "");
  EXPECT_EQ(s.smtp.port, 587);
  EXPECT_TRUE(s.ads.simulatedInitOk);
  EXPECT_TRUE(s.ads.featureSwitch);
  EXPECT_TRUE(s.ads.rewardedAvailable);
  EXPECT_EQ(s.ads.videoSeconds, 5);
  EXPECT_EQ(s.ads.fillRate, 1);
  EXPECT_TRUE(s.developerKeys);
}

TEST_F(SettingsFileTest, EveryKeyOfTheFile) {
  const app::Settings s = Load(Write("full.toml", kFullFile));
  EXPECT_TRUE(problems_.empty()) << problems_.front();
  EXPECT_EQ(s.tuningBaseUrl, "http://127.0.0.1:8080/sheets/") << "sheet names are appended after a slash";
  EXPECT_EQ(s.tuningWaitSeconds, 1.5);
  EXPECT_EQ(s.geolocationUrl, "http://127.0.0.1:8080/geo");
  EXPECT_EQ(s.smtp.host, "mail.test");
  EXPECT_EQ(s.smtp.port, 2525);
  EXPECT_EQ(s.smtp.user, "cats");
  EXPECT_EQ(s.smtp.password, "tabby-secret-42");
  EXPECT_EQ(s.smtp.from, "game@mail.test");
  EXPECT_EQ(s.smtp.to, "payouts@mail.test");
  EXPECT_EQ(s.storeLink, "http://127.0.0.1/store");
  EXPECT_FALSE(s.ads.simulatedInitOk);
  EXPECT_FALSE(s.ads.featureSwitch);
  EXPECT_FALSE(s.ads.rewardedAvailable);
  EXPECT_EQ(s.ads.videoSeconds, 2.5);
}

// The two switches are false in the file and 1 here, so a true result shows that the variable won
// over the file.
TEST_F(SettingsFileTest, EnvironmentOverridesTheFile) {
  env_ = {
      {"PURRMERGE_TUNING_URL", "http://127.0.0.1:9/env/"},
      {"PURRMERGE_TUNING_WAIT", "0.25"},
      {"PURRMERGE_GEO_URL", "http://127.0.0.1:9/where"},
      {"PURRMERGE_SMTP_HOST", "env.mail"},
      {"PURRMERGE_SMTP_PORT", "465"},
      {"PURRMERGE_SMTP_USER", "envuser"},
      {"PURRMERGE_SMTP_PASSWORD", "env-secret-77"},
      {"PURRMERGE_SMTP_FROM", "a@env"},
      {"PURRMERGE_SMTP_TO", "b@env"},
      {"PURRMERGE_STORE_LINK", "http://127.0.0.1/env-store"},
      {"PURRMERGE_ADS_INIT_OK", "1"},
      {"PURRMERGE_ADS_FEATURES", "1"},
  };
  const app::Settings s = Load(Write("full.toml", kFullFile));
  EXPECT_TRUE(problems_.empty());
  EXPECT_EQ(s.tuningBaseUrl, "http://127.0.0.1:9/env/");
  EXPECT_EQ(s.tuningWaitSeconds, 0.25);
  EXPECT_EQ(s.geolocationUrl, "http://127.0.0.1:9/where");
  EXPECT_EQ(s.smtp.host, "env.mail");
  EXPECT_EQ(s.smtp.port, 465);
  EXPECT_EQ(s.smtp.user, "envuser");
  EXPECT_EQ(s.smtp.password, "env-secret-77");
  EXPECT_EQ(s.smtp.from, "a@env");
  EXPECT_EQ(s.smtp.to, "b@env");
  EXPECT_EQ(s.storeLink, "http://127.0.0.1/env-store");
  EXPECT_TRUE(s.ads.simulatedInitOk);
  EXPECT_TRUE(s.ads.featureSwitch);
  // Not overridable from the environment: stays as the file says.
  EXPECT_FALSE(s.ads.rewardedAvailable);
}

// Each file's link names the file it came from, so the link alone tells which one was read. The
// data folder's file exists in every case, and would give itself away as "data" if it were used
// wrongly.
TEST_F(SettingsFileTest, WhichFileIsRead) {
  const fs::path given = Write("given.toml", "[store]\nlink = \"given\"\n");
  const fs::path fromEnv = Write("env.toml", "[store]\nlink = \"env\"\n");
  Write("data/settings.toml", "[store]\nlink = \"data\"\n");
  struct Case {
    std::string name;
    std::optional<fs::path> option;
    std::optional<std::string> envFile;
    std::string link;
    bool problem;
  };
  // The order is option, variable, data folder. In the last two rows the chosen file is missing:
  // the link stays empty although other files exist, because a wrong choice is reported and not
  // silently replaced.
  const std::vector<Case> cases = {
      {"option first", given, fromEnv.string(), "given", false},
      {"then the variable", std::nullopt, fromEnv.string(), "env", false},
      {"then the data folder", std::nullopt, std::nullopt, "data", false},
      {"a missing option file is not replaced by another", root_ / "nope.toml", fromEnv.string(), "", true},
      {"nor a missing variable file", std::nullopt, (root_ / "nope.toml").string(), "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env_.clear();
    // Without this entry the lookup gives null, which sends the choice on to the data folder.
    if (c.envFile) env_["PURRMERGE_SETTINGS"] = *c.envFile;
    const app::Settings s = Load(c.option);
    EXPECT_EQ(s.storeLink, c.link);
    EXPECT_EQ(!problems_.empty(), c.problem);
    if (c.problem) {
      EXPECT_TRUE(ProblemMentions("nope.toml"));
    }
  }
}

// Two kinds of damage behave differently. A syntax error drops the whole file, so a valid port on
// an earlier line is lost too; a wrong value or an unknown key costs only itself, and the good
// keys beside it still count.
TEST_F(SettingsFileTest, BadFilesKeepDefaultsAndSayWhere) {
  struct Case {
    std::string name, text;
    // Where the message points, and a piece of it.
    std::string where, says;
    int port;
    std::string link;
  };
  // The line numbers follow from the text: in the first row the doubled equals sign is on the
  // third line, hence "bad.toml:3". In the unknown key row the port of 26 on the next line is
  // still taken.
  const std::vector<Case> cases = {
      {"syntax error: whole file ignored", "[smtp]\nport = 2525\nhost = = \"x\"\n", "bad.toml:3", "ignored",
       587, ""},
      {"unterminated string", "[store]\nlink = \"http://open\n", "bad.toml:2", "ignored", 587, ""},
      {"wrong type", "[smtp]\nport = \"twenty\"\n[store]\nlink = \"kept\"\n", "bad.toml:2", "smtp.port", 587,
       "kept"},
      {"port out of range", "[smtp]\nport = 70000\n", "bad.toml:2", "smtp.port", 587, ""},
      {"bool as text", "[store]\nlink = \"kept\"\n[ads]\nfeature_switch = \"yes\"\n", "bad.toml:4",
       "ads.feature_switch", 587, "kept"},
      {"unknown key", "[smtp]\nprot = 25\nport = 26\n", "bad.toml:2", "smtp.prot", 26, ""},
      {"not a table", "store = \"x\"\n", "bad.toml:1", "store", 587, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const app::Settings s = Load(Write("bad.toml", c.text));
    ASSERT_FALSE(problems_.empty());
    EXPECT_TRUE(ProblemMentions(c.where)) << problems_.front();
    EXPECT_TRUE(ProblemMentions(c.says)) << problems_.front();
    EXPECT_EQ(s.smtp.port, c.port);
    EXPECT_EQ(s.storeLink, c.link);
    // True is the default; the row that gives the switch as text must not change it.
    EXPECT_TRUE(s.ads.featureSwitch);
  }
  EXPECT_NE(log_.str().find("bad.toml:"), std::string::npos) << "problems are logged";
}

// Dropping the file must not stop the load: the variables are applied to the defaults.
TEST_F(SettingsFileTest, MalformedFileStillTakesTheEnvironment) {
  env_ = {{"PURRMERGE_TUNING_URL", "http://127.0.0.1:1/t/"}};
  const app::Settings s = Load(Write("bad.toml", "[[[\n"));
  EXPECT_FALSE(problems_.empty());
  EXPECT_EQ(s.tuningBaseUrl, "http://127.0.0.1:1/t/");
}

// Each variable is judged alone. The one valid value, "0" for the features, takes effect among
// three bad ones, which are reported and leave their defaults in place.
TEST_F(SettingsFileTest, BadEnvironmentValuesAreIgnored) {
  env_ = {{"PURRMERGE_ADS_INIT_OK", "yes"},
          {"PURRMERGE_ADS_FEATURES", "0"},
          {"PURRMERGE_SMTP_PORT", "25x"},
          {"PURRMERGE_TUNING_WAIT", "-1"}};
  const app::Settings s = Load();
  EXPECT_EQ(s.tuningWaitSeconds, 3);
  EXPECT_TRUE(ProblemMentions("PURRMERGE_TUNING_WAIT"));
  EXPECT_TRUE(s.ads.simulatedInitOk);
  EXPECT_FALSE(s.ads.featureSwitch);
  EXPECT_EQ(s.smtp.port, 587);
  EXPECT_TRUE(ProblemMentions("PURRMERGE_ADS_INIT_OK"));
  EXPECT_TRUE(ProblemMentions("PURRMERGE_SMTP_PORT"));
}

// Loads the password in every way a message might quote it, then searches the whole log once,
// since the log is not cleared between the loads.
TEST_F(SettingsFileTest, PasswordNeverReachesTheLog) {
  const std::string fileSecret = "tabby-secret-42", envSecret = "env-secret-77";
  Load(Write("full.toml", kFullFile));
  // A misspelt key is reported as unknown; the message may name the key but not its value.
  Load(Write("typo.toml", std::string("[smtp]\npasword = \"") + fileSecret + "\"\n"));
  // A number where text is expected is a type error, whose message must not show the number.
  Load(Write("number.toml", "[smtp]\npassword = 918273645\n"));
  // The missing closing quote makes a syntax error on the very line that holds the password, where
  // a parser message could repeat the source text.
  Load(Write("broken.toml", std::string("[smtp]\npassword = \"") + fileSecret + "\n"));
  env_ = {{"PURRMERGE_SMTP_PASSWORD", envSecret}};
  Load(Write("full.toml", kFullFile));
  const std::string log = log_.str();
  // Without this check an empty log would pass the three searches below.
  EXPECT_NE(log.find("mail.test"), std::string::npos) << "the load is logged at all";
  EXPECT_EQ(log.find(fileSecret), std::string::npos) << log;
  EXPECT_EQ(log.find(envSecret), std::string::npos) << log;
  EXPECT_EQ(log.find("918273645"), std::string::npos) << log;
}

// The two addresses are fetched by the HTTP client, so anything it cannot fetch is a bad
// setting when read: the tuning falls back to the embedded sheets, the geolocation stays off.
TEST_F(SettingsFileTest, AddressesThatAreNotHttpOrFileUrlsAreBadSettings) {
  struct Case {
    std::string name, url;
    bool good;
  };
  // A file URL may have no host or localhost; another host would mean a file on another machine,
  // which is refused. An http URL needs a host, so a port alone is not enough.
  const std::vector<Case> cases = {
      {"http", "http://127.0.0.1:8080/sheets/", true},
      {"https", "https://config.test/sheets/", true},
      {"file", "file:///srv/tuning/", true},
      {"file of this machine", "file://localhost/srv/tuning/", true},
      {"another scheme", "ftp://config.test/sheets/", false},
      {"no scheme", "config.test/sheets/", false},
      {"no host", "http://:8080/sheets/", false},
      {"file of another machine", "file://elsewhere.test/srv/tuning/", false},
      {"spaces", "http://config test/sheets/", false},
      {"a word", "sheets", false},
  };
  // Built from the same assets folder that Load passes on, so it equals the default the load falls
  // back to.
  const std::string fallback = app::DefaultTuningBaseUrl(root_ / "assets");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string withSlash = c.url.back() == '/' ? c.url : c.url + "/";
    // From the file.
    env_.clear();
    app::Settings s = Load(Write(
        "urls.toml", "[tuning]\nbase_url = \"" + c.url + "\"\n[geolocation]\nurl = \"" + c.url + "\"\n"));
    EXPECT_EQ(s.tuningBaseUrl, c.good ? withSlash : fallback);
    EXPECT_EQ(s.geolocationUrl, c.good ? c.url : "");
    // A bad address is reported once for each of the two settings that hold it.
    EXPECT_EQ(problems_.size(), c.good ? 0u : 2u);
    if (!c.good) {
      EXPECT_TRUE(ProblemMentions("urls.toml:2: tuning.base_url is not an http, https or file URL"));
      EXPECT_TRUE(ProblemMentions("urls.toml:4: geolocation.url is not an http, https or file URL"));
    }
    // From the environment, over a good file.
    env_ = {{"PURRMERGE_TUNING_URL", c.url}, {"PURRMERGE_GEO_URL", c.url}};
    // The file sets only the geolocation. A bad variable therefore leaves the file's address
    // there, while the tuning, set nowhere else, goes back to the default.
    s = Load(Write("good.toml", "[geolocation]\nurl = \"https://geo.test/json\"\n"));
    EXPECT_EQ(s.tuningBaseUrl, c.good ? withSlash : fallback);
    EXPECT_EQ(s.geolocationUrl, c.good ? c.url : "https://geo.test/json");
    EXPECT_EQ(problems_.size(), c.good ? 0u : 2u);
    if (!c.good) {
      EXPECT_TRUE(ProblemMentions("PURRMERGE_TUNING_URL is not an http, https or file URL"));
      EXPECT_TRUE(ProblemMentions("PURRMERGE_GEO_URL is not an http, https or file URL"));
    }
  }
}

// Spaces and signs, which common number parsers accept, are refused here, as are 0, 65536 and a
// number too long for an int.
TEST_F(SettingsFileTest, APortFromTheEnvironmentIsDigitsAlone) {
  struct Case {
    std::string value;
    int port;
  };
  const std::vector<Case> cases = {
      {"2525", 2525}, {" 2525", 587}, {"\t2525", 587},
      {"2525 ", 587}, {"+2525", 587}, {"-25", 587},
      {"0", 587},     {"65536", 587}, {"99999999999999999999", 587},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.value + "\"");
    env_ = {{"PURRMERGE_SMTP_PORT", c.value}};
    const app::Settings s = Load();
    EXPECT_EQ(s.smtp.port, c.port);
    // No valid row uses 587, so a port of 587 always means that the value was refused and must
    // have been reported.
    EXPECT_EQ(ProblemMentions("PURRMERGE_SMTP_PORT"), c.port == 587);
  }
}

}  // namespace

// The mail password may live in a file of its own that only its owner can reach; one that
// others could read or change is refused, so a password that may be known is never used.
TEST_F(SettingsFileTest, TheMailPasswordFileMustBeTheOwnersAlone) {
  const std::string secret = "whiskers-secret-99";
  struct Case {
    std::string name;
    fs::perms mode;
    std::string content;
    std::string password;
    std::string problem;  // a piece of the problem, or empty for none
  };
  using P = fs::perms;
  // One final line break, LF or CRLF, is removed and those inside are kept: "a\nb\n" gives "a\nb".
  // A lone line break therefore leaves an empty password, which is a problem. Any access for the
  // group or others refuses the file, even write access without read.
  const std::vector<Case> cases = {
      {"owner only", P::owner_read | P::owner_write, secret + "\n", secret, ""},
      {"read only by the owner, CRLF", P::owner_read, secret + "\r\n", secret, ""},
      {"line breaks inside are kept", P::owner_read, "a\nb\n", "a\nb", ""},
      {"others may read it", P::owner_read | P::owner_write | P::others_read, secret, "", "other users"},
      {"the group may read it", P::owner_read | P::group_read, secret, "", "chmod 600"},
      {"others may write it", P::owner_read | P::others_write, secret, "", "other users"},
      {"empty", P::owner_read, "\n", "", "empty"},
      {"too large", P::owner_read, std::string(5000, 'x'), "", "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Write("password", c.content);
    fs::permissions(file, c.mode);
    env_ = {{"PURRMERGE_SMTP_PASSWORD_FILE", file.string()}};
    const app::Settings s = Load();
    EXPECT_EQ(s.smtp.password, c.password);
    // The path is kept in the settings even when the file itself is refused.
    EXPECT_EQ(s.smtp.passwordFile, file.string());
    if (c.problem.empty()) {
      EXPECT_TRUE(problems_.empty()) << problems_.front();
    } else {
      EXPECT_TRUE(ProblemMentions(c.problem)) << (problems_.empty() ? "no problem" : problems_.front());
      EXPECT_TRUE(ProblemMentions(file.string()));
    }
    // Some rows leave the file read-only; the owner needs write access again, or the next row
    // could not rewrite the same file.
    fs::permissions(file, P::owner_all);
  }
  EXPECT_EQ(log_.str().find(secret), std::string::npos) << "never logged";
}

// Goes through the sources in turn: a password file named in the settings file, a password
// variable over it, then a password file named by a variable that cannot be used.
TEST_F(SettingsFileTest, ThePasswordFileFromTheFileOrTheEnvironmentAndTheVariableWinsOverIt) {
  const fs::path file = Write("secret.txt", "from-file\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path settings = Write("s.toml", "[smtp]\npassword_file = \"" + file.string() +
                                                "\"\nca_file = \"/etc/purrmerge/mail-ca.pem\"\n");
  app::Settings s = Load(settings);
  EXPECT_TRUE(problems_.empty()) << problems_.front();
  EXPECT_EQ(s.smtp.password, "from-file");
  EXPECT_EQ(s.smtp.caFile, "/etc/purrmerge/mail-ca.pem");

  env_ = {{"PURRMERGE_SMTP_PASSWORD", "from-env"}, {"PURRMERGE_SMTP_CA_FILE", "/tmp/ca.pem"}};
  // The file is now open to others and would be reported if it were read, so an empty problem list
  // shows that the variable made the load skip it.
  fs::permissions(file, fs::perms::owner_all | fs::perms::others_read);
  s = Load(settings);
  EXPECT_EQ(s.smtp.password, "from-env");
  EXPECT_EQ(s.smtp.caFile, "/tmp/ca.pem");
  EXPECT_TRUE(problems_.empty()) << "the file is not read at all";

  env_ = {{"PURRMERGE_SMTP_PASSWORD_FILE", (root_ / "missing").string()}};
  s = Load();
  EXPECT_EQ(s.smtp.password, "");
  EXPECT_TRUE(ProblemMentions("does not exist"));
  // A folder exists but holds no password, so it gets a message different from that of a missing
  // path.
  env_ = {{"PURRMERGE_SMTP_PASSWORD_FILE", root_.string()}};
  s = Load();
  EXPECT_TRUE(ProblemMentions("not a regular file"));
}

// Unlike a separate password file, a settings file that others can read is still used, password
// included; the load only logs a warning.
TEST_F(SettingsFileTest, APasswordInASettingsFileOthersCanReadIsWarnedAbout) {
  const fs::path settings = Write("s.toml", "[smtp]\npassword = \"in-the-file\"\n");
  fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  EXPECT_EQ(Load(settings).smtp.password, "in-the-file");
  EXPECT_NE(log_.str().find("other users can read it"), std::string::npos) << log_.str();
  // The warning from the first load has to be cleared, or the last search would find it again.
  log_.str("");
  fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
  Load(settings);
  EXPECT_EQ(log_.str().find("other users can read it"), std::string::npos);
}
