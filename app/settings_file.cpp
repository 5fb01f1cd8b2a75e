/*
 * Builds the settings in layers: the defaults in the Settings struct, then a TOML file, then
 * environment variables, each overriding the one before. LoadSettings runs a Loader through these
 * steps in that order, and the mail password file is read only in the last one, when both layers
 * have had their say about its path. A bad value does not stop the load: it is logged, added to a
 * list of problems, and the field keeps what it had.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>
#include <toml++/toml.h>

#include "app/settings_text.h"
#include "platform/net/curl_url.h"
#include "platform/net/http_client.h"

namespace app {
namespace {

// Every key the file may hold, by table; anything else is probably a typo.
const std::map<std::string, std::set<std::string>, std::less<>>& KnownKeys() {
  // Keep this in step with ReadFile: a key read there but absent here would take effect and still
  // be reported as unknown. The transparent std::less<> lets the table name be looked up without
  // first making a std::string of it.
  static const std::map<std::string, std::set<std::string>, std::less<>> keys = {
      {"tuning", {"base_url", "wait_seconds"}},
      {"geolocation", {"url"}},
      {"smtp", {"host", "port", "user", "password", "password_file", "from", "to", "ca_file"}},
      {"store", {"link"}},
      {"ads", {"simulated_init_ok", "feature_switch", "rewarded_available", "fill_rate", "video_seconds"}},
      {"developer", {"keys", "pseudo_locale"}},
  };
  return keys;
}

// Serves a single LoadSettings call. It keeps references to the problem list and the environment
// lookup, so it must not outlive either.
class Loader {
 public:
  Loader(std::vector<std::string>& problems, const EnvLookup& env) : problems_(problems), env_(env) {}

  // Logs before the move, which leaves the message's content unspecified.
  void Problem(std::string message) {
    spdlog::error("settings: {}", message);
    problems_.push_back(std::move(message));
  }

  // The file to read, or none for the defaults.
  std::optional<std::filesystem::path> ChooseFile(const std::optional<std::filesystem::path>& given,
                                                  const std::filesystem::path& dataDir) {
    // A path given explicitly never falls through to the next place: if it is not a file, the
    // defaults are used, so a mistyped path does not quietly pick up other settings.
    if (given) {
      const std::string notAFile = NotAFileProblem(*given);
      if (notAFile.empty()) return given;
      Problem(given->string() + ": the settings file given with --settings " + notAFile + "; using defaults");
      return std::nullopt;
    }
    // An empty variable counts as unset and leads on to the data folder, while one naming a bad
    // path ends the search as --settings does.
    if (const char* env = env_("PURRMERGE_SETTINGS"); env && *env) {
      const std::string notAFile = NotAFileProblem(env);
      if (notAFile.empty()) return std::filesystem::path(env);
      Problem(std::string(env) + ": the settings file in PURRMERGE_SETTINGS " + notAFile +
              "; using defaults");
      return std::nullopt;
    }
    // The file in the data folder is optional, but one that is there and not a file is told.
    const std::filesystem::path inData = dataDir / "settings.toml";
    const std::string notAFile = NotAFileProblem(inData);
    if (notAFile.empty()) return inData;
    std::error_code ec;
    // symlink_status does not follow links, so a settings.toml that links to nothing still counts
    // as being there and is reported. Only when the name itself is absent do the defaults apply
    // without a message.
    if (std::filesystem::symlink_status(inData, ec).type() != std::filesystem::file_type::not_found)
      Problem(inData.string() + ": the settings file " + notAFile + "; using defaults");
    return std::nullopt;
  }

  // False when the file is not TOML and nothing of it was used.
  bool ReadFile(const std::filesystem::path& path, Settings& s) {
    file_ = path.string();
    // Checked before parsing: some shapes of text exhaust the parser itself.
    std::string why;
    const std::optional<std::string> text = ReadSettingsText(path, &why);
    if (!text) {
      Problem(
          fmt::format("{}: a bad settings file: {}; the whole file is ignored, using defaults", file_, why));
      return false;
    }
    toml::table root;
    try {
      // The root is assigned only when the whole text parses, so a syntax error on the last line
      // leaves every field of the settings at its default.
      root = toml::parse(*text, file_);
    } catch (const toml::parse_error& e) {
      Problem(fmt::format("{}:{}: {}; the whole file is ignored, using defaults", file_,
                          e.source().begin.line, e.description()));
      return false;
    }
    // Unknown names are only reported; the known ones in the same file are still read below.
    WarnUnknown(root);
    // Each of these readers writes its field only when the key is present and its value passes the
    // check, which is how the defaults survive without being repeated here.
    Url(root, "tuning.base_url", s.tuningBaseUrl);
    Seconds(root, "tuning.wait_seconds", s.tuningWaitSeconds);
    Url(root, "geolocation.url", s.geolocationUrl);
    String(root, "smtp.host", s.smtp.host);
    Port(root, "smtp.port", s.smtp.port);
    String(root, "smtp.user", s.smtp.user);
    String(root, "smtp.password", s.smtp.password);
    // This only warns and the password stays in use, whereas a password file that others can reach
    // is refused in ReadPasswordFile.
    if (root.at_path("smtp.password") && ReadableByOthers(path))
      spdlog::warn(
          "settings: {} holds the mail password and other users can read it; keep the password in "
          "smtp.password_file (a file only you can read) or PURRMERGE_SMTP_PASSWORD instead",
          file_);
    String(root, "smtp.password_file", s.smtp.passwordFile);
    String(root, "smtp.from", s.smtp.from);
    String(root, "smtp.to", s.smtp.to);
    String(root, "smtp.ca_file", s.smtp.caFile);
    String(root, "store.link", s.storeLink);
    Bool(root, "ads.simulated_init_ok", s.ads.simulatedInitOk);
    Bool(root, "ads.feature_switch", s.ads.featureSwitch);
    Bool(root, "ads.rewarded_available", s.ads.rewardedAvailable);
    Fraction(root, "ads.fill_rate", s.ads.fillRate);
    Seconds(root, "ads.video_seconds", s.ads.videoSeconds);
    Bool(root, "developer.keys", s.developerKeys);
    Bool(root, "developer.pseudo_locale", s.pseudoLocale);
    return true;
  }

  // Runs after ReadFile so that a variable beats the file. Unset, empty and invalid variables
  // leave the earlier value, so a variable cannot be used to blank a setting made in the file.
  void ReadEnvironment(Settings& s) {
    EnvUrl("PURRMERGE_TUNING_URL", s.tuningBaseUrl);
    EnvSeconds("PURRMERGE_TUNING_WAIT", s.tuningWaitSeconds);
    EnvUrl("PURRMERGE_GEO_URL", s.geolocationUrl);
    EnvString("PURRMERGE_SMTP_HOST", s.smtp.host);
    if (const char* v = Env("PURRMERGE_SMTP_PORT")) {
      // Digits only: no spaces or sign before them, nothing after.
      const std::string_view text(v);
      int port = 0;
      // The whole text must be consumed: "587" gives 587, "587x" stops before the end, "+587" does
      // not parse, and "-587" and "70000" parse but fall outside the range.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
      if (error == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535) {
        s.smtp.port = port;
      } else {
        Problem(fmt::format("PURRMERGE_SMTP_PORT=\"{}\" is not a port number (1..65535); ignored", v));
      }
    }
    EnvString("PURRMERGE_SMTP_USER", s.smtp.user);
    // Must come before the password is settled, so that a path from the environment replaces the
    // one from the settings file.
    EnvString("PURRMERGE_SMTP_PASSWORD_FILE", s.smtp.passwordFile);
    // The password in the environment wins; else the password file's, when there is one.
    if (const char* password = Env("PURRMERGE_SMTP_PASSWORD")) {
      s.smtp.password = password;
    } else if (!s.smtp.passwordFile.empty()) {
      // A good password file also beats smtp.password from the settings file; if it is refused,
      // that earlier password stays.
      ReadPasswordFile(s.smtp.passwordFile, s.smtp.password);
    }
    EnvString("PURRMERGE_SMTP_FROM", s.smtp.from);
    EnvString("PURRMERGE_SMTP_TO", s.smtp.to);
    EnvString("PURRMERGE_SMTP_CA_FILE", s.smtp.caFile);
    EnvString("PURRMERGE_STORE_LINK", s.storeLink);
    // Just these two of the ads settings have a variable; the others come from the file alone.
    EnvBool("PURRMERGE_ADS_INIT_OK", s.ads.simulatedInitOk);
    EnvBool("PURRMERGE_ADS_FEATURES", s.ads.featureSwitch);
    EnvBool("PURRMERGE_DEVELOPER_KEYS", s.developerKeys);
    EnvBool("PURRMERGE_PSEUDO_LOCALE", s.pseudoLocale);
  }

 private:
  std::string Where(const toml::node& node) const {
    return fmt::format("{}:{}", file_, node.source().begin.line);
  }

  // Checks two levels, the tables and their keys. A misspelt table is reported once and its keys
  // are passed over. The type of a known key's value is left to the reader for that key.
  void WarnUnknown(const toml::table& root) {
    for (const auto& [key, node] : root) {
      const auto known = KnownKeys().find(key.str());
      if (known == KnownKeys().end()) {
        Problem(fmt::format("{}: unknown setting \"{}\"; ignored", Where(node), key.str()));
        continue;
      }
      const toml::table* table = node.as_table();
      if (!table) {
        // With smtp = "x" in the file, for instance, the lookups of smtp.host and its fellows find
        // nothing and those fields keep their defaults.
        Problem(fmt::format("{}: \"{}\" must be a table; ignored", Where(node), key.str()));
        continue;
      }
      for (const auto& [inner, value] : *table)
        if (!known->second.count(std::string(inner.str())))
          Problem(
              fmt::format("{}: unknown setting \"{}.{}\"; ignored", Where(value), key.str(), inner.str()));
    }
  }

  // Values are never quoted in messages: one of them is the mail password.
  void WrongType(const toml::node& node, std::string_view path, std::string_view expected) {
    Problem(fmt::format("{}: {} must be {}; the default is kept", Where(node), path, expected));
  }

  void String(const toml::table& root, std::string_view path, std::string& out) {
    // at_path splits the path at its dots and gives an empty view when a part is missing, so an
    // absent key returns without a message.
    const toml::node_view node = root.at_path(path);
    if (!node) return;
    if (const auto* v = node.as_string()) {
      out = v->get();
    } else {
      WrongType(*node.node(), path, "a string");
    }
  }

  // An address the HTTP client fetches: http or https with a host, or a file URL. An empty
  // text leaves the default as an absent key does.
  void Url(const toml::table& root, std::string_view path, std::string& out) {
    // Starts from the current value, so an absent key, a wrong type (already reported by String)
    // and an unchanged address all look the same and stop at the comparison.
    std::string value = out;
    String(root, path, value);
    if (value == out) return;
    if (std::string why; !value.empty() && !net::ParseFetchUrl(value, &why)) {
      // The node can be dereferenced here: the value differs from the default only if String found
      // a text at this path.
      Problem(fmt::format("{}: {} is not an http, https or file URL ({}); the default is kept",
                          Where(*root.at_path(path).node()), path, why));
      return;
    }
    out = std::move(value);
  }

  void Bool(const toml::table& root, std::string_view path, bool& out) {
    const toml::node_view node = root.at_path(path);
    if (!node) return;
    if (const auto* v = node.as_boolean()) {
      out = v->get();
    } else {
      WrongType(*node.node(), path, "true or false");
    }
  }

  void Port(const toml::table& root, std::string_view path, int& out) {
    const toml::node_view node = root.at_path(path);
    if (!node) return;
    const auto* v = node.as_integer();
    // The range is checked on TOML's 64-bit integer before the cast, so 4294967377 is refused and
    // cannot wrap round to 81.
    if (v && v->get() >= 1 && v->get() <= 65535) {
      out = static_cast<int>(v->get());
    } else {
      WrongType(*node.node(), path, "a port number (1..65535)");
    }
  }

  void Seconds(const toml::table& root, std::string_view path, double& out) {
    const toml::node_view node = root.at_path(path);
    if (!node) return;
    std::optional<double> value;
    // TOML keeps 2 and 2.0 as different types, and people write both; at most one of these two
    // lines matches.
    if (const auto* f = node.as_floating_point()) value = f->get();
    if (const auto* i = node.as_integer()) value = static_cast<double>(i->get());
    // Written so that a value must pass to be used: TOML allows nan and inf, and both fail these
    // comparisons, as does -0.5.
    if (value && *value >= 0 && *value < 1e6) {
      out = *value;
    } else {
      WrongType(*node.node(), path, "a number of seconds (0 or more)");
    }
  }

  void Fraction(const toml::table& root, std::string_view path, double& out) {
    const toml::node_view node = root.at_path(path);
    if (!node) return;
    std::optional<double> value;
    if (const auto* f = node.as_floating_point()) value = f->get();
    if (const auto* i = node.as_integer()) value = static_cast<double>(i->get());
    // Both ends are allowed, so 0 and 1 may be written as integers; nan fails here too.
    if (value && *value >= 0 && *value <= 1) {
      out = *value;
    } else {
      WrongType(*node.node(), path, "a number from 0 to 1");
    }
  }

  static bool ReadableByOthers(const std::filesystem::path& path) {
    std::error_code ec;
    const auto perms = std::filesystem::status(path, ec).permissions();
    using P = std::filesystem::perms;
    // Any right for group or others counts, not just reading: mode 0640 leaves 0040 after the mask
    // and answers true, 0600 leaves nothing and answers false.
    return !ec && (perms & (P::group_all | P::others_all)) != P::none;
  }

  // The password in a file that only its owner may read or write; a file others can reach
  // is refused (the password may already be known), as is anything but a small regular
  // file. One trailing line break is not part of the password.
  void ReadPasswordFile(const std::filesystem::path& path, std::string& out) {
    constexpr std::uintmax_t kMostBytes = 4096;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
      Problem(fmt::format("{}: the mail password file does not exist; no password from it", path.string()));
      return;
    }
    // Type and size are checked before the file is opened, because reading a named pipe could wait
    // for ever and a device may have no end.
    if (!std::filesystem::is_regular_file(status)) {
      Problem(fmt::format("{}: the mail password file is not a regular file; no password from it",
                          path.string()));
      return;
    }
    if (ReadableByOthers(path)) {
      Problem(
          fmt::format("{}: the mail password file can be read or written by other users (mode {:03o}); "
                      "allow its owner only (chmod 600). The password in it is not used",
                      path.string(), static_cast<unsigned>(status.permissions()) & 0777u));
      return;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Exactly 4096 bytes still passes.
    if (ec || size > kMostBytes) {
      Problem(fmt::format("{}: the mail password file is larger than {} bytes; no password from it",
                          path.string(), kMostBytes));
      return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit and ends up here. The iterators read the stream's
    // buffer directly and leave its state alone, so a normal read still finds it good.
    if (!in.good() && !in.eof()) {
      Problem(fmt::format("{}: the mail password file cannot be read; no password from it", path.string()));
      return;
    }
    // The order matters for Windows line ends: "abc\r\n" loses the line feed first, then the
    // carriage return, and becomes "abc". Of two trailing line feeds only the last goes. Spaces
    // are kept, as they may belong to the password.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) {
      Problem(fmt::format("{}: the mail password file is empty; no password from it", path.string()));
      return;
    }
    // The only place that writes the result; every refusal above returns with the earlier password
    // untouched.
    out = std::move(text);
  }

  // A variable that is set and not empty.
  const char* Env(const char* name) {
    const char* v = env_(name);
    return v && *v ? v : nullptr;
  }

  void EnvString(const char* name, std::string& out) {
    if (const char* v = Env(name)) out = v;
  }

  void EnvUrl(const char* name, std::string& out) {
    const char* v = Env(name);
    if (!v) return;
    if (std::string why; !net::ParseFetchUrl(v, &why)) {
      Problem(fmt::format("{} is not an http, https or file URL ({}); ignored", name, why));
      return;
    }
    out = v;
  }

  void EnvSeconds(const char* name, double& out) {
    const char* v = Env(name);
    if (!v) return;
    // Digits with an optional fraction; no sign, exponent or trailing text.
    const std::string_view text(v);
    // "2.5", ".5" and "5." pass; "1e3", "-1", "1.2.3" and a lone "." do not. Env has already ruled
    // out an empty text.
    const bool plain = text.find_first_not_of("0123456789.") == std::string_view::npos &&
                       std::count(text.begin(), text.end(), '.') <= 1 && text != ".";
    const double seconds = plain ? std::strtod(v, nullptr) : -1;
    // plain is tested again because the -1 used for a bad text would pass the upper limit. No
    // lower limit is needed, since a sign never gets this far.
    if (plain && seconds < 1e6) {
      out = seconds;
    } else {
      Problem(fmt::format("{}=\"{}\" is not a number of seconds (0 or more); ignored", name, v));
    }
  }

  void EnvBool(const char* name, bool& out) {
    const char* v = Env(name);
    if (!v) return;
    const std::string_view text(v);
    // Just these four spellings are taken, and case matters: "TRUE" or "yes" is reported and the
    // earlier value stays.
    if (text == "1" || text == "true") {
      out = true;
    } else if (text == "0" || text == "false") {
      out = false;
    } else {
      Problem(fmt::format("{}=\"{}\" must be 0 or 1; ignored", name, v));
    }
  }

  std::vector<std::string>& problems_;
  const EnvLookup& env_;
  // Set by ReadFile before anything else, since Where and the parse messages put it in front of
  // the line number.
  std::string file_;
};

}  // namespace

std::string DefaultTuningBaseUrl(const std::filesystem::path& assetsDir) {
  // Joining an empty name makes the path end in a separator, which marks it as a folder.
  return net::FileUrl(assetsDir / "tuning" / "");
}

Settings LoadSettings(const std::optional<std::filesystem::path>& file, const std::filesystem::path& dataDir,
                      const std::filesystem::path& assetsDir, std::vector<std::string>* problems,
                      const EnvLookup& env) {
  std::vector<std::string> local;
  // Without a list from the caller the messages go to a local one and are dropped on return; they
  // have been logged by then. A caller's list is added to, not cleared.
  Loader loader(problems ? *problems : local, env);
  Settings s;
  const std::optional<std::filesystem::path> chosen = loader.ChooseFile(file, dataDir);
  // False when there was no file or it could not be parsed, in which case the summary below says
  // "defaults".
  const bool fromFile = chosen && loader.ReadFile(*chosen, s);
  loader.ReadEnvironment(s);
  // Filled in only after both layers have left it empty. It also has to come before the call to
  // back() below, which needs a text that is not empty.
  if (s.tuningBaseUrl.empty()) s.tuningBaseUrl = DefaultTuningBaseUrl(assetsDir);
  // Sheet names are appended to the base address.
  if (s.tuningBaseUrl.back() != '/') s.tuningBaseUrl += '/';
  // One line with the values in effect after all layers. For the password it says only whether one
  // is set, never its text.
  spdlog::info(
      "settings from {}: tuning {} (waits {} s), geolocation {}, mail server {}:{} as \"{}\" ({}), store "
      "link {}, "
      "simulated "
      "ads "
      "init {} features {} rewarded {} fill {} video {} s, developer keys {}, test language {}",
      fromFile ? chosen->string() : "defaults", s.tuningBaseUrl, s.tuningWaitSeconds,
      s.geolocationUrl.empty() ? "not configured" : s.geolocationUrl,
      s.smtp.host.empty() ? "not configured" : s.smtp.host, s.smtp.port, s.smtp.user,
      s.smtp.password.empty() ? "no password" : "a password is set",
      s.storeLink.empty() ? "none" : s.storeLink, s.ads.simulatedInitOk, s.ads.featureSwitch,
      s.ads.rewardedAvailable, s.ads.fillRate, s.ads.videoSeconds, s.developerKeys, s.pseudoLocale);
  return s;
}

}  // namespace app
