/*
 * Exercises CurlHttpClient over loopback connections and temporary files, and compares the fake
 * client and the address helpers with it. A request is started with Get, moves on only while the
 * test calls Poll, and hands its HttpResult to a callback that runs inside Poll on the test's
 * thread. The fixture runs the HTTP server on threads of its own; handlers and test body meet
 * through a gate and two atomic flags, which let a test hold a response back and know that its
 * request has arrived. EndlessServer stands beside it with a raw socket, for a body that has
 * neither length nor end.
 */
#include "platform/net/curl_http_client.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/net/fake_http_client.h"
#include "tests/net/fifo_rescue.h"
#include "tests/net/test_server.h"

namespace {

using net::CurlHttpClient;
using net::HttpResult;
using nettest::Gate;
using nettest::PollUntil;
using nettest::TestServer;

// Small enough that the exact boundary is cheap to serve: 1024 bytes must pass and 1025 must fail.
// The number also appears in the expected error text, "larger than 1024".
constexpr std::size_t kCap = 1024;

// Answers of /answer/<status>: the status with this body.
const std::map<long, std::string> kAnswers = {
    {200, "fine"}, {404, ""}, {429, R"({"country_name": "Thailand"})"}, {500, "<html>busy</html>"}, {503, ""},
};

// A local server with the routes the cases need, and a client with a small body cap.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  // The routes are registered before Start(), as TestServer requires. The temporary files come
  // after it, which is fine because no request is made until the test body runs.
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello cats", "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server trouble", "text/plain");
    });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // Only the statuses listed in kAnswers may be asked for: at() throws for any other.
    s.Get(R"(/answer/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content(kAnswers.at(res.status), "text/plain");
    });
    // Counts down by redirects: /hop/2 leads to /hop/1, then to /hop/0, which answers "landed". So
    // /hop/N costs exactly N redirects.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("landed", "text/plain");
      } else {
        res.set_redirect("/hop/" + std::to_string(left - 1));
      }
    });
    // Captures `this` and reads secretFile_ when the request comes, since the path is not yet set
    // when the route is registered.
    s.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(net::FileUrl(secretFile_));
    });
    s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoul(req.matches[1]);
      // The library calls this again and again with the bytes written so far. For a total of 1024
      // it writes ten pieces of 100, one of 24, and then ends the body. No length is announced, so
      // a client can find the size only by counting what arrives.
      res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<std::size_t>(100, total - offset), 'y');
        return sink.write(piece.data(), piece.size());
      });
    });
    s.Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.matches[1].str(), "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Set before the wait, so a test that sees it knows the handler has the request and is
      // holding the response.
      slowArrived_ = true;
      // Wait gives false when its 20 s limit ends it, so this flag is true only if the test opened
      // the gate. It is stored before the response goes out, so a test that has the response can
      // read it.
      slowReleasedByTest_ = slowGate_.Wait();
      res.set_content("finally", "text/plain");
    });
    server_.Start();

    // The process id and the test's name keep the folders of tests running at the same time apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("purrmerge-net-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    secretFile_ = dir_ / "secret.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(secretFile_) << "local only";
  }
  // The gate opens first: a /slow handler still waiting would otherwise hold up Stop() until its
  // own limit ran out. The server must be stopped before the members go, because its handlers use
  // the gate, the flags and the path.
  void TearDown() override {
    slowGate_.Open();
    server_.Stop();
    std::filesystem::remove_all(dir_);
  }

  // Runs one GET to completion.
  HttpResult Fetch(const std::string& url) {
    std::optional<HttpResult> result;
    client_.Get(url, [&](HttpResult r) { result = std::move(r); });
    EXPECT_TRUE(PollUntil(client_, [&] { return result.has_value(); })) << url;
    // On a timeout the expectation above has already failed the test; the default result lets the
    // caller carry on without reading an empty optional.
    return result.value_or(HttpResult{});
  }

  TestServer server_;
  CurlHttpClient client_{CurlHttpClient::Options{kCap}};
  Gate slowGate_;
  // Written on a server thread and read on the test's thread, hence atomic.
  std::atomic<bool> slowArrived_{false};
  std::atomic<bool> slowReleasedByTest_{false};
  std::filesystem::path dir_, secretFile_;
};

// The table pins the boundaries from both sides. Five redirects are followed, while a sixth is not
// and leaves its own 302 as the status. A body of 1025 bytes fails although the server said 200,
// so `ok` cannot be derived from the status alone.
TEST_F(CurlHttpClientTest, ResultsOfHttpResponses) {
  struct Case {
    std::string path;
    bool ok;
    long status;
    // The body when ok, else a piece of the error text.
    std::string text;
    // The body of a failed request: none when the transfer failed, the answer's own for an
    // error status.
    std::string failedBody = "";
  };
  const std::string cap = std::to_string(kCap), overCap = std::to_string(kCap + 1);
  const std::vector<Case> cases = {
      {"/hello", true, 200, "hello cats"},
      {"/empty", true, 204, ""},
      {"/missing", false, 404, "404"},
      {"/boom", false, 500, "500", "server trouble"},
      {"/hop/1", true, 200, "landed"},
      {"/hop/5", true, 200, "landed"},
      {"/hop/6", false, 302, "redirect"},
      {"/sized/" + cap, true, 200, std::string(kCap, 'x')},
      {"/sized/" + overCap, false, 200, "larger than " + cap},
      {"/chunked/" + cap, true, 200, std::string(kCap, 'y')},
      {"/chunked/" + overCap, false, 200, "larger than " + cap},
  };
  // All at once: the client keeps them apart.
  std::map<std::string, HttpResult> results;
  // The path is copied into each callback and serves as the key of its result. The paths in the
  // table must therefore differ: a duplicate would overwrite an entry, and the count awaited below
  // would never be reached.
  for (const auto& c : cases)
    client_.Get(server_.Url(c.path), [&, p = c.path](HttpResult r) { results[p] = r; });
  ASSERT_TRUE(PollUntil(client_, [&] { return results.size() == cases.size(); }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResult& r = results.at(c.path);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    if (c.ok) {
      EXPECT_EQ(r.body, c.text);
      EXPECT_EQ(r.error, "");
    } else {
      EXPECT_NE(r.error.find(c.text), std::string::npos) << r.error;
      EXPECT_EQ(r.body, c.failedBody) << "a failed transfer carries no partial body";
    }
  }
  // A request stops counting as pending once its callback has run, for failures as well as
  // successes.
  EXPECT_EQ(client_.pending(), 0u);
}

// What a test scripts on the fake is what the real client hands over for the same answer.
TEST_F(CurlHttpClientTest, TheFakeAnswersAStatusAsTheRealClientDoes) {
  // The real answer is fetched first and then scripted on a fresh fake, and all four fields of the
  // two results are compared. The error text is included, so a change of wording in one client has
  // to be made in the other too.
  for (const auto& [status, body] : kAnswers) {
    SCOPED_TRACE(status);
    const HttpResult real = Fetch(server_.Url("/answer/" + std::to_string(status)));
    EXPECT_EQ(real.body, body) << "the answer's body comes with its status";
    net::FakeHttpClient fake;
    if (status == 200) {
      fake.RespondOk("u", body);
    } else {
      fake.RespondStatus("u", status, body);
    }
    std::optional<HttpResult> scripted;
    fake.Get("u", [&](HttpResult r) { scripted = std::move(r); });
    // One poll is enough for the fake, as no network is involved.
    fake.Poll();
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->ok, real.ok);
    EXPECT_EQ(scripted->status, real.status);
    EXPECT_EQ(scripted->body, real.body);
    EXPECT_EQ(scripted->error, real.error);
  }
}

// The client accepts file URLs when the caller passes them, so a server could try to reach the
// disk by redirecting to one. The file exists and is readable, which means a failure here comes
// from refusing the redirect and not from a missing file.
TEST_F(CurlHttpClientTest, RedirectOntoTheLocalDiskIsRefused) {
  const HttpResult r = Fetch(server_.Url("/to-file"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.body.find("local only"), std::string::npos);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(CurlHttpClientTest, FileUrlsAndSchemes) {
  // A space, a percent sign and a hash each mean something in a URL. Left unescaped, the hash
  // would start a fragment and cut the path off at "a b%c ".
  const std::filesystem::path odd = dir_ / "a b%c #1";
  std::filesystem::create_directories(odd);
  std::ofstream(odd / "sheet.csv") << "a,b\n1,2\n";
  const std::filesystem::path big = dir_ / "big.csv";
  std::ofstream(big) << std::string(kCap + 1, 'z');
  struct Case {
    std::string name, url;
    bool ok;
    std::string body;
  };
  // Appending an empty name to a folder gives its path a trailing slash, so a file name can be
  // added directly to the URL. A host part is accepted when it is localhost and refused when it
  // names another machine, even though the same path exists here.
  const std::vector<Case> cases = {
      {"file", net::FileUrl(secretFile_), true, "local only"},
      {"reserved characters in the path", net::FileUrl(odd / "sheet.csv"), true, "a,b\n1,2\n"},
      {"base folder plus name", net::FileUrl(odd / "") + "sheet.csv", true, "a,b\n1,2\n"},
      {"missing file", net::FileUrl(dir_ / "nope.csv"), false, ""},
      {"this machine named", "file://localhost" + secretFile_.generic_string(), true, "local only"},
      {"another machine named", "file://elsewhere.test" + secretFile_.generic_string(), false, ""},
      {"larger than the cap", net::FileUrl(big), false, ""},
      {"no scheme", "127.0.0.1:" + std::to_string(server_.port()) + "/hello", false, ""},
      {"scheme not allowed", "ftp://127.0.0.1:" + std::to_string(server_.port()) + "/x", false, ""},
      {"not a URL", "::::", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResult r = Fetch(c.url);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.body, c.body);
    // The error text is empty exactly when the request succeeded.
    EXPECT_EQ(r.error.empty(), c.ok) << r.error;
  }
}

// A FIFO blocks whoever opens or reads it until some writer comes, a device like /dev/zero
// never ends, a folder holds no bytes: each is refused at once while the polls go on.
TEST_F(CurlHttpClientTest, LocalFilesThatCouldBlockOrNeverEndAreRefusedAtOnce) {
  const std::filesystem::path fifo = dir_ / "sheet.csv";
  // mkfifo fails if the name is already taken, so anything left there is removed first.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name, url;
  };
  const std::vector<Case> cases = {
      {"a FIFO nobody writes to", net::FileUrl(fifo)},
      {"an endless device", "file:///dev/zero"},
      {"a folder", net::FileUrl(dir_ / "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new one for each case, so its five seconds start afresh. It can open the writing end only
    // while something holds the FIFO open for reading, so `rescued()` stays false unless the
    // client really opened it.
    nettest::FifoRescue rescue(fifo);
    std::optional<HttpResult> result;
    client_.Get(c.url, [&](HttpResult r) { result = std::move(r); });
    // A single Poll instead of PollUntil: repeated polls would hide a refusal that came late.
    client_.Poll();
    ASSERT_TRUE(result.has_value()) << "one poll answers it";
    EXPECT_FALSE(rescue.rescued()) << "the poll waited on the FIFO";
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("not a regular file"), std::string::npos) << result->error;
    EXPECT_EQ(result->body, "");
  }
}

// However large a local file, one poll reads no more than its share of it.
TEST(CurlHttpClientFileTest, ALargeFileIsReadOverSeveralPolls) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("purrmerge-net-large-" + std::to_string(::getpid()) + ".csv");
  std::string text;
  // Each line carries its own number, so a piece that is lost, repeated or out of order shows up
  // in the comparison. The text ends just over 1 MiB.
  for (int i = 0; text.size() < (std::size_t{1} << 20); ++i) text += std::to_string(i) + ",cat\n";
  std::ofstream(file, std::ios::binary) << text;
  CurlHttpClient::Options options;
  // With 64 KiB a poll, the 1 MiB text needs at least 16 polls, which is the lower bound checked
  // at the end. The body cap keeps its default, which has to admit the whole text for the request
  // to succeed.
  options.fileBytesPerPoll = 64 << 10;
  CurlHttpClient client(options);
  std::optional<HttpResult> result;
  client.Get(net::FileUrl(file), [&](HttpResult r) { result = std::move(r); });
  int polls = 0;
  // Bounded, so a client that never finishes fails the test instead of looping for ever.
  while (!result && polls < 1000) {
    client.Poll();
    ++polls;
  }
  // Removed before the assertions, because a failing ASSERT leaves the function at once and the
  // file would stay behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->ok) << result->error;
  EXPECT_EQ(result->body, text);
  EXPECT_GE(polls, static_cast<int>(text.size() / options.fileBytesPerPoll));
}

// Without the slash, a base URL joined with "sheet.csv" would name a sibling, "tuningsheet.csv",
// instead of a file in the folder.
TEST(FileUrlTest, FolderKeepsItsTrailingSlash) {
  const std::string url = net::FileUrl(std::filesystem::path("/srv/assets/tuning/"));
  EXPECT_EQ(url, "file:///srv/assets/tuning/");
  EXPECT_EQ(net::FileUrl(std::filesystem::path("/x/y z")), "file:///x/y%20z");
}

TEST_F(CurlHttpClientTest, RefusedConnectionFailsWithoutWaitingForTheTimeout) {
  // Starting a second server and stopping it yields a port that was just in use and now has no
  // listener, so the connection is refused rather than left unanswered.
  TestServer closed;
  closed.Start();
  const std::string url = closed.Url("/hello");
  closed.Stop();
  std::optional<HttpResult> result;
  client_.Get(url, [&](HttpResult r) { result = std::move(r); });
  // Well inside the 10 s connect timeout: a refusal is reported as soon as it arrives.
  ASSERT_TRUE(PollUntil(
      client_, [&] { return result.has_value(); }, std::chrono::seconds(5)));
  EXPECT_FALSE(result->ok);
  // Zero means that no HTTP answer came at all, unlike an error status from a server.
  EXPECT_EQ(result->status, 0);
  EXPECT_FALSE(result->error.empty());
}

TEST_F(CurlHttpClientTest, CallbacksRunOnlyFromPollOnTheCallingThread) {
  bool called = false;
  std::thread::id where;
  client_.Get(net::FileUrl(secretFile_), [&](HttpResult r) {
    called = true;
    where = std::this_thread::get_id();
    EXPECT_TRUE(r.ok) << r.error;
  });
  // Even a local file, which could be read on the spot, waits for a Poll. Callers can therefore
  // store the returned id or finish their own set-up before a callback can run.
  EXPECT_FALSE(called) << "Get must not complete anything itself";
  ASSERT_TRUE(PollUntil(client_, [&] { return called; }));
  EXPECT_EQ(where, std::this_thread::get_id());
}

// A server that answers every connection with a header of no length, then bytes until the
// client hangs up: a body ended only by closing, which never comes.
class EndlessServer {
 public:
  EndlessServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the kernel picks a free one; getsockname then reads it back for
    // Url().
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&at), size) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
      ADD_FAILURE() << "no listening socket";
    port_ = ntohs(at.sin_port);
    // The thread accepts one connection, serves it and ends, so each instance is good for one
    // request.
    thread_ = std::thread([this] {
      const int peer = ::accept(listener_, nullptr, nullptr);
      if (peer < 0) return;
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/csv\r\nConnection: close\r\n\r\n";
      const std::string piece(4096, 'z');
      // Once the client has hung up, a plain send would raise SIGPIPE and end the whole test
      // process. With MSG_NOSIGNAL it returns an error instead, and that ends the loop.
      bool going = ::send(peer, head.data(), head.size(), MSG_NOSIGNAL) > 0;
      while (going && !stop_) {
        const ssize_t n = ::send(peer, piece.data(), piece.size(), MSG_NOSIGNAL);
        going = n > 0;
        // Counts what the kernel took over, not what the client read, so it runs ahead by whatever
        // sits in the socket buffers.
        if (going) sent_ += static_cast<std::size_t>(n);
      }
      ::close(peer);
    });
  }
  // The flag ends a running send loop, and shutting the listener down wakes a thread still waiting
  // in accept. The descriptor is closed only after the join, so the thread never uses a number
  // that may already belong to something else.
  ~EndlessServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::size_t sent() const { return sent_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> sent_{0};
  std::thread thread_;
};

// A body with no length stops at the cap while it streams, chunked or ended by closing: the
// transfer fails at once instead of filling memory until its time runs out.
TEST_F(CurlHttpClientTest, ABodyWithoutALengthIsCutAtTheCapWhileItStreams) {
  EndlessServer endless;
  const auto started = std::chrono::steady_clock::now();
  const HttpResult closeDelimited = Fetch(endless.Url());
  // A hundred million bytes in pieces of 100: read to the end, this would not fit the time allowed
  // below for both requests.
  const HttpResult chunked = Fetch(server_.Url("/chunked/100000000"));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  for (const HttpResult* r : {&closeDelimited, &chunked}) {
    EXPECT_FALSE(r->ok);
    EXPECT_NE(r->error.find("larger than " + std::to_string(kCap)), std::string::npos) << r->error;
    EXPECT_EQ(r->body, "");
  }
}

// The game's own client keeps the cap of what it fetches (sheets of a few kilobytes): an endless
// body is given up after about a megabyte, not after tens that every retry would fetch again.
TEST(CurlHttpClientDefaults, AnEndlessBodyIsGivenUpAfterAboutAMegabyte) {
  // Declared before the client and so destroyed after it: the client is gone by the time the
  // server's thread is joined.
  EndlessServer endless;
  CurlHttpClient client;
  std::optional<HttpResult> result;
  client.Get(endless.Url(), [&](HttpResult r) { result = std::move(r); });
  ASSERT_TRUE(PollUntil(client, [&] { return result.has_value(); }));
  EXPECT_FALSE(result->ok);
  EXPECT_NE(result->error.find("larger than"), std::string::npos) << result->error;
  // What had been sent when the client gave up: the cap and what the socket buffers hold.
  EXPECT_LT(endless.sent(), std::size_t{16} << 20);
}

// A response the server holds back: polling goes on, and the callback waits for it.
TEST_F(CurlHttpClientTest, SlowResponseDoesNotHoldUpPolling) {
  std::optional<HttpResult> result;
  client_.Get(server_.Url("/slow"), [&](HttpResult r) { result = std::move(r); });
  // The request reaches the server through polls alone.
  ASSERT_TRUE(PollUntil(client_, [&] { return slowArrived_.load(); }));
  // The gate is still closed, so a result here could not have come from the handler. These polls
  // also have to return promptly: the handler gives up waiting after 20 s, and the flag checked
  // below would then be false.
  for (int frame = 0; frame < 50; ++frame) {
    client_.Poll();
    ASSERT_FALSE(result.has_value()) << "completed while the server was still holding the response";
  }
  slowGate_.Open();
  ASSERT_TRUE(PollUntil(client_, [&] { return result.has_value(); }));
  EXPECT_TRUE(slowReleasedByTest_) << "a Poll waited for the server instead of returning";
  EXPECT_TRUE(result->ok) << result->error;
  EXPECT_EQ(result->body, "finally");
}

// What is in flight, oldest first, until its callback has run; an address is shown without
// its user, password, query or fragment.
TEST_F(CurlHttpClientTest, InFlightListsEachRequestUntilItsCallbackRuns) {
  const std::string slow = server_.Url("/slow");
  const std::string withSecrets = "http://cat:s3cret@" + slow.substr(7) + "?token=abc#top";
  bool slowDone = false, fileDone = false;
  client_.Get(withSecrets, [&](HttpResult) { slowDone = true; });
  client_.Get(net::FileUrl(secretFile_), [&](HttpResult) { fileDone = true; });
  // Checked before any Poll: a request is listed from the moment Get returns.
  EXPECT_EQ(client_.InFlight(), (std::vector<std::string>{slow, net::FileUrl(secretFile_)}));
  ASSERT_TRUE(PollUntil(client_, [&] { return fileDone && slowArrived_.load(); }));
  EXPECT_EQ(client_.InFlight(), std::vector<std::string>{slow});
  slowGate_.Open();
  ASSERT_TRUE(PollUntil(client_, [&] { return slowDone; }));
  EXPECT_TRUE(client_.InFlight().empty());
}

TEST(ShownAddressTest, DropsWhatMayHoldASecret) {
  // An @ marks a user only in the host part. The one in "?key=a@b" goes with its query, and the
  // one in the path "/tmp/at@sign" stays. Text without a scheme is not shown even in part, since
  // it may begin with a password.
  const std::pair<const char*, const char*> cases[] = {
      {"https://sheets.example.org/a/b.csv", "https://sheets.example.org/a/b.csv"},
      {"https://me:pw@sheets.example.org/b.csv", "https://sheets.example.org/b.csv"},
      {"https://me@host:8080/b.csv?key=1#x", "https://host:8080/b.csv"},
      {"https://host?key=a@b", "https://host"},
      {"file:///tmp/at@sign/b.csv", "file:///tmp/at@sign/b.csv"},
      {"me:pw@host/b.csv", "(not a URL)"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(net::ShownAddress(url), shown) << url;
  // The fake shows its requests as the real client does.
  net::FakeHttpClient fake;
  // The empty callback is never run, because this fake is never polled.
  fake.Get("https://me:pw@host/b.csv?key=1", {});
  EXPECT_EQ(fake.InFlight(), std::vector<std::string>{"https://host/b.csv"});
}

TEST_F(CurlHttpClientTest, CancelledRequestNeverCallsBack) {
  bool slowCalled = false, fileCalled = false;
  std::optional<HttpResult> hello;
  const auto slow = client_.Get(server_.Url("/slow"), [&](HttpResult) { slowCalled = true; });
  const auto file = client_.Get(net::FileUrl(secretFile_), [&](HttpResult) { fileCalled = true; });
  // Cancelled before it was ever polled, and cancelled while in flight.
  client_.Cancel(file);
  ASSERT_TRUE(PollUntil(client_, [&] { return slowArrived_.load(); }));
  client_.Cancel(slow);
  // Cancelling the same request twice, or an id that was never handed out, must change nothing.
  client_.Cancel(slow);
  client_.Cancel(987654);
  slowGate_.Open();
  // A later request has to work normally after the cancellations. Waiting for it, and the extra
  // polls that follow, give a wrongly kept callback the chance to run and be noticed.
  client_.Get(server_.Url("/hello"), [&](HttpResult r) { hello = std::move(r); });
  ASSERT_TRUE(PollUntil(client_, [&] { return hello.has_value(); }));
  for (int frame = 0; frame < 20; ++frame) client_.Poll();
  EXPECT_FALSE(slowCalled);
  EXPECT_FALSE(fileCalled);
  EXPECT_EQ(client_.pending(), 0u);
}

// Two requests that finish together, each cancelling the other from its callback.
TEST_F(CurlHttpClientTest, CallbackCancellingAnotherFinishedRequest) {
  int calls = 0;
  // The callbacks hold these by reference because `b` gets its id only after the first callback
  // has been made. That works since Get never runs a callback itself.
  net::HttpClient::RequestId a = 0, b = 0;
  a = client_.Get(net::FileUrl(secretFile_), [&](HttpResult) {
    ++calls;
    client_.Cancel(b);
  });
  b = client_.Get(net::FileUrl(secretFile_), [&](HttpResult) {
    ++calls;
    client_.Cancel(a);
  });
  // Waits for pending() and not for the calls: the cancelled request must leave the count as well,
  // though its callback never runs. Whichever finishes first cancels the other, so one call is
  // expected in either order.
  ASSERT_TRUE(PollUntil(client_, [&] { return client_.pending() == 0; }));
  EXPECT_EQ(calls, 1);
}

TEST_F(CurlHttpClientTest, CallbackStartsAnotherRequestAndPollsAgain) {
  // PollUntil evaluates its condition before each Poll, so `frame` is the number of the poll in
  // progress when a callback runs. A second callback with a higher number must have come from a
  // later poll.
  int frame = 0, firstFrame = -1, secondFrame = -1;
  std::string secondBody;
  client_.Get(server_.Url("/echo/1"), [&](HttpResult r) {
    firstFrame = frame;
    EXPECT_EQ(r.body, "1");
    client_.Get(net::FileUrl(secretFile_), [&](HttpResult r2) {
      secondFrame = frame;
      secondBody = r2.body;
    });
    // Nested polling is ignored rather than running the new callback inside this one.
    client_.Poll();
    EXPECT_EQ(secondFrame, -1);
  });
  ASSERT_TRUE(PollUntil(client_, [&] {
    ++frame;
    return secondFrame != -1;
  }));
  EXPECT_EQ(secondBody, "local only");
  EXPECT_GT(secondFrame, firstFrame);
}

TEST_F(CurlHttpClientTest, ManyConcurrentRequestsEachAnswerOnce) {
  constexpr int kCount = 64;
  std::vector<int> calls(kCount, 0);
  std::vector<std::string> bodies(kCount);
  int finished = 0;
  for (int i = 0; i < kCount; ++i) {
    // `i` is copied because the callbacks run after the loop has ended. Each route echoes its own
    // number, so a body handed to the wrong request is caught.
    client_.Get(server_.Url("/echo/" + std::to_string(i)), [&, i](HttpResult r) {
      ++calls[i];
      ++finished;
      EXPECT_TRUE(r.ok) << r.error;
      bodies[i] = r.body;
    });
  }
  ASSERT_TRUE(PollUntil(
      client_, [&] { return finished == kCount; }, std::chrono::seconds(30)));
  // Polls on after the last answer, so that a callback running a second time would show in the
  // counts.
  for (int frame = 0; frame < 10; ++frame) client_.Poll();
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(calls[i], 1) << i;
    EXPECT_EQ(bodies[i], std::to_string(i));
  }
}

TEST_F(CurlHttpClientTest, DestroyedClientDropsEverything) {
  // Lives outside the inner block, so it is still valid if a callback should run while the client
  // is being destroyed.
  bool called = false;
  {
    CurlHttpClient client;
    client.Get(server_.Url("/slow"), [&](HttpResult) { called = true; });
    ASSERT_TRUE(PollUntil(client, [&] { return slowArrived_.load(); }));
    // Would finish on the next poll, which never comes.
    client.Get(net::FileUrl(secretFile_), [&](HttpResult) { called = true; });
  }
  // Opened only after the client is gone, so its destructor had to finish while the server was
  // still holding the response.
  slowGate_.Open();
  EXPECT_FALSE(called);
}

}  // namespace
