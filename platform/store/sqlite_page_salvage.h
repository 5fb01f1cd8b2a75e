#pragma once

#include <cstddef>
#include <string_view>

#include "platform/store/sqlite_rows.h"

namespace store::sqlite {

// What reading a damaged file's pages directly found.
struct PageSalvage {
  // Every row that decoded as one of our entries. A key found twice with different values (only a
  // damaged free list can hold an old copy) keeps the one on the lower page.
  Entries entries;
  // Cells on those pages that did not decode as an entry (damaged, or cut off with an overflow chain).
  std::size_t unreadableRows = 0;
};

// Reads the rows of our entries table straight from the bytes of a store file, page by page, so a
// damaged page loses only its own rows. Works without a readable header or schema (the page size is
// then guessed); answers nothing when the header names another program or a newer layout. Never
// trusts a byte: any input is safe.
PageSalvage SalvagePages(std::string_view file);

// Whether the file ends inside a page (by the page size in its header): it was cut short, and SQLite
// would read the rest of that page as zeros, taking cut rows for whole ones.
bool EndsInsideAPage(std::string_view file);

// `image` (the pages of `file` as SQLite read them, its write-ahead log `wal` folded in) with the page
// that the end of `file` cuts through blanked, unless `wal` holds that page whole: SQLite read the
// missing rest of it as zeros. Every other page of the image is whole, the log's newer ones included.
std::string BlankCutPage(std::string_view file, std::string image, std::string_view wal);

}  // namespace store::sqlite
