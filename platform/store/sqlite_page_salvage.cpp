#include "platform/store/sqlite_page_salvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/store/sqlite_layout.h"

// The SQLite file format, as far as salvage needs it: a 100-byte header on page 1, then pages of one
// size. Our entries table is WITHOUT ROWID, so its rows live in an index b-tree: interior pages
// (type 2) and leaf pages (type 10) both hold whole rows, each a record (key, type, value).

namespace store::sqlite {

namespace {

constexpr char kMagic[] = "SQLite format 3";  // and its NUL: 16 bytes
constexpr std::uint8_t kInteriorIndexPage = 2;
constexpr std::uint8_t kLeafIndexPage = 10;

std::uint32_t Big16(std::string_view s, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 8 |
         static_cast<unsigned char>(s[at + 1]);
}

std::uint32_t Big32(std::string_view s, std::size_t at) { return Big16(s, at) << 16 | Big16(s, at + 2); }

// A SQLite varint (1 to 9 bytes, big-endian, 7 bits a byte and all 8 in the ninth).
bool ReadVarint(std::string_view s, std::size_t& at, std::uint64_t& out) {
  out = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= s.size()) return false;
    const auto byte = static_cast<unsigned char>(s[at++]);
    if (i == 8) {
      out = out << 8 | byte;
      return true;
    }
    out = out << 7 | (byte & 0x7f);
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

// The decoded columns of one record; text and blobs point into `payload`.
bool DecodeRecord(std::string_view payload, std::vector<StoredColumn>& columns) {
  columns.clear();
  std::size_t at = 0;
  std::uint64_t headerSize = 0;
  if (!ReadVarint(payload, at, headerSize) || headerSize < at || headerSize > payload.size()) return false;
  std::vector<std::uint64_t> serialTypes;
  while (at < headerSize) {
    std::uint64_t type = 0;
    if (!ReadVarint(payload, at, type) || at > headerSize || serialTypes.size() >= 3) return false;
    serialTypes.push_back(type);
  }
  std::size_t body = static_cast<std::size_t>(headerSize);
  for (const std::uint64_t type : serialTypes) {
    StoredColumn c;
    static constexpr std::size_t kIntegerSizes[] = {0, 1, 2, 3, 4, 6, 8};
    if (type == 0) {
      c.type = SQLITE_NULL;
    } else if (type <= 6) {
      const std::size_t size = kIntegerSizes[type];
      if (payload.size() - body < size) return false;
      std::uint64_t bits = static_cast<unsigned char>(payload[body]) & 0x80 ? ~std::uint64_t{0} : 0;
      for (std::size_t i = 0; i < size; ++i) bits = bits << 8 | static_cast<unsigned char>(payload[body + i]);
      c.type = SQLITE_INTEGER;
      c.integer = static_cast<std::int64_t>(bits);
      body += size;
    } else if (type == 7) {
      if (payload.size() - body < 8) return false;
      std::uint64_t bits = 0;
      for (std::size_t i = 0; i < 8; ++i) bits = bits << 8 | static_cast<unsigned char>(payload[body + i]);
      c.type = SQLITE_FLOAT;
      std::memcpy(&c.real, &bits, sizeof c.real);
      body += 8;
    } else if (type == 8 || type == 9) {
      c.type = SQLITE_INTEGER;
      c.integer = type == 9 ? 1 : 0;
    } else if (type >= 12) {
      const std::uint64_t size = (type - 12) / 2;
      if (payload.size() - body < size) return false;
      c.type = type % 2 == 0 ? SQLITE_BLOB : SQLITE_TEXT;
      c.bytes = payload.substr(body, static_cast<std::size_t>(size));
      body += static_cast<std::size_t>(size);
    } else {
      return false;  // 10 and 11 are reserved
    }
    columns.push_back(c);
  }
  return columns.size() == 3 && body == payload.size();
}

class PageReader {
 public:
  PageReader(std::string_view file, std::size_t pageSize, std::size_t reserved)
      : file_(file), pageSize_(pageSize), usable_(pageSize - reserved) {
    pageCount_ = static_cast<std::uint32_t>((file.size() + pageSize - 1) / pageSize);
  }

  std::uint32_t PageCount() const { return pageCount_; }
  void LimitPages(std::uint32_t count) {
    if (count > 0 && count < pageCount_) pageCount_ = count;
  }

  // Page `number` (1-based), up to its usable size; shorter when the file ends inside it.
  std::string_view Page(std::uint32_t number) const {
    if (number == 0 || number > pageCount_) return {};
    const std::size_t start = (static_cast<std::size_t>(number) - 1) * pageSize_;
    return file_.substr(start, usable_);
  }

  // Marks the free list's pages so stale rows on them are not taken for live ones.
  void SkipFreeList(std::uint32_t trunk, std::unordered_set<std::uint32_t>& skip) const {
    for (std::uint32_t guard = 0; trunk != 0 && guard < pageCount_ && skip.insert(trunk).second; ++guard) {
      const std::string_view page = Page(trunk);
      if (page.size() < 8) return;
      const std::uint32_t leaves = Big32(page, 4);
      for (std::uint32_t i = 0; i < leaves && 8 + 4 * static_cast<std::size_t>(i) + 4 <= page.size(); ++i) {
        skip.insert(Big32(page, 8 + 4 * static_cast<std::size_t>(i)));
      }
      trunk = Big32(page, 0);
    }
  }

  // Reads the rows of an index page into `out`; false when the page is not an index page.
  bool ReadIndexPage(std::uint32_t number, PageSalvage& out) const {
    const std::string_view page = Page(number);
    const std::size_t header = number == 1 ? 100 : 0;
    if (page.size() < header + 8) return false;
    const auto type = static_cast<std::uint8_t>(page[header]);
    if (type != kInteriorIndexPage && type != kLeafIndexPage) return false;
    const std::size_t headerSize = type == kInteriorIndexPage ? 12 : 8;
    const std::size_t cells = Big16(page, header + 3);
    const std::size_t pointers = header + headerSize;
    if (cells == 0 || pointers + 2 * cells > page.size()) return false;
    std::vector<StoredColumn> columns;
    std::string payload;
    for (std::size_t i = 0; i < cells; ++i) {
      std::size_t at = Big16(page, pointers + 2 * i);
      if (at < pointers + 2 * cells || at >= page.size()) {
        ++out.unreadableRows;
        continue;
      }
      if (type == kInteriorIndexPage) at += 4;  // the left child's page number
      if (!ReadPayload(page, at, payload) || !DecodeRecord(payload, columns) ||
          columns[0].type != SQLITE_TEXT) {
        ++out.unreadableRows;
        continue;
      }
      Value value;
      if (DecodeStoredValue(columns[1], columns[2], &value) != nullptr) {
        ++out.unreadableRows;
        continue;
      }
      out.entries.try_emplace(std::string(columns[0].bytes), std::move(value));
    }
    return true;
  }

 private:
  // A cell's payload: the part on the page and, for long rows, the overflow chain.
  bool ReadPayload(std::string_view page, std::size_t at, std::string& payload) const {
    std::uint64_t size = 0;
    if (!ReadVarint(page, at, size) || size > file_.size()) return false;
    // How much of an index cell's payload stays on its page (the file format's fixed formula).
    const std::size_t most = (usable_ - 12) * 64 / 255 - 23;
    const std::size_t least = (usable_ - 12) * 32 / 255 - 23;
    std::size_t local = static_cast<std::size_t>(size);
    if (size > most) {
      const std::size_t spill = least + (static_cast<std::size_t>(size) - least) % (usable_ - 4);
      local = spill <= most ? spill : least;
    }
    if (at + local > page.size()) return false;
    payload.assign(page.substr(at, local));
    if (local == size) return true;
    if (at + local + 4 > page.size()) return false;
    std::uint32_t next = Big32(page, at + local);
    for (std::uint32_t guard = 0; payload.size() < size; ++guard) {
      if (guard >= pageCount_ || next < 2) return false;
      const std::string_view overflow = Page(next);
      const std::size_t want =
          std::min<std::size_t>(usable_ - 4, static_cast<std::size_t>(size) - payload.size());
      if (overflow.size() < 4 + want) return false;
      payload.append(overflow.substr(4, want));
      next = Big32(overflow, 0);
    }
    return true;
  }

  std::string_view file_;
  std::size_t pageSize_;
  std::size_t usable_;
  std::uint32_t pageCount_ = 0;
};

PageSalvage ReadAllPages(std::string_view file, std::size_t pageSize, std::size_t reserved,
                         bool headerValid) {
  PageSalvage result;
  PageReader reader(file, pageSize, reserved);
  std::unordered_set<std::uint32_t> skip;
  if (headerValid) {
    // The page count in the header counts only when it was written with the last change.
    if (Big32(file, 24) == Big32(file, 92)) reader.LimitPages(Big32(file, 28));
    reader.SkipFreeList(Big32(file, 32), skip);
  }
  for (std::uint32_t page = 1; page <= reader.PageCount(); ++page) {
    if (!skip.contains(page)) reader.ReadIndexPage(page, result);
  }
  return result;
}

bool HeaderValid(std::string_view file) {
  return file.size() >= 100 && std::memcmp(file.data(), kMagic, sizeof kMagic) == 0;
}

// The page size in a valid header, or 0 when it is not a page size.
std::size_t HeaderPageSize(std::string_view file) {
  std::size_t pageSize = Big16(file, 16);
  if (pageSize == 1) pageSize = 65536;
  return pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 ? pageSize : 0;
}

}  // namespace

bool EndsInsideAPage(std::string_view file) {
  if (!HeaderValid(file)) return false;
  const std::size_t pageSize = HeaderPageSize(file);
  return pageSize != 0 && file.size() % pageSize != 0;
}

namespace {

// Whether a frame of the current generation of the write-ahead log `wal` holds page `page`.
bool LogHoldsPage(std::string_view wal, std::uint32_t page, std::size_t pageSize) {
  constexpr std::size_t kWalHeader = 32, kFrameHeader = 24;
  if (wal.size() < kWalHeader) return false;
  const std::uint32_t magic = Big32(wal, 0);
  if ((magic & 0xfffffffe) != 0x377f0682 || Big32(wal, 8) != pageSize) return false;
  const std::uint32_t salt1 = Big32(wal, 16), salt2 = Big32(wal, 20);
  for (std::size_t at = kWalHeader; at + kFrameHeader + pageSize <= wal.size();
       at += kFrameHeader + pageSize) {
    // A frame of an earlier generation (other salts) is no part of the log any more.
    if (Big32(wal, at + 8) != salt1 || Big32(wal, at + 12) != salt2) break;
    if (Big32(wal, at) == page) return true;
  }
  return false;
}

}  // namespace

std::string BlankCutPage(std::string_view file, std::string image, std::string_view wal) {
  if (!HeaderValid(file)) return image;
  const std::size_t pageSize = HeaderPageSize(file);
  if (pageSize == 0 || file.size() % pageSize == 0) return image;
  const std::size_t cutIndex = file.size() / pageSize;
  if (LogHoldsPage(wal, static_cast<std::uint32_t>(cutIndex + 1), pageSize)) return image;
  const std::size_t from = cutIndex * pageSize;
  if (from < image.size())
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(from),
              image.begin() + static_cast<std::ptrdiff_t>(std::min(image.size(), from + pageSize)), '\0');
  return image;
}

PageSalvage SalvagePages(std::string_view file) {
  const bool headerValid = HeaderValid(file);
  if (headerValid) {
    // Another program's file, or one of a layout we do not know, holds nothing of ours.
    const std::uint32_t applicationId = Big32(file, 68);
    const std::uint32_t version = Big32(file, 60);
    if (applicationId != static_cast<std::uint32_t>(kApplicationId) || version > kSchemaVersion) return {};
    const std::size_t pageSize = HeaderPageSize(file);
    const std::size_t reserved = static_cast<unsigned char>(file[20]);
    if (pageSize != 0 && pageSize - reserved >= 480) return ReadAllPages(file, pageSize, reserved, true);
  }
  // Without a header, try every page size and keep the reading that finds the most rows.
  PageSalvage best;
  for (std::size_t pageSize = 512; pageSize <= 65536; pageSize *= 2) {
    PageSalvage attempt = ReadAllPages(file, pageSize, 0, false);
    if (attempt.entries.size() > best.entries.size()) best = std::move(attempt);
  }
  return best;
}

}  // namespace store::sqlite
