#include "platform/net/curl_http_client.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include "platform/net/curl_global.h"
#include "platform/net/curl_url.h"
#include "platform/net/file_download.h"

namespace net {
namespace {

void GlobalInit() {
  InitCurlOnce();
  static std::once_flag once;
  std::call_once(once, [] {
    if (!CurlHttpClient::HasAsyncResolver())
      spdlog::warn("http: this libcurl resolves host names synchronously; a slow lookup stalls frames");
  });
}

}  // namespace

struct CurlHttpClient::Impl {
  struct Transfer {
    RequestId id = 0;
    // The address as it may be shown (InFlight).
    std::string shown;
    CURL* easy = nullptr;
    Callback done;
    // A file:// request, read by the client itself instead of curl (whose reads of a FIFO or
    // a device would block the frame).
    std::unique_ptr<FileDownload> file;
    std::string body;
    bool tooLarge = false;
    // Set once curl is done with it (or it never started); `result` is then final.
    bool finished = false;
    HttpResult result;
    char errorText[CURL_ERROR_SIZE] = {};
    std::size_t cap = 0;
  };

  Options options;
  CURLM* multi = nullptr;
  // libcurl was asked for once already (it may have failed to start).
  bool curlTried = false;
  RequestId nextId = 1;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers;
  bool polling = false;

  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t->cap - t->body.size()) {
      t->tooLarge = true;
      return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
  }

  void Detach(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  void Finish(Transfer& t, CURLcode code) {
    t.finished = true;
    HttpResult& r = t.result;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "response body larger than " + std::to_string(t.cap) + " bytes";
    } else if (code != CURLE_OK) {
      r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    } else {
      // A complete answer: an error status keeps its body, which often says what went wrong.
      r = AnswerResult(status, std::move(t.body));
    }
    t.body.clear();
    Detach(t);
  }

  CURL* MakeEasy(Transfer& t, const std::string& url) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    // Threaded name lookups must not use signals.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Refuses early when the server announces a longer body.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    // File URLs never reach curl, and a server must never redirect us onto the local disk.
#if CURL_AT_LEAST_VERSION(7, 85, 0)
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    return easy;
  }

  ~Impl() {
    for (auto& [id, t] : transfers) Detach(*t);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
}

// libcurl is loaded and started with the first request over the network, not before.
bool CurlHttpClient::StartCurl() {
  Impl& im = *impl_;
  if (im.multi || im.curlTried) return im.multi != nullptr;
  im.curlTried = true;
  GlobalInit();
  im.multi = curl_multi_init();
  if (!im.multi) {
    spdlog::error("http: curl_multi_init failed; every request will fail");
    return false;
  }
  // The sheets all come from one host at start-up: a few connections at a time, as a browser
  // would, so a small server's listen queue does not drop connections (whose retries take
  // seconds); the rest wait their turn inside curl.
  curl_multi_setopt(im.multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  return true;
}

CurlHttpClient::~CurlHttpClient() = default;

bool CurlHttpClient::HasAsyncResolver() {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
}

HttpClient::RequestId CurlHttpClient::Get(const std::string& url, Callback done) {
  Impl& im = *impl_;
  auto t = std::make_unique<Impl::Transfer>();
  t->id = im.nextId++;
  t->shown = ShownAddress(url);
  t->done = std::move(done);
  t->cap = im.options.maxBodyBytes;
  const RequestId id = t->id;
  std::string why;
  const std::optional<FetchUrl> parsed = ParseFetchUrl(url, &why);
  if (!parsed) {
    t->finished = true;
    t->result.error = why;  // not the URL itself: it may carry a user and password
  } else if (parsed->scheme == "file") {
    t->file = std::make_unique<FileDownload>(parsed->path, t->cap);
  } else if (!StartCurl()) {
    t->finished = true;
    t->result.error = "the HTTP client could not be initialised";
  } else if (CURL* easy = im.MakeEasy(*t, url); !easy) {
    t->finished = true;
    t->result.error = "curl_easy_init failed";
  } else if (const CURLMcode code = curl_multi_add_handle(im.multi, easy); code != CURLM_OK) {
    curl_easy_cleanup(easy);
    t->finished = true;
    t->result.error = curl_multi_strerror(code);
  } else {
    t->easy = easy;
  }
  im.transfers.emplace(id, std::move(t));
  return id;
}

void CurlHttpClient::Cancel(RequestId id) {
  Impl& im = *impl_;
  const auto it = im.transfers.find(id);
  if (it == im.transfers.end()) return;
  im.Detach(*it->second);
  im.transfers.erase(it);
}

void CurlHttpClient::Poll() {
  Impl& im = *impl_;
  // A callback polling again would run callbacks out of order inside another one.
  if (im.polling) return;
  im.polling = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{im.polling};
  // Local files first, oldest request first, within one budget for the whole poll.
  std::vector<Impl::Transfer*> files;
  for (const auto& [id, t] : im.transfers)
    if (t->file) files.push_back(t.get());
  std::sort(files.begin(), files.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
  std::size_t budget = im.options.fileBytesPerPoll;
  for (Impl::Transfer* t : files) {
    budget -= std::min(budget, t->file->Step(budget));
    if (t->file->finished()) {
      t->result = t->file->TakeResult();
      t->file.reset();
      t->finished = true;
    }
  }
  if (im.multi) {
    int running = 0;
    curl_multi_perform(im.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(im.multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Impl::Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (t) im.Finish(*t, msg->data.result);
    }
  }
  // Callbacks may start or cancel requests, so look each finished one up again before running it.
  std::vector<RequestId> finished;
  for (const auto& [id, t] : im.transfers)
    if (t->finished) finished.push_back(id);
  std::sort(finished.begin(), finished.end());
  for (const RequestId id : finished) {
    const auto it = im.transfers.find(id);
    if (it == im.transfers.end()) continue;
    std::unique_ptr<Impl::Transfer> t = std::move(it->second);
    im.transfers.erase(it);
    if (t->done) t->done(std::move(t->result));
  }
}

std::size_t CurlHttpClient::pending() const { return impl_->transfers.size(); }

std::vector<std::string> CurlHttpClient::InFlight() const {
  std::vector<const Impl::Transfer*> live;
  for (const auto& [id, t] : impl_->transfers) live.push_back(t.get());
  std::sort(live.begin(), live.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
  std::vector<std::string> shown;
  for (const Impl::Transfer* t : live) shown.push_back(t->shown);
  return shown;
}

}  // namespace net
