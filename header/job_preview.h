// What the print-ready menu learns of the job before it is printed. The
// main flow hands it in: the stage includes no printing of its own.
#pragma once

#include <string>

namespace formix {

class JobPreview {
 public:
  virtual ~JobPreview() = default;
  // One line on what the printer bytes would lose or misplace; empty when nothing.
  virtual std::string Warning() = 0;
  // The sheets on the screen, until the operator goes back to the menu.
  virtual void Show() = 0;
};

}  // namespace formix
