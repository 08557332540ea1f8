// The printers that take no cursor commands (QMS Kiss, ALPS, NEC): after a
// few set-up bytes the page is laid out with blanks and line ends, counting
// printed lines so that the signature block and the bottom marking land on
// their fixed lines of the form. The three printers differ only in the bytes
// below.
#pragma once

#include <string_view>

#include "printing/printer_profile.h"

namespace formix {

struct LineFeedBytes {
  std::string_view setUp;         // once per run
  std::string_view textStart;     // before the message lines of each page
  std::string_view indent;        // before each message line
  std::string_view afterMfrLine;  // after the line end of each MFR line
};

class LineFeedProfile : public PrinterProfile {
 public:
  void BeginRun(platform::ByteSink& out) const final;
  void PrintMfrLines(std::span<const MfrLine> lines, const FormPositions& positions, platform::ByteSink& out) const final;

 protected:
  explicit constexpr LineFeedProfile(LineFeedBytes bytes) : bytes_(bytes) {}
  void PrintPageHead(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const final;
  void PrintPageText(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const final;
  void PrintSignatureBlock(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const final;
  void PrintBottomMarking(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const final;

 private:
  LineFeedBytes bytes_;
};

}  // namespace formix
