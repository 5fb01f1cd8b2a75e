/*
 * Installs the default spdlog logger, in two stages. SetUpConsoleLogging gives one that writes to
 * stderr alone; SetUpLogging later replaces it with one that feeds stderr and a rotating file.
 */
#include "app/logging.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace app {

void SetUpLogging(const std::filesystem::path& dataDir, bool verbose, const LogFileLimits& limits) {
  std::vector<spdlog::sink_ptr> sinks;
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  console->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
  sinks.push_back(console);
  // The error is not looked at here: without the folder the file sink cannot open, and its
  // exception is handled below.
  std::error_code ec;
  std::filesystem::create_directories(dataDir / "logs", ec);
  try {
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
        (dataDir / "logs" / "purrmerge.log").string(), limits.fileBytes, limits.keptFiles);
    // Per-row and per-frame detail only when asked for.
    file->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
    sinks.push_back(file);
  } catch (const spdlog::spdlog_ex& e) {
    // Sent straight to the sink, because the new logger does not exist yet.
    console->log(
        spdlog::details::log_msg("purrmerge", spdlog::level::warn, std::string("no log file: ") + e.what()));
  }
  auto logger = std::make_shared<spdlog::logger>("purrmerge", sinks.begin(), sinks.end());
  // The logger filters before its sinks do, so it must let through the more detailed of their two
  // levels.
  logger->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

void SetUpConsoleLogging(bool verbose) {
  auto logger =
      std::make_shared<spdlog::logger>("purrmerge", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  logger->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

}  // namespace app
