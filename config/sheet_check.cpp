#include "config/sheet_check.h"

#include <algorithm>

#include "config/csv_reader.h"

namespace config {
namespace {

// What the reader gives for bytes that are not text in the sheet's encoding.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsBlankRow(const std::vector<std::string>& row) { return row.size() == 1 && row[0].empty(); }

// A cell holding anything a sheet never holds: control characters (a line feed inside a
// quoted cell is text) or bytes that did not decode.
bool HoldsNonText(const std::vector<std::string>& row) {
  for (const std::string& cell : row) {
    if (cell.find(kReplacement) != std::string::npos) return true;
    for (const unsigned char c : cell)
      if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) return true;
  }
  return false;
}

// Whether the body opens like a web page (a captive portal's login, a server's error page).
bool LooksLikeMarkup(std::string_view body) {
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  const std::size_t first = body.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && body[first] == '<';
}

}  // namespace

const std::vector<SheetShape>& TuningSheets() {
  static const std::vector<SheetShape> sheets{{"General_Values", 8, true},
                                              {"Regional_Features", 2, false},
                                              {"Reward_on_Merges", 2, true},
                                              {"Level_And_Reward", 3, true},
                                              {"Spin_Page", 10, true}};
  return sheets;
}

const SheetShape* FindSheet(std::string_view name) {
  const auto& sheets = TuningSheets();
  const auto it =
      std::find_if(sheets.begin(), sheets.end(), [&](const SheetShape& s) { return s.name == name; });
  return it == sheets.end() ? nullptr : &*it;
}

std::optional<std::string> SheetProblem(std::string_view sheet, std::string_view body) {
  const SheetShape* shape = FindSheet(sheet);
  if (!shape) return "\"" + std::string(sheet) + "\" is not a tuning sheet";
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::string("the body is empty");
  if (LooksLikeMarkup(body)) return std::string("the body is a web page, not a sheet");

  CsvReader reader = CsvReader::FromText(body);
  std::vector<std::string> row;
  std::size_t dataRows = 0, blankRun = 0, lastColumns = 0;
  for (std::int64_t k = 0; reader.Next(row); ++k) {
    if (HoldsNonText(row))
      return "row " + std::to_string(k + 1) + " holds bytes that are not text (a binary or garbled body)";
    if (k == 0) {
      if (row.size() != shape->columns)
        return "the header row has " + std::to_string(row.size()) + " columns, not the " +
               std::to_string(shape->columns) + " of " + std::string(sheet);
      continue;
    }
    if (IsBlankRow(row)) {
      ++blankRun;
      continue;
    }
    // A blank line between rows is a row (the rules stop there); only trailing ones are not.
    dataRows += blankRun + 1;
    blankRun = 0;
    lastColumns = row.size();
  }
  if (reader.status() == CsvReader::Status::kRowTooLarge) return std::string("a row is too large");
  if (reader.status() == CsvReader::Status::kReadFailed) return std::string("the body cannot be read");
  if (reader.RowIndex() == 0) return std::string("the body is empty");
  // Rows join while a quote is open, so an odd count leaves the last cell open: a body cut
  // inside a quoted cell.
  if (std::count(body.begin(), body.end(), '"') % 2 != 0)
    return std::string("the body ends inside a quoted cell (cut short)");
  if (dataRows == 0) return std::string("there is no data row under the header");
  if (lastColumns < shape->columns)
    return "the last row has " + std::to_string(lastColumns) + " of the " + std::to_string(shape->columns) +
           " columns (cut short)";
  return std::nullopt;
}

}  // namespace config
