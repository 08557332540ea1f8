// The text of a drawn sheet as lines of the 10 by 6 grid, and what the sheet
// holds: a form page with its number and count, the MFR, or nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sheets/capture.h"

namespace formix::sheets {

// Line i holds the characters whose baseline lies nearest to grid line i
// (from 0 at the top of the sheet), each at its nearest column from 0 at the
// printable left edge; blanks in between, trailing blanks cut.
std::vector<std::string> SheetLines(const Sheet& sheet);

// What the header line of a form sheet tells: the first text in the upper
// part of the sheet that starts with the page number and the page count in
// their two-digit form.
struct FormHeader {
  int page = 0;
  int pageCount = 0;
  std::string dayTimeGroup;  // empty when none was given
  char classification = 0;   // the letter of "UUUU", "FFFF", ...; 0 when there is none
};
std::optional<FormHeader> ReadFormHeader(const Sheet& sheet);

// "page 1 of 3", "MFR" or "blank". A form page is known by its header line:
// the page number and the page count in their two-digit form, the first text
// in the upper part of the sheet.
std::string DescribeSheet(const Sheet& sheet);

// A warning in words, with the sheet and line it is about:
// "sheet 4 (MFR), line 3: 22 characters beyond the right margin not printed".
std::string WarningText(const Capture& capture, const Warning& warning);

}  // namespace formix::sheets
