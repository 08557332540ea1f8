#include "printing/printer_profile.h"

#include "printing/page_items.h"

namespace formix {

void PrinterProfile::PrintPage(const FormPage& page) const {
  PaperLine paper;
  PrintPageHead(page, paper);
  PrintPageText(page, paper);
  if (page.number == 1) PrintSignatureBlock(page, paper);
  if (!IsClassified(page.header)) PrintBottomMarking(page, paper);
  Send(FormFeed);
}

}  // namespace formix
