/*
 * Turns the placed characters of a sheet back into rows of text and tells from them what the sheet
 * is. SheetLines rebuilds the character grid, ReadFormHeader looks in its upper rows for the page
 * numbers of a form, and DescribeSheet and WarningText build their wording on that result. Nothing
 * is kept between calls, so each description reads the sheet afresh.
 */
#include "sheets/sheet_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string_view>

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

// Rows end at their last character and trailing empty lines are absent, so callers must check
// sizes. Where characters overprint a cell, the last in sheet order stays.
std::vector<std::string> SheetLines(const Sheet& sheet) {
  std::vector<std::string> lines;
  for (const PlacedCharacter& c : sheet.characters) {
    double line = std::round((c.y - BaselineInLine) / LineHeight);
    double column = std::round((c.x - PrintableLeft) / ColumnWidth);
    // Tested while still doubles, since converting a negative value to size_t would be undefined.
    if (line < 0 || line >= SheetHeight / LineHeight || column < 0 || column >= MaxColumns) continue;
    auto l = static_cast<std::size_t>(line);
    auto k = static_cast<std::size_t>(column);
    if (lines.size() <= l) lines.resize(l + 1);
    if (lines[l].size() <= k) lines[l].resize(k + 1, ' ');
    lines[l][k] = static_cast<char>(c.code);
  }
  return lines;
}

std::optional<FormHeader> ReadFormHeader(const Sheet& sheet) {
  std::vector<std::string> lines = SheetLines(sheet);
  for (std::size_t i = 0; i < lines.size() && i < HeaderLinesAtMost; ++i) {
    std::istringstream words(lines[i]);
    std::string page, count;
    words >> page >> count;
    // TwoDigits also keeps std::stoi from throwing on empty or non-numeric words.
    if (!TwoDigits(page) || !TwoDigits(count) || std::stoi(page) <= 0 || std::stoi(count) <= 0) continue;
    FormHeader header{std::stoi(page), std::stoi(count), "", 0};
    // Then the day-time group (seven characters, or seven blanks), the
    // month, the year, the precedences and the classification letters.
    std::string word;
    bool first = true;
    while (words >> word) {
      // Only the word right after the count qualifies; with a blank group that is a shorter word,
      // and dayTimeGroup stays empty.
      if (first && word.size() == 7 &&
          std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
        header.dayTimeGroup = word;
      }
      first = false;
      // One letter four times, such as "UUUU".
      if (word.size() == 4 && word.find_first_not_of(word[0]) == std::string::npos &&
          std::string_view("UFCST").find(word[0]) != std::string_view::npos) {
        header.classification = word[0];
        break;
      }
    }
    return header;
  }
  return std::nullopt;
}

std::string DescribeSheet(const Sheet& sheet) {
  if (sheet.characters.empty()) return "blank";
  if (std::optional<FormHeader> header = ReadFormHeader(sheet)) {
    return "page " + std::to_string(header->page) + " of " + std::to_string(header->pageCount);
  }
  // SheetPainter::Paint compares against this exact word to leave out the form outline.
  return "MFR";
}

std::string WarningText(const Capture& capture, const Warning& warning) {
  if (warning.sheet == 0 || warning.sheet > capture.sheets.size()) return warning.text;
  std::string at = "sheet " + std::to_string(warning.sheet) + " (" + DescribeSheet(capture.sheets[warning.sheet - 1]) + ")";
  if (warning.line > 0) at += ", line " + std::to_string(warning.line);
  return at + ": " + warning.text;
}

}  // namespace formix::sheets
