#pragma once

#include <string>

#include "platform/app/url_opener.h"

namespace web {

// Opens addresses (the store link) in a new browser tab.
class BrowserUrlOpener final : public engine::UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace web
