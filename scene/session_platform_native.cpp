/*
 * Supplies the desktop build's store, HTTP client and mail sender behind the platform interfaces:
 * a SQLite store and two libcurl classes, each built anew and owned by the caller.
 */
#include "platform/net/curl_http_client.h"
#include "platform/net/curl_mail_sender.h"
#include "platform/store/sqlite_store.h"
#include "scene/session_platform.h"

namespace scene {

std::unique_ptr<store::KeyValueStore> OpenFileStore(const std::filesystem::path& dataDir,
                                                    std::function<std::int64_t()> unixSeconds) {
  store::SqliteStoreOptions options;
  // The clock has to be in the options before the store is built from them.
  options.unixSeconds = std::move(unixSeconds);
  return std::make_unique<store::SqliteStore>(dataDir, options);
}

std::unique_ptr<net::HttpClient> MakeHttpClient() { return std::make_unique<net::CurlHttpClient>(); }

std::unique_ptr<net::MailSender> MakeMailSender() { return std::make_unique<net::CurlMailSender>(); }

}  // namespace scene
