#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/text_input.h"

// How much one CSV row may hold, so that a broken or hostile sheet cannot exhaust memory.
struct CsvLimits {
  // Most bytes of a row's text (its lines and the line feeds joining them).
  std::size_t maxRowBytes = std::size_t{16} << 20;
  // Most fields of a row.
  std::size_t maxRowFields = std::size_t{1} << 16;
  // Most bytes read from the input at once.
  std::size_t chunkBytes = std::size_t{64} << 10;
};

// Reads comma-separated text one row at a time, holding no more of the input than the row
// being read and one read's worth. A row is one physical line, or several joined with a line
// feed while a quoted field is open (an odd number of double quotes so far). It is split at
// every comma followed by an even number of quotes up to the row's end, and each field loses
// its quoting (Csv::Unescape). Lines end at "\r\n", "\r" or "\n". The text is UTF-8 unless a
// byte-order mark says otherwise; ill-formed bytes arrive as U+FFFD.
class CsvReader {
 public:
  // How much one row may hold.
  using Limits = CsvLimits;

  // Why the rows stopped coming.
  enum class Status {
    kReading,      // rows may follow
    kDone,         // the input ran out
    kRowTooLarge,  // a row passed a limit; it and the rest of the input were not read
    kReadFailed,   // the input could not be read further; the row it cut short is not given
  };

  // Reads a stream that the caller keeps alive for the reader's lifetime.
  explicit CsvReader(std::istream& in, Limits limits = {});
  // Opens an existing file for reading only. Throws std::system_error with the open's error
  // (no_such_file_or_directory for a missing file).
  explicit CsvReader(const std::filesystem::path& file, Limits limits = {});
  // Reads text already in memory, such as a downloaded body; it must outlive the reader.
  static CsvReader FromText(std::string_view text, Limits limits = {});
  // A temporary string would be gone before the first row is read.
  static CsvReader FromText(std::string&& text, Limits limits = {}) = delete;

  // Movable, not copyable; a moved-from reader has no input.
  CsvReader(CsvReader&&) noexcept = default;
  CsvReader& operator=(CsvReader&&) noexcept = default;

  // Fills `row` with the next row's fields (at least one) and returns true, or returns false
  // once the rows have stopped (see status()). The input is released when the rows run out.
  // Throws std::logic_error when there is no input at all (after Dispose or a move).
  bool Next(std::vector<std::string>& row);
  // The number of rows given so far.
  std::int64_t RowIndex() const { return rowIndex_; }
  // Whether rows may follow, and if not, why.
  Status status() const { return status_; }
  // Releases the input; reading again fails unless the rows had already stopped. Harmless twice.
  void Dispose();

 private:
  CsvReader(std::unique_ptr<config::ByteSource> source, Limits limits);
  bool ReadRowText();
  bool Refill();
  bool SplitForOpenQuote();
  void Stop(Status why);

  Limits limits_;
  std::unique_ptr<config::Utf8Text> input_;
  std::string_view chunk_;           // the current piece of decoded text
  std::size_t chunkPos_ = 0;         // where in it reading goes on
  bool skipLineFeed_ = false;        // a "\r" ended the last piece: a "\n" next belongs to it
  std::string rowText_;              // the text of the row being read
  std::vector<std::size_t> splits_;  // positions of the row's splitting commas in rowText_
  std::int64_t rowIndex_ = 0;
  Status status_ = Status::kReading;
};
