#pragma once

#include "printing/printer_profile.h"

namespace formix {

class AlpsProfile final : public PrinterProfile {
 public:
  std::string_view PrinterName() const override { return "ALPS w/Crtg"; }
  bool HasSoftFontDownload() const override { return false; }
  void BeginRun() const override;
  void PrintPageHead(int page) const override;
  void PrintPageText(int page) const override;
  void PrintSignatureBlock() const override;
  void PrintBottomMarking() const override;
  void PrintMfrLines() const override;
};

}  // namespace formix
