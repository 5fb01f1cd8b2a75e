// Replays a driver scenario with the game library built for the browser, under node (which
// reaches the host's files directly), printing each reply line as the desktop's --script does.
// The outside world is the desktop build's where it needs no thread or curl: the assets' own
// tuning sheets read from file URLs, no mail; the store in memory, or with --sqlite the SQLite
// file store (which asks for a writer thread).
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "frontends/headless/driver.h"
#include "frontends/headless/scenario.h"
#include "platform/net/file_download.h"
#include "platform/store/sqlite_store.h"
#include "scene/game_session.h"
#include "scene/session_platform.h"

namespace {

// Answers file URLs, a piece of the file per poll; everything else fails as an unreachable host.
class FileUrlClient final : public net::HttpClient {
 public:
  RequestId Get(const std::string& url, Callback done) override {
    const RequestId id = ++last_;
    Request& r = requests_[id];
    r.done = std::move(done);
    if (url.rfind("file://", 0) == 0)
      r.file = std::make_unique<net::FileDownload>(Decode(url.substr(7)), 8 << 20);
    r.url = url;
    return id;
  }
  void Cancel(RequestId id) override { requests_.erase(id); }
  void Poll() override {
    for (auto it = requests_.begin(); it != requests_.end();) {
      Request& r = it->second;
      if (r.file) {
        r.file->Step(1 << 20);
        if (!r.file->finished()) {
          ++it;
          continue;
        }
      }
      net::HttpResult result =
          r.file ? r.file->TakeResult() : net::HttpResult{false, 0, {}, "no network here"};
      Callback done = std::move(r.done);
      it = requests_.erase(it);
      done(std::move(result));
    }
  }
  std::vector<std::string> InFlight() const override {
    std::vector<std::string> urls;
    for (const auto& [id, r] : requests_) urls.push_back(r.url);
    return urls;
  }

 private:
  struct Request {
    std::string url;
    Callback done;
    std::unique_ptr<net::FileDownload> file;
  };
  static std::string Decode(const std::string& path) {
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '%' && i + 2 < path.size()) {
        out += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += path[i];
      }
    }
    return out;
  }
  RequestId last_ = 0;
  std::map<RequestId, Request> requests_;
};

class NoMail final : public net::MailSender {
 public:
  void SendAsync(net::MailServer, net::MailMessage, std::string token, Callback done) override {
    net::MailResult result;
    result.token = std::move(token);
    result.error = "no mail here";
    done(result);
  }
};

bool useSqlite = false;

}  // namespace

namespace scene {

std::unique_ptr<store::KeyValueStore> OpenFileStore(const std::filesystem::path& dataDir,
                                                    std::function<std::int64_t()> unixSeconds) {
  if (!useSqlite) return std::make_unique<store::MemoryStore>();
  store::SqliteStoreOptions options;
  options.unixSeconds = std::move(unixSeconds);
  return std::make_unique<store::SqliteStore>(dataDir, options);
}
std::unique_ptr<net::HttpClient> MakeHttpClient() { return std::make_unique<FileUrlClient>(); }
std::unique_ptr<net::MailSender> MakeMailSender() { return std::make_unique<NoMail>(); }

}  // namespace scene

int Replay(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: replay ASSETS SCENARIO DATA_DIR [--sqlite]\n";
    return 2;
  }
  useSqlite = argc > 4 && std::string(argv[4]) == "--sqlite";
  std::string error;
  const auto scenario = headless::LoadScenario(argv[2], &error);
  if (!scenario) {
    std::cerr << "replay: " << error << "\n";
    return 1;
  }
  scene::SessionDef def;
  def.assetsDir = argv[1];
  def.dataDir = argv[3];
  def.seed = 1;
  def.startUnixSeconds = 1773108000;  // 2026-03-10T02:00:00Z
  def.utcOffsetSeconds = 0;
  auto session = std::make_unique<scene::GameSession>(def);
  if (!session->ok()) {
    std::cerr << "replay: " << session->error() << "\n";
    return 1;
  }
  headless::Driver driver(std::move(session), 60);
  const headless::ReplayResult result = driver.Replay(*scenario, &std::cout);
  if (result.failed) {
    std::cerr << "replay: " << scenario->Where(*result.failed) << ": " << result.error << "\n";
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  // What the browser's runtime cannot do (start a thread) shows as an exception.
  try {
    return Replay(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "replay: " << e.what() << "\n";
    return 1;
  }
}
