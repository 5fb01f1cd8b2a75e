/*
 * Gathers what the program can tell about itself and its user: a version set at compile time, the
 * platform chosen by the preprocessor, and the English name of the language found in the locale
 * environment variables.
 */
#include "platform/app/app_info.h"

#include <cctype>
#include <cstdlib>
#include <map>

#ifndef PURRMERGE_VERSION
// Used when the build defines no version; it then fills both version fields.
#define PURRMERGE_VERSION "0.0.0"
#endif

namespace app {
namespace {

// Android is tested before Linux because its compilers define __linux__ as well.
const char* BuiltPlatform() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Unknown";
#endif
}

// The locale the user's messages are shown in, as the C library looks it up.
std::string UserLocale() {
  // The first variable that is set and not empty wins: an empty LC_ALL lets LANG decide if
  // LC_MESSAGES is unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

}  // namespace

// Only the leading letters count, in lower case: "pt_BR.UTF-8" becomes "pt" and gives
// "Portuguese". An empty locale or "C" gives "Unknown".
std::string LanguageName(const std::string& locale) {
  static const std::map<std::string, std::string> names = {
      {"ar", "Arabic"},     {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},
      {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},   {"fi", "Finnish"},
      {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},     {"hu", "Hungarian"},
      {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
      {"ms", "Malay"},      {"nl", "Dutch"},      {"no", "Norwegian"}, {"nb", "Norwegian"},
      {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
      {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"zh", "Chinese"}};
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const auto it = names.find(code);
  return it == names.end() ? "Unknown" : it->second;
}

AppInfo CurrentAppInfo() {
  AppInfo info;
  info.version = PURRMERGE_VERSION;
  info.engineVersion = PURRMERGE_VERSION;
  info.systemLanguage = LanguageName(UserLocale());
  info.platform = BuiltPlatform();
  return info;
}

}  // namespace app
