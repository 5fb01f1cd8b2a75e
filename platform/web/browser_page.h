#pragma once

#include <filesystem>
#include <functional>
#include <string>

// What the game asks of the page it runs in: each call reaches a function of the page's script
// (frontends/web/page/purrmerge.js), so the page decides how it looks and behaves.
namespace web {

// Copies the data folder to the browser's lasting storage; the page keeps one copy running and
// runs one more afterwards when asked again meanwhile.
void SyncDataFolder();
// Opens `url` in a new tab (the store link). False when the browser blocked it.
bool OpenInNewTab(const std::string& url);
// Hands a mailto: address to the player's mail program and tells the player so on the page.
void OpenMailto(const std::string& url);
// The page's address without its query and fragment ("https://host/game/index.html").
std::string PageAddress();
// The value of the page's query parameter `name`; empty when it is absent.
std::string QueryParameter(const std::string& name);

// For exporting and importing a player's data: offers `contents` as a download named `fileName`;
// opens the browser's file picker (`accept` as the input element takes it, ".json") and, once the
// player chose a file, copies it into `intoFolder` and runs `chosen` with its path (on the frame
// thread, between frames). A cancelled pick runs nothing.
void OfferDownload(const std::string& fileName, const std::string& contents);
void PickFile(const std::string& accept, const std::filesystem::path& intoFolder,
              std::function<void(const std::filesystem::path&)> chosen);

}  // namespace web
