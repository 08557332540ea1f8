// What the print-ready menu learns of the job before it is printed. The
// main flow hands it in: the stage includes no printing of its own.
#pragma once

#include <string>

namespace formix {

struct JobPreview {
  // One line on what the printer bytes would lose or misplace; empty when nothing.
  std::string (*warning)() = nullptr;
  // The sheets on the screen, until the operator goes back to the menu.
  void (*show)() = nullptr;
};

}  // namespace formix
