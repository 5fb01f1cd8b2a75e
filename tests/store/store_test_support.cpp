/*
 * Supplies the fixtures and helpers of the store tests. Temporary folders, log capture, lowered
 * capabilities and changed file modes are each set up in a constructor and undone in the
 * destructor, so they are restored even when a test stops early. RawDb reads and changes a
 * database file through plain SQLite, independently of the store. SQL errors there are reported as
 * test failures and do not throw.
 */
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>

namespace store::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // Separates folders made within one process, while the random number in the name separates
  // processes running at the same time.
  static std::atomic<int> counter{0};
  std::random_device entropy;
  const std::string name =
      "purrmerge-store-test-" + std::to_string(entropy()) + "-" + std::to_string(counter++);
  path_ = fs::temp_directory_path() / name;
  // Clears anything left under the same name, so the folder starts empty.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The overload with an error code does not throw. An exception leaving a destructor would end
  // the whole test program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// Keeps messages in memory. The base class locks mutex_ around sink_it_, so lines may arrive from
// several threads.
struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
  std::vector<Line> lines;

  std::vector<Line> Copy() {
    // Takes the same mutex as logging does, because another thread may append while the vector is
    // being copied.
    std::lock_guard lock(mutex_);
    return lines;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    // The payload is a view that need not outlive the call, so its text is copied into a string.
    lines.push_back({message.level, std::string(message.payload.data(), message.payload.size())});
  }
  void flush_() override {}
};

// The old default logger is saved in the initialiser list, before the body replaces it.
LogCapture::LogCapture() : sink_(std::make_shared<Sink>()), previous_(spdlog::default_logger()) {
  auto logger = std::make_shared<spdlog::logger>("store-test", sink_);
  // Lets every level through, where a logger's default level would drop debug and trace lines.
  logger->set_level(spdlog::level::trace);
  spdlog::set_default_logger(logger);
}

LogCapture::~LogCapture() { spdlog::set_default_logger(previous_); }

std::vector<LogCapture::Line> LogCapture::Lines() const { return sink_->Copy(); }

// All parts must occur in one and the same line, in any order, and the level must match exactly.
// With no parts, any line of that level is enough.
bool LogCapture::Has(spdlog::level::level_enum level, const std::vector<std::string>& parts) const {
  for (const Line& line : Lines()) {
    if (line.level != level) continue;
    bool all = true;
    for (const std::string& part : parts) all = all && line.text.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

bool LogCapture::Mentions(const std::string& text) const {
  for (const Line& line : Lines()) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

namespace {

#if defined(__linux__)
// Sets or clears the effective bits of the permission-override capabilities of the calling thread;
// answers whether any was effective before.
bool SetPermissionOverride(bool on) {
  // A process id of 0 means the calling thread. This version of the interface spreads the
  // capability bits over two 32-bit words, hence the array of two.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  bool had = false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    // Capability number n is bit n % 32 of word n / 32; CAP_FOWNER is 3, so it is bit 3 of word 0.
    const unsigned bit = 1u << (cap % 32);
    had = had || (data[cap / 32].effective & bit) != 0;
    if (on) {
      // Limited to permitted bits, since the kernel refuses the whole call if an effective bit is
      // not permitted.
      data[cap / 32].effective |= data[cap / 32].permitted & bit;
    } else {
      // Clears just the effective bit. The permitted one stays, which is what allows raising it
      // again later.
      data[cap / 32].effective &= ~bit;
    }
  }
  EXPECT_EQ(syscall(SYS_capset, &header, data), 0) << "capset";
  return had;
}
#else
// Answers false on other platforms, so ObeyFilePermissions has nothing to raise at the end.
bool SetPermissionOverride(bool) { return false; }
#endif

}  // namespace

ObeyFilePermissions::ObeyFilePermissions() : lowered_(SetPermissionOverride(false)) {}

ObeyFilePermissions::~ObeyFilePermissions() {
  if (lowered_) SetPermissionOverride(true);
}

ScopedMode::ScopedMode(fs::path path, fs::perms mode) : path_(std::move(path)) {
  // Reads through path_, because the parameter has been moved from. It must come before the
  // change, or the new mode would be saved as the old one.
  previous_ = fs::status(path_).permissions();
  fs::permissions(path_, mode, fs::perm_options::replace);
}

ScopedMode::~ScopedMode() {
  std::error_code ec;
  fs::permissions(path_, previous_, fs::perm_options::replace, ec);
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads raw characters, keeping whitespace and zero bytes. A stream that failed to open is at
  // its end at once, which gives the empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same size and seed give the same bytes on every run, because the standard fixes the output
// of mt19937.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

RawDb::RawDb(const fs::path& file, bool keepLog) {
  const int rc =
      sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite normally provides a handle even when opening fails, so the message can be read from it
  // and the destructor still has to close it.
  EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db_);
  if (keepLog) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

RawDb::~RawDb() { sqlite3_close_v2(db_); }

void RawDb::Exec(const std::string& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
  // The message is allocated by SQLite and must be released by it; freeing null does nothing.
  sqlite3_free(error);
}

std::vector<std::vector<std::string>> RawDb::Rows(const std::string& sql,
                                                  const std::vector<std::string>& params) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
  if (rc != SQLITE_OK) return rows;
  for (std::size_t i = 0; i < params.size(); ++i) {
    // Parameters count from 1, so params[0] fills ?1. The explicit length keeps embedded zero
    // bytes.
    sqlite3_bind_text64(statement, static_cast<int>(i + 1), params[i].data(), params[i].size(),
                        SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      // Must come before sqlite3_column_bytes: it converts the column to text, and the length is
      // then that of the text. An integer 49 comes out as "49".
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      row.push_back(text ? std::string(text, sqlite3_column_bytes(statement, c)) : "<null>");
    }
    rows.push_back(std::move(row));
  }
  // Any other code means that stepping failed part of the way; the rows read so far are still
  // returned. The message is read before finalizing.
  EXPECT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db_);
  sqlite3_finalize(statement);
  return rows;
}

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // NaNs can differ in their bits, so they are matched before the bit comparison. That
    // comparison then tells 0.0 from -0.0, which == calls equal.
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
  }
  return a == b;
}

std::string Describe(const Value& value) {
  std::ostringstream out;
  switch (value.index()) {
    case 0:
      out << "int " << std::get<std::int32_t>(value);
      break;
    case 1: {
      const float f = std::get<float>(value);
      char bits[16];
      // Eight hex digits, so floats that print alike at the stream's default precision can still
      // be told apart.
      std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(f));
      out << "float " << f << " (bits " << bits << ")";
      break;
    }
    default: {
      const std::string& s = std::get<std::string>(value);
      // Shows at most 40 bytes but gives the full size, so a 100003-byte string does not flood the
      // failure message.
      out << "string of " << s.size() << " bytes \"" << s.substr(0, 40) << (s.size() > 40 ? "..." : "")
          << "\"";
      break;
    }
  }
  return out.str();
}

std::string Describe(const std::optional<Value>& value) { return value ? Describe(*value) : "absent"; }

}  // namespace store::testing
