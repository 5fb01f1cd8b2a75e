// Any bytes as the settings file: loading never crashes or throws, and every setting it answers
// is one the game can use (the file's own checks hold whatever the file holds).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "app/settings_file.h"

namespace {

const std::filesystem::path& InputFile() {
  static const std::filesystem::path file = [] {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>()));
    return std::filesystem::temp_directory_path() /
           ("purrmerge-settings-fuzz-" + std::to_string(::getpid()) + ".toml");
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& file = InputFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::string> problems;
  const app::Settings s = app::LoadSettings(file, file.parent_path() / "no-data", "/purrmerge-assets",
                                            &problems, [](const char*) -> const char* { return nullptr; });
  if (s.smtp.port < 1 || s.smtp.port > 65535) __builtin_trap();
  if (!(s.ads.fillRate >= 0 && s.ads.fillRate <= 1)) __builtin_trap();
  if (!(s.ads.videoSeconds >= 0 && s.ads.videoSeconds < 1e6)) __builtin_trap();
  if (s.tuningBaseUrl.empty() || s.tuningBaseUrl.back() != '/') __builtin_trap();
  return 0;
}
