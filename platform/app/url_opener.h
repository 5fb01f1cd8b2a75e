#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens an address with the system (the browser, the store app).
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the system could not open it.
  virtual bool Open(const std::string& url) = 0;
};

// Keeps the addresses instead of opening them: headless runs and tests read them back.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace engine
