// The sheets of the job as it stands, before anything is printed: P at the
// print-ready menu. The job is printed into memory by the build's own
// printer profile and read back as formix-preview reads a capture, so what
// shows is what the printer would receive. Pictures where the terminal
// shows them (sixel, kitty), else the sheet in text at the printer's grid.
#pragma once

#include <string>
#include <utility>

#include "base/print_job.h"
#include "header/job_preview.h"
#include "printing/printer_profile.h"
#include "shell/picture_module_loader.h"

namespace formix {

// The sheets of a job as the build's printer would put them out, after
// `earlier`: what the run sent to the printer before (a soft font, which
// the printer keeps and the sheets are drawn with).
class SheetPreview final : public JobPreview {
 public:
  SheetPreview(const PrinterProfile& printer, std::string earlier) : printer_(printer), earlier_(std::move(earlier)) {}

  // What the job's printer bytes would lose or misplace (characters past
  // the right margin, ink in the unprintable band), as one line of at most
  // 79 characters; empty when nothing.
  std::string Warning(const PrintJob& job) override;
  // The sheets until Esc or Enter, over the screen. PgDn, PgUp and Space go
  // from sheet to sheet, the cursor keys scroll the text.
  void Show(const PrintJob& job) override;

 private:
  const PrinterProfile& printer_;
  std::string earlier_;
  // Loaded when the first picture is to be shown, then kept for the others.
  PictureModuleOfThisBuild pictureModule_;
};

}  // namespace formix
