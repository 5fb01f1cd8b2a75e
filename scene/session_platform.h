#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/net/http_client.h"
#include "platform/net/mail_sender.h"
#include "platform/store/key_value_store.h"

namespace scene {

// The outside world a session runs on. The build links one set of these: the desktop's
// (scene/session_platform_native.cpp: the SQLite file, libcurl) or the browser's.

// The store kept in `dataDir`; `unixSeconds` is the session's clock (dates backups), read only on
// the thread that uses the store.
std::unique_ptr<store::KeyValueStore> OpenFileStore(const std::filesystem::path& dataDir,
                                                    std::function<std::int64_t()> unixSeconds);
std::unique_ptr<net::HttpClient> MakeHttpClient();
std::unique_ptr<net::MailSender> MakeMailSender();

}  // namespace scene
