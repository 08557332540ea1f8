/*
 * Fixes the order of a form's parts, while the derived profiles supply their bytes.
 */
#include "printing/printer_profile.h"

#include "printing/page_items.h"

namespace formix {

void PrinterProfile::SendSoftFont(platform::ByteSink&, std::int16_t, platform::FileChannel&) const {}

void PrinterProfile::PrintPage(const FormPage& page, platform::ByteSink& out) const {
  // Shared by all parts of one form, so each can go on from the line the last one reached.
  PaperLine paper;
  PrintPageHead(page, paper, out);
  PrintPageText(page, paper, out);
  if (page.number == 1) PrintSignatureBlock(page, paper, out);
  if (!IsClassified(page.header)) PrintBottomMarking(page, paper, out);
  Send(out, FormFeed);
}

}  // namespace formix
