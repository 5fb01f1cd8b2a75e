// The outside world of a session in the browser: the store without a writer thread, copied to the
// browser's lasting storage after every commit; downloads through fetch; the feedback mail handed
// to the player's mail program.
#include <memory>
#include <utility>

#include "platform/store/sqlite_store.h"
#include "platform/web/browser_page.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/mailto_mail_sender.h"
#include "scene/session_platform.h"

namespace scene {

namespace {
// Every copy to storage writes the changed files whole: a short log keeps each copy small.
constexpr int kBrowserCheckpointPages = 64;
}  // namespace

std::unique_ptr<store::KeyValueStore> OpenFileStore(const std::filesystem::path& dataDir,
                                                    std::function<std::int64_t()> unixSeconds) {
  store::SqliteStoreOptions options;
  options.unixSeconds = std::move(unixSeconds);
  options.writerThread = false;
  options.checkpointPages = kBrowserCheckpointPages;
  options.persisted = [] { web::SyncDataFolder(); };
  return std::make_unique<store::SqliteStore>(dataDir, options);
}

std::unique_ptr<net::HttpClient> MakeHttpClient() { return std::make_unique<web::FetchHttpClient>(); }

std::unique_ptr<net::MailSender> MakeMailSender() { return std::make_unique<web::MailtoMailSender>(); }

}  // namespace scene
