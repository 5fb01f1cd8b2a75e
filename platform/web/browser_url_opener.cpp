/*
 * Forwards the address to OpenInNewTab and returns its answer unchanged.
 */
#include "platform/web/browser_url_opener.h"

#include "platform/web/browser_page.h"

namespace web {

bool BrowserUrlOpener::Open(const std::string& url) { return OpenInNewTab(url); }

}  // namespace web
