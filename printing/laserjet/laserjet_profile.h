/*
 * Declares the profile that places the parts of a form with cursor commands instead of counting
 * printed lines, and that can load a soft font.
 */
#pragma once

#include "printing/printer_profile.h"

namespace formix {

class LaserJetProfile final : public PrinterProfile {
 public:
  std::string_view PrinterName() const override { return "HP LaserJet"; }
  std::string_view LoadOption() const override { return " To load OCR-A softfont into printer memory"; }
  std::string_view LoadOptionFile() const override;
  // Reads `font` from its current position to its end, passing the bytes on in blocks of 4096.
  void SendSoftFont(platform::ByteSink& out, std::int16_t id, platform::FileChannel& font) const override;
  void BeginRun(platform::ByteSink& out) const override;
  void PrintMfrLines(std::span<const MfrLine> lines, const FormPositions& positions, platform::ByteSink& out) const override;

 protected:
  // These four overrides leave `paper` untouched, because each starts by moving to a row taken
  // from the page's FormPositions.
  void PrintPageHead(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const override;
  void PrintPageText(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const override;
  void PrintSignatureBlock(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const override;
  void PrintBottomMarking(const FormPage& page, PaperLine& paper, platform::ByteSink& out) const override;
};

}  // namespace formix
