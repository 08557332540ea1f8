#pragma once

#include "printing/printer_profile.h"

namespace formix {

class LaserJetProfile final : public PrinterProfile {
 public:
  std::string_view PrinterName() const override { return "HP LaserJet"; }
  std::string_view LoadOption() const override { return " To load OCR-A softfont into printer memory"; }
  void RunLoadOption() const override;
  std::string_view LoadOptionFile() const override;
  void BeginRun() const override;
  void PrintMfrLines(std::span<const MfrLine> lines, const FormPositions& positions) const override;

 protected:
  void PrintPageHead(const FormPage& page, PaperLine& paper) const override;
  void PrintPageText(const FormPage& page, PaperLine& paper) const override;
  void PrintSignatureBlock(const FormPage& page, PaperLine& paper) const override;
  void PrintBottomMarking(const FormPage& page, PaperLine& paper) const override;
};

}  // namespace formix
