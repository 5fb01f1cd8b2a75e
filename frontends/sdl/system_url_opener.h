#pragma once

#include "platform/app/url_opener.h"

namespace sdl {

// Opens addresses with the platform's own call (the browser, the store app); never a shell.
class SystemUrlOpener final : public engine::UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace sdl
