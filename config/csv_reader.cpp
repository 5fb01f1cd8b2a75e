#include "config/csv_reader.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "config/csv.h"

namespace {

// The characters that end a run of ordinary text: quote, comma and the two line-end characters.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : {'"', ',', '\r', '\n'}) table[c] = true;
  return table;
}();

// Past this, the row buffers are freed after the row rather than kept for the next one, so one
// huge row does not pin its memory for the rest of the read.
constexpr std::size_t kKeptRowCapacity = std::size_t{1} << 20;

}  // namespace

CsvReader::CsvReader(std::unique_ptr<config::ByteSource> source, Limits limits)
    : limits_(limits), input_(std::make_unique<config::Utf8Text>(std::move(source), limits.chunkBytes)) {}

CsvReader::CsvReader(std::istream& in, Limits limits)
    : CsvReader(std::make_unique<config::StreamSource>(in), limits) {}

CsvReader::CsvReader(const std::filesystem::path& file, Limits limits)
    : CsvReader(std::make_unique<config::FileSource>(file), limits) {}

CsvReader CsvReader::FromText(std::string_view text, Limits limits) {
  // No read buffer larger than the text itself: small sheets are the usual case.
  limits.chunkBytes = std::min(limits.chunkBytes, std::max<std::size_t>(text.size(), 1));
  return CsvReader(std::make_unique<config::MemorySource>(text), limits);
}

void CsvReader::Dispose() {
  input_.reset();
  chunk_ = {};
  chunkPos_ = 0;
}

void CsvReader::Stop(Status why) {
  status_ = why;
  Dispose();
  std::string().swap(rowText_);
  std::vector<std::size_t>().swap(splits_);
}

bool CsvReader::Refill() {
  chunk_ = input_->NextChunk();
  chunkPos_ = 0;
  return !chunk_.empty();
}

bool CsvReader::Next(std::vector<std::string>& row) {
  if (status_ != Status::kReading) return false;
  if (!input_) throw std::logic_error("I can't start reading without CSV input.");
  if (!ReadRowText()) return false;

  row.resize(splits_.size() + 1);
  std::size_t begin = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const std::size_t end = i < splits_.size() ? splits_[i] : rowText_.size();
    Csv::UnescapeInto(std::string_view(rowText_).substr(begin, end - begin), row[i]);
    begin = end + 1;
  }
  ++rowIndex_;
  if (rowText_.capacity() > kKeptRowCapacity) std::string().swap(rowText_);
  if (splits_.capacity() * sizeof(std::size_t) > kKeptRowCapacity) std::vector<std::size_t>().swap(splits_);
  return true;
}

// Gathers the next row's text into rowText_ and the commas outside quotes into splits_. One pass:
// the quote parity decides both whether a line end closes the row and which commas split it.
bool CsvReader::ReadRowText() {
  rowText_.clear();
  splits_.clear();
  bool started = false;      // some character of the row (a line end included) was read
  bool inQuotes = false;     // an odd number of quotes so far
  bool pendingJoin = false;  // a line ended inside quotes; a line feed joins it to the next, if any
  for (;;) {
    if (chunkPos_ == chunk_.size() && !Refill()) {
      if (input_->Failed()) {
        Stop(Status::kReadFailed);
        return false;
      }
      if (!started) {
        Stop(Status::kDone);
        return false;
      }
      // The input ended inside the row. With the quote still open, the splitting commas are
      // those followed by an even number of quotes: here, those after an odd number.
      return !inQuotes || SplitForOpenQuote();
    }
    const char* const data = chunk_.data();
    const char* p = data + chunkPos_;
    const char* const end = data + chunk_.size();
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (*p == '\n') {
        ++chunkPos_;
        continue;
      }
    }
    started = true;
    if (pendingJoin) {
      if (rowText_.size() + 1 > limits_.maxRowBytes) {
        Stop(Status::kRowTooLarge);
        return false;
      }
      rowText_ += '\n';
      pendingJoin = false;
    }
    const char* segment = p;  // the text from here to p is still to be appended to rowText_
    bool lineEnded = false;
    while (p < end) {
      const char c = *p;
      if (!kSpecial[static_cast<unsigned char>(c)]) {
        ++p;
      } else if (c == '"') {
        inQuotes = !inQuotes;
        ++p;
      } else if (c == ',') {
        if (!inQuotes) {
          if (splits_.size() + 2 > limits_.maxRowFields) {
            Stop(Status::kRowTooLarge);
            return false;
          }
          splits_.push_back(rowText_.size() + static_cast<std::size_t>(p - segment));
        }
        ++p;
      } else {
        lineEnded = true;
        break;
      }
    }
    const auto length = static_cast<std::size_t>(p - segment);
    if (rowText_.size() + length > limits_.maxRowBytes) {
      Stop(Status::kRowTooLarge);
      return false;
    }
    rowText_.append(segment, length);
    if (!lineEnded) {
      chunkPos_ = chunk_.size();
      continue;
    }
    if (*p++ == '\r') {
      if (p == end) {
        skipLineFeed_ = true;
      } else if (*p == '\n') {
        ++p;
      }
    }
    chunkPos_ = static_cast<std::size_t>(p - data);
    if (!inQuotes) return true;
    pendingJoin = true;
  }
}

bool CsvReader::SplitForOpenQuote() {
  splits_.clear();
  bool odd = false;
  for (std::size_t i = 0; i < rowText_.size(); ++i) {
    if (rowText_[i] == '"') {
      odd = !odd;
    } else if (rowText_[i] == ',' && odd) {
      if (splits_.size() + 2 > limits_.maxRowFields) {
        Stop(Status::kRowTooLarge);
        return false;
      }
      splits_.push_back(i);
    }
  }
  return true;
}
