#pragma once

#include "printing/printer_profile.h"

namespace formix {

class LaserJetProfile final : public PrinterProfile {
 public:
  std::string_view PrinterName() const override { return "HP LaserJet"; }
  bool HasSoftFontDownload() const override { return true; }
  void BeginRun() const override;
  void PrintPageHead(int page) const override;
  void PrintPageText(int page) const override;
  void PrintSignatureBlock() const override;
  void PrintBottomMarking() const override;
  void PrintMfrLines() const override;
};

}  // namespace formix
