// What the print-ready menu learns of the job before it is printed. The
// main flow hands it in: the stage includes no printing of its own.
#pragma once

#include <string>

#include "base/print_job.h"

namespace formix {

class JobPreview {
 public:
  virtual ~JobPreview() = default;
  // One line on what the job's printer bytes would lose or misplace; empty when nothing.
  virtual std::string Warning(const PrintJob& job) = 0;
  // The job's sheets on the screen, until the operator goes back to the menu.
  virtual void Show(const PrintJob& job) = 0;
};

}  // namespace formix
