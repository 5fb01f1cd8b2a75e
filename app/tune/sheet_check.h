#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tune {

class SheetReading;

// One thing wrong with the sheets, where a person editing them finds it: the sheet, its row
// as a spreadsheet numbers it (the header is row 1; 0 for the whole sheet; `lastRow` above
// `row` for a run of rows), the column letter (empty for the whole row), the value as the
// sheet holds it, and what the game does with it, in words.
struct SheetProblem {
  std::string sheet;
  std::size_t row = 0, lastRow = 0;
  std::string column;
  std::string value;
  std::string says;
};

// Every problem of the sheets as the game read them; empty when nothing is wrong.
std::vector<SheetProblem> CheckSheets(const SheetReading& reading);

// "General_Values row 12, F: 25 is above 1: every quick-buy offer would be a video".
std::string Describe(const SheetProblem& problem);
nlohmann::json ToJson(const SheetProblem& problem);

}  // namespace tune
