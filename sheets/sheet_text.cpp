#include "sheets/sheet_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace formix::sheets {
namespace {

// Where a sheet's header line may lie: its upper 12 lines (2 inches).
constexpr std::size_t HeaderLinesAtMost = 12;
// Columns kept of a line; nothing prints further right on a Letter sheet.
constexpr int MaxColumns = 100;

bool TwoDigits(const std::string& word) {
  return word.size() == 2 && std::isdigit(static_cast<unsigned char>(word[0])) &&
         std::isdigit(static_cast<unsigned char>(word[1]));
}

}  // namespace

std::vector<std::string> SheetLines(const Sheet& sheet) {
  std::vector<std::string> lines;
  for (const PlacedCharacter& c : sheet.characters) {
    double line = std::round((c.y - BaselineInLine) / LineHeight);
    double column = std::round((c.x - PrintableLeft) / ColumnWidth);
    if (line < 0 || line >= SheetHeight / LineHeight || column < 0 || column >= MaxColumns) continue;
    auto l = static_cast<std::size_t>(line);
    auto k = static_cast<std::size_t>(column);
    if (lines.size() <= l) lines.resize(l + 1);
    if (lines[l].size() <= k) lines[l].resize(k + 1, ' ');
    lines[l][k] = static_cast<char>(c.code);
  }
  return lines;
}

std::string DescribeSheet(const Sheet& sheet) {
  if (sheet.characters.empty()) return "blank";
  std::vector<std::string> lines = SheetLines(sheet);
  for (std::size_t i = 0; i < lines.size() && i < HeaderLinesAtMost; ++i) {
    std::istringstream words(lines[i]);
    std::string page, count;
    words >> page >> count;
    if (TwoDigits(page) && TwoDigits(count) && std::stoi(page) > 0 && std::stoi(count) > 0) {
      return "page " + std::to_string(std::stoi(page)) + " of " + std::to_string(std::stoi(count));
    }
  }
  return "MFR";
}

std::string WarningText(const Capture& capture, const Warning& warning) {
  if (warning.sheet == 0 || warning.sheet > capture.sheets.size()) return warning.text;
  std::string at = "sheet " + std::to_string(warning.sheet) + " (" + DescribeSheet(capture.sheets[warning.sheet - 1]) + ")";
  if (warning.line > 0) at += ", line " + std::to_string(warning.line);
  return at + ": " + warning.text;
}

}  // namespace formix::sheets
