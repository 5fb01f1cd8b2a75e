#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// What a tuning sheet looks like: its name (the file is "<name>.csv") and how many columns
// its header row and its rows hold.
struct SheetShape {
  std::string_view name;
  std::size_t columns;
  // Whether its rows fill any list (Regional_Features only refreshes its copy).
  bool rowsRead;
};

// The five sheets, in the order they are requested.
const std::vector<SheetShape>& TuningSheets();
// The shape of the sheet called `name`, or null for a name that is not one of them.
const SheetShape* FindSheet(std::string_view name);

// Why `body` does not read as the sheet `sheet`, or nullopt when it does: text (UTF-8, or
// what a byte-order mark names) with no control characters, a header row of the sheet's
// column count, at least one data row, and no sign of being cut short (a quote left open,
// a last row with fewer columns than the header). A captive portal's HTML page, an empty
// body, random bytes and half a sheet all fail. Trailing blank lines are not rows.
std::optional<std::string> SheetProblem(std::string_view sheet, std::string_view body);

}  // namespace config
