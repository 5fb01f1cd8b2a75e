// libcurl's functions, as the clients call them, taken from the library when a download or a
// mail first needs one: a start that fetches nothing over the network never maps libcurl and
// the thirty libraries it pulls in (TLS, Kerberos, LDAP...). Without libcurl every call fails
// as curl's own would, with a code or a null handle.
#define CURL_DISABLE_TYPECHECK
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

// The options are read after a parameter of an enumeration type, as libcurl's own definitions
// of these functions do; clang warns of that for any enumeration.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif

namespace {

// Never unloaded: transfers and the mail worker may outlive any one client.
void* Library() {
  static void* library = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
      if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) spdlog::error("libcurl cannot be loaded ({}); downloads and mail fail", dlerror());
  });
  return library;
}

template <typename F>
F Real(const char* name) {
  void* library = Library();
  return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

// A pointer to the real function of the same name, looked up once.
#define CURL_REAL(name) static const auto real = Real<decltype(&::name)>(#name)

constexpr char kMissing[] = "libcurl is not installed";

// What follows an option in a variadic call, by the option's number range.
struct OptionValue {
  long number = 0;
  void* pointer = nullptr;
  curl_off_t offset = 0;
  void (*function)() = nullptr;
};
enum class OptionKind { Long, Pointer, Function, Offset };

OptionKind KindOf(int option) {
  if (option < CURLOPTTYPE_OBJECTPOINT) return OptionKind::Long;
  if (option < CURLOPTTYPE_FUNCTIONPOINT) return OptionKind::Pointer;
  if (option < CURLOPTTYPE_OFF_T) return OptionKind::Function;
  if (option < CURLOPTTYPE_BLOB) return OptionKind::Offset;
  return OptionKind::Pointer;
}

template <typename Handle, typename Option, typename Code, typename Setter>
Code Forward(Setter real, Handle* handle, Option option, va_list args, Code missing) {
  if (!real) return missing;
  switch (KindOf(static_cast<int>(option))) {
    case OptionKind::Long:
      return real(handle, option, va_arg(args, long));
    case OptionKind::Function:
      return real(handle, option, va_arg(args, void (*)()));
    case OptionKind::Offset:
      return real(handle, option, va_arg(args, curl_off_t));
    case OptionKind::Pointer:
      break;
  }
  return real(handle, option, va_arg(args, void*));
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  CURL_REAL(curl_global_init);
  return real ? real(flags) : CURLE_FAILED_INIT;
}
const char* curl_easy_strerror(CURLcode code) {
  CURL_REAL(curl_easy_strerror);
  return real ? real(code) : kMissing;
}
CURL* curl_easy_init() {
  CURL_REAL(curl_easy_init);
  return real ? real() : nullptr;
}
void curl_easy_cleanup(CURL* easy) {
  CURL_REAL(curl_easy_cleanup);
  if (real) real(easy);
}
CURLcode curl_easy_perform(CURL* easy) {
  CURL_REAL(curl_easy_perform);
  return real ? real(easy) : CURLE_FAILED_INIT;
}
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
  CURL_REAL(curl_easy_setopt);
  va_list args;
  va_start(args, option);
  const CURLcode code = Forward(real, easy, option, args, CURLE_FAILED_INIT);
  va_end(args);
  return code;
}
CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
  CURL_REAL(curl_easy_getinfo);
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return real ? real(easy, info, out) : CURLE_FAILED_INIT;
}
CURLM* curl_multi_init() {
  CURL_REAL(curl_multi_init);
  return real ? real() : nullptr;
}
CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
  CURL_REAL(curl_multi_setopt);
  va_list args;
  va_start(args, option);
  const CURLMcode code = Forward(real, multi, option, args, CURLM_INTERNAL_ERROR);
  va_end(args);
  return code;
}
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
  CURL_REAL(curl_multi_add_handle);
  return real ? real(multi, easy) : CURLM_INTERNAL_ERROR;
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
  CURL_REAL(curl_multi_remove_handle);
  return real ? real(multi, easy) : CURLM_INTERNAL_ERROR;
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  CURL_REAL(curl_multi_perform);
  return real ? real(multi, running) : CURLM_INTERNAL_ERROR;
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  CURL_REAL(curl_multi_info_read);
  if (!real) {
    if (left) *left = 0;
    return nullptr;
  }
  return real(multi, left);
}
CURLMcode curl_multi_cleanup(CURLM* multi) {
  CURL_REAL(curl_multi_cleanup);
  return real ? real(multi) : CURLM_INTERNAL_ERROR;
}
const char* curl_multi_strerror(CURLMcode code) {
  CURL_REAL(curl_multi_strerror);
  return real ? real(code) : kMissing;
}
curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  CURL_REAL(curl_slist_append);
  return real ? real(list, text) : nullptr;
}
void curl_slist_free_all(curl_slist* list) {
  CURL_REAL(curl_slist_free_all);
  if (real) real(list);
}
CURLU* curl_url() {
  CURL_REAL(curl_url);
  return real ? real() : nullptr;
}
void curl_url_cleanup(CURLU* url) {
  CURL_REAL(curl_url_cleanup);
  if (real) real(url);
}
CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
  CURL_REAL(curl_url_set);
  return real ? real(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}
CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** content, unsigned int flags) {
  CURL_REAL(curl_url_get);
  return real ? real(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}
const char* curl_url_strerror(CURLUcode code) {
  CURL_REAL(curl_url_strerror);
  return real ? real(code) : kMissing;
}
void curl_free(void* p) {
  CURL_REAL(curl_free);
  if (real) real(p);
}
curl_version_info_data* curl_version_info(CURLversion version) {
  CURL_REAL(curl_version_info);
  return real ? real(version) : nullptr;
}
curl_mime* curl_mime_init(CURL* easy) {
  CURL_REAL(curl_mime_init);
  return real ? real(easy) : nullptr;
}
void curl_mime_free(curl_mime* mime) {
  CURL_REAL(curl_mime_free);
  if (real) real(mime);
}
curl_mimepart* curl_mime_addpart(curl_mime* mime) {
  CURL_REAL(curl_mime_addpart);
  return real ? real(mime) : nullptr;
}
CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
  CURL_REAL(curl_mime_data);
  return real ? real(part, data, size) : CURLE_FAILED_INIT;
}
CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
  CURL_REAL(curl_mime_type);
  return real ? real(part, type) : CURLE_FAILED_INIT;
}
CURLcode curl_mime_encoder(curl_mimepart* part, const char* encoding) {
  CURL_REAL(curl_mime_encoder);
  return real ? real(part, encoding) : CURLE_FAILED_INIT;
}

}  // extern "C"
