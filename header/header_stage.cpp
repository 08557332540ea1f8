#include "header/header_stage.h"

#include "shell/console_io.h"
#include "shell/run_state.h"

namespace formix {

std::int16_t ComputePageCount() { return static_cast<std::int16_t>((TheRun.MessageLineCount + 19) / 20); }

// Placeholder until the header stage exists: defaults, every page.
void EnterHeaderInfo(char /*textSource*/) {
  MessageHeader& h = TheRun.MessageHeader;
  h.PageCount = ComputePageCount();
  h.StartPage = 1;
  h.StopPage = 99;
  h.Classification = "UNCLASSIFIED";
  h.ActionPrecedence = "RR";
  h.InfoPrecedence = "RR";
  h.DayTimeGroup = "       ";
  EndLine();
  UseColor(WarningColor);
  Write("The header stage is not available yet; printing with the defaults.");
  EndLine();
  UseColor(NormalColor);
}

}  // namespace formix
