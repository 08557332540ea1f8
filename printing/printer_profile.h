// What a printer build must provide: its name, whether it can take a soft
// font, and the bytes of a DD173/2 page and of the MFR section, each made
// from what it prints alone. Each program is built with exactly one profile;
// the bytes go to the sink each operation is given.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/message_form.h"
#include "platform/byte_sink.h"
#include "platform/file_system.h"

namespace formix {

// One DD173/2 form as it is printed.
struct FormPage {
  const MessageHeader& header;
  const FormPositions& positions;  // where the LaserJet places the items
  int number;                      // 1 to count
  int count;                       // pages of the message
  std::span<const MessageLine> lines;  // at most LinesPerPage
};

// The line of the form the paper stands at, counted from 1 at the top of
// each page by the profiles that lay out a page with line ends alone.
struct PaperLine {
  int line = 1;
};

class PrinterProfile {
 public:
  virtual ~PrinterProfile() = default;

  // Always 11 characters, trailing blanks included; shown on the title screen.
  virtual std::string_view PrinterName() const = 0;
  // The soft-font download of the main menu under the key L, which only
  // the LaserJet has: the menu's text for it, empty when the printer has
  // none, and the font file it offers.
  virtual std::string_view LoadOption() const { return {}; }
  virtual std::string_view LoadOptionFile() const { return {}; }
  bool HasLoadOption() const { return !LoadOption().empty(); }
  // The font under `id`, made permanent: every byte of `font` to its end,
  // wrapped in the printer's commands.
  virtual void SendSoftFont(platform::ByteSink& out, std::int16_t id, platform::FileChannel& font) const;

  // The printer set-up, once per run before the first page.
  virtual void BeginRun(platform::ByteSink& out) const = 0;
  // The whole form: its head and text, the signature block on page 1, the
  // bottom marking on pages of the unclassified group (letters U and F),
  // then the form feed.
  void PrintPage(const FormPage& page, platform::ByteSink& out) const;
  // The MFR section after the forms, ending with its form feed.
  virtual void PrintMfrLines(std::span<const MfrLine> lines, const FormPositions& positions,
                             platform::ByteSink& out) const = 0;

 protected:
  virtual void PrintPageHead(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const = 0;
  virtual void PrintPageText(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const = 0;
  virtual void PrintSignatureBlock(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const = 0;
  virtual void PrintBottomMarking(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const = 0;
};

}  // namespace formix
