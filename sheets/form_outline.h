// The areas of the pre-printed DD173/2 that the printers fill, placed from
// the page grid of the printing: for the LaserJet at the default form
// positions (those that fit the form), for the line-feed printers on their
// form lines. Drawn under the text, they show how the text lies on the form.
#pragma once

#include <string>
#include <vector>

#include "sheets/capture.h"

namespace formix::sheets {

struct FormArea {
  std::string label;
  // A box in dots on the sheet.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  bool Holds(double x, double y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

std::vector<FormArea> FormOutline(PrinterKind kind);

}  // namespace formix::sheets
