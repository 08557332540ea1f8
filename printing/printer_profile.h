// What a printer build must provide: its name, whether it can take a soft
// font, and the byte streams of each item of a DD173/2 page and of the MFR.
// Each program is built with exactly one profile.
#pragma once

#include <string_view>

namespace formix {

class PrinterProfile {
 public:
  virtual ~PrinterProfile() = default;

  // Always 11 characters, trailing blanks included; shown on the title screen.
  virtual std::string_view PrinterName() const = 0;
  virtual bool HasSoftFontDownload() const = 0;

  // The printer set-up, once per run before the page loop.
  virtual void BeginRun() const = 0;
  virtual void PrintPageHead(int page) const = 0;
  virtual void PrintPageText(int page) const = 0;
  // Page 1 only.
  virtual void PrintSignatureBlock() const = 0;
  // Pages of the unclassified group (letters U and F) only.
  virtual void PrintBottomMarking() const = 0;
  virtual void PrintMfrLines() const = 0;
};

}  // namespace formix
