#pragma once

#include <string>

namespace app {

// What the application knows about itself and the device it runs on; the feedback mail
// reports it.
struct AppInfo {
  std::string companyName = "Purrmerge Studio";
  std::string productName = "Purrmerge";
  std::string bundleIdentifier = "org.purrmerge.game";
  std::string version;
  std::string engineName = "Purrmerge Engine";
  std::string engineVersion;
  // The device's language by name ("English").
  std::string systemLanguage = "Unknown";
  // The platform by name ("Linux", "Android").
  std::string platform;
};

// The build's own information, the language of the user's locale and the platform built for.
AppInfo CurrentAppInfo();

// The name of the language a locale text such as "vi_VN.UTF-8" or "th" starts with;
// "Unknown" when it names none we know.
std::string LanguageName(const std::string& locale);

}  // namespace app
