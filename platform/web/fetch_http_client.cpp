#include "platform/web/fetch_http_client.h"

#include <emscripten/fetch.h>
#include <spdlog/spdlog.h>

#include <cstring>
#include <optional>
#include <utility>

namespace web {

struct FetchHttpClient::Transfer {
  FetchHttpClient* client = nullptr;
  RequestId id = 0;
  std::string shown;
  std::size_t maxBodyBytes = 0;
  Callback done;
  emscripten_fetch_t* fetch = nullptr;
  std::optional<net::HttpResult> result;
};

namespace {

FetchHttpClient::Transfer* TransferOf(emscripten_fetch_t* fetch) {
  return static_cast<FetchHttpClient::Transfer*>(fetch->userData);
}

// Closes a fetch without its callbacks reaching a transfer: closing one in flight calls its error
// callback at once, which must find nothing to finish.
void Close(emscripten_fetch_t* fetch) {
  if (!fetch) return;
  fetch->userData = nullptr;
  emscripten_fetch_close(fetch);
}

// The browser gives up on a request after this long, as the native client does.
constexpr unsigned kTimeoutMs = 30'000;

void OnSuccess(emscripten_fetch_t* fetch);
void OnError(emscripten_fetch_t* fetch);

net::HttpResult ResultOf(emscripten_fetch_t* fetch, std::size_t maxBodyBytes) {
  if (fetch->status == 0 || fetch->status == static_cast<unsigned short>(-1)) {
    net::HttpResult failed;
    failed.error = "the browser could not fetch it (offline, refused, or blocked)";
    return failed;
  }
  if (fetch->numBytes > maxBodyBytes) {
    net::HttpResult failed;
    failed.status = fetch->status;
    failed.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
    return failed;
  }
  return net::AnswerResult(fetch->status,
                           std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
}

}  // namespace

FetchHttpClient::FetchHttpClient(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

FetchHttpClient::~FetchHttpClient() {
  for (auto& [id, transfer] : transfers_) Close(std::exchange(transfer->fetch, nullptr));
}

net::HttpClient::RequestId FetchHttpClient::Get(const std::string& url, Callback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->client = this;
  transfer->id = next_++;
  transfer->shown = net::ShownAddress(url);
  transfer->maxBodyBytes = maxBodyBytes_;
  transfer->done = std::move(done);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = kTimeoutMs;
  attr.onsuccess = &OnSuccess;
  attr.onerror = &OnError;
  attr.userData = transfer.get();
  // An answer can arrive before emscripten_fetch returns; the transfer is in the table already.
  Transfer* raw = transfer.get();
  const RequestId id = raw->id;
  transfers_.emplace(id, std::move(transfer));
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (raw->result) {
    Close(fetch);  // answered before emscripten_fetch returned
  } else {
    raw->fetch = fetch;
  }
  if (!fetch && !raw->result) {
    net::HttpResult failed;
    failed.error = "the browser refused to start the request";
    raw->result = std::move(failed);
  }
  return id;
}

void FetchHttpClient::Finished(Transfer* transfer, net::HttpResult result) {
  transfer->result = std::move(result);
  Close(std::exchange(transfer->fetch, nullptr));
}

void FetchHttpClient::Cancel(RequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  // Closing a running fetch aborts it; its callback finds no transfer.
  Close(std::exchange(it->second->fetch, nullptr));
  transfers_.erase(it);
}

void FetchHttpClient::Poll() {
  // Callbacks may start or cancel requests: collect the answered ones first.
  std::vector<RequestId> answered;
  for (const auto& [id, transfer] : transfers_)
    if (transfer->result) answered.push_back(id);
  for (const RequestId id : answered) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;  // cancelled by an earlier callback
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);
    if (!transfer->result->ok)
      spdlog::warn("download of {} failed: {}", transfer->shown, transfer->result->error);
    if (transfer->done) transfer->done(std::move(*transfer->result));
  }
}

std::vector<std::string> FetchHttpClient::InFlight() const {
  std::vector<std::string> shown;
  for (const auto& [id, transfer] : transfers_) shown.push_back(transfer->shown);
  return shown;
}

namespace {

// Success (a 2xx status) and error (any other, or no answer) end the same way: the result says which.
void OnSuccess(emscripten_fetch_t* fetch) {
  FetchHttpClient::Transfer* t = TransferOf(fetch);
  if (!t) return;  // closed by the client: cancelled
  t->client->Finished(t, ResultOf(fetch, t->maxBodyBytes));
}

void OnError(emscripten_fetch_t* fetch) { OnSuccess(fetch); }

}  // namespace

}  // namespace web
