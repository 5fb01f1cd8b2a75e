/*
 * Runs libcurl's global setup under a once flag, so callers arriving together wait until the
 * single attempt has ended.
 */
#include "platform/net/curl_global.h"

#include <mutex>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace net {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
      spdlog::error("libcurl failed to initialise: {}", curl_easy_strerror(code));
  });
}

}  // namespace net
