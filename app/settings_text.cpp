#include "app/settings_text.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace app {
namespace {

// Walks the text as the TOML grammar splits it into strings, comments and the rest, and
// measures the rest.
class ShapeScanner {
 public:
  explicit ShapeScanner(std::string_view text) : text_(text) {}

  std::string Problem() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        if (std::string problem = EndLine(); !problem.empty()) return problem;
      } else if (c == '#') {
        SkipComment();
      } else if (c == '"' || c == '\'') {
        if (std::string problem = SkipString(c); !problem.empty()) return problem;
      } else {
        if (c == '.' && ++dots_ > kMaxSettingsDotsPerLine)
          return fmt::format("line {} has more than {} dotted parts", line_, kMaxSettingsDotsPerLine);
        if ((c == '[' || c == '{') && ++depth_ > kMaxSettingsNesting)
          return fmt::format("line {} nests more than {} arrays or tables", line_, kMaxSettingsNesting);
        if ((c == ']' || c == '}') && depth_ > 0) --depth_;
        ++at_;
      }
    }
    return LineTooLong();
  }

 private:
  std::string LineTooLong() const {
    if (at_ - lineStart_ <= kMaxSettingsLineBytes) return {};
    return fmt::format("line {} is {} bytes long (at most {})", line_, at_ - lineStart_,
                       kMaxSettingsLineBytes);
  }

  // At a line break: the line just ended is measured, the next begins.
  std::string EndLine() {
    if (std::string problem = LineTooLong(); !problem.empty()) return problem;
    ++line_;
    dots_ = 0;
    lineStart_ = ++at_;
    return {};
  }

  bool StartsWith(std::string_view what) const { return text_.substr(at_, what.size()) == what; }

  void SkipComment() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }

  // A basic ("...") or literal ('...') string, or a multi-line one of three quotes, whose lines
  // are measured too.
  std::string SkipString(char quote) {
    const std::string triple(3, quote);
    const bool multiLine = StartsWith(triple);
    at_ += multiLine ? 3 : 1;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\\' && quote == '"' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n') {
        at_ += 2;
        continue;
      }
      if (c == '\n') {
        // A one-line string ends at its line, closed or not (the parser reports it).
        if (!multiLine) return {};
        if (std::string problem = EndLine(); !problem.empty()) return problem;
        continue;
      }
      if (multiLine ? StartsWith(triple) : c == quote) {
        at_ += multiLine ? 3 : 1;
        // Up to two more quotes may end a multi-line string's content.
        while (multiLine && at_ < text_.size() && text_[at_] == quote) ++at_;
        return {};
      }
      ++at_;
    }
    return {};
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 1;
  int dots_ = 0;
  int depth_ = 0;
};

}  // namespace

std::string SettingsShapeProblem(std::string_view text) {
  if (text.size() > kMaxSettingsBytes) return fmt::format("it is larger than {} bytes", kMaxSettingsBytes);
  return ShapeScanner(text).Problem();
}

std::string NotAFileProblem(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::regular:
      return {};
    case fs::file_type::not_found:
      return "does not exist";
    case fs::file_type::directory:
      return "is a folder, not a file";
    case fs::file_type::fifo:
      return "is a named pipe (FIFO), not a file";
    case fs::file_type::block:
    case fs::file_type::character:
      return "is a device, not a file";
    case fs::file_type::socket:
      return "is a socket, not a file";
    default:
      break;
  }
  if (ec) return "cannot be reached (" + ec.message() + ")";
  return "is not a regular file";
}

std::optional<std::string> ReadSettingsText(const std::filesystem::path& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "it cannot be read";
    return std::nullopt;
  }
  // One byte beyond the bound tells a file that is too large, without reading all of it.
  std::string text(kMaxSettingsBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    *why = "it cannot be read";
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (std::string problem = SettingsShapeProblem(text); !problem.empty()) {
    *why = std::move(problem);
    return std::nullopt;
  }
  return text;
}

}  // namespace app
