/*
 * Shows what the pass has set and runs the menu that decides what happens next. Each round writes
 * the options, then the warning of the preview, and waits for a key. After review, the editor or
 * help the summary is drawn again before the next round. Two answers leave the loop and tell the
 * caller whether to print or to start a new pass.
 */
#include "header/print_ready_menu.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "header/header_fields.h"
#include "header/header_stage.h"
#include "header/review_pager.h"
#include "header/stage_prompts.h"
#include "base/console_io.h"
#include "base/help_viewer.h"
#include "base/message_form.h"
#include "platform/console.h"

namespace formix {
namespace {

// Callers pad each label to 28 characters, so that the arrows of all rows stand in one column.
void SummaryRow(std::string_view label, std::string_view value) {
  UseColor(NormalColor);
  Write(label);
  Write(PromptArrow);
  Write(' ');
  UseColor(InputColor);
  WriteGlyphs(value);
  SetBackground(0);
  EndLine();
}

// The first text must carry its own trailing blanks: callers fill it to 26 characters so that the
// second keys line up.
void WriteTwoOptions(std::string_view firstKey, std::string_view firstText, std::string_view secondKey,
                     std::string_view secondText) {
  UseColor(KeyColor);
  Write(firstKey);
  UseColor(NormalColor);
  Write(PromptArrow);
  Write(firstText);
  WriteOptionLine(secondKey, secondText);
}

void ShowPrintReadyOptions() {
  SetBackground(0);
  UseColor(TitleColor);
  EndLine();
  Write("Please insert DD173/2 form and insure the printer is setup for OCR-A printing");
  EndLine();
  EndLine();
  UseColor(LabelColor);
  Write("Options:  ");
  WriteTwoOptions("<enter> ", " Start printing           ", "R ", " Re-enter header info");
  WriteTwoOptions("           <esc>  ", " Abort FORMIX to DOS      ", "= ", " Review message text");
  WriteTwoOptions("             !    ", " Return to mini-editor    ", "? ", " Help!  Explain this to me");
  WriteOptionLine("             P    ", " Preview the printed sheets");
}

// The job's warning in the place of the empty line before "Waiting ".
void WriteJobWarning(const HeaderWork& work) {
  // Without a preview the warning is empty. The row is ended in either case, so "Waiting " keeps
  // its place whether or not a warning is shown.
  const std::string warning = work.preview ? work.preview->Warning(work.job) : std::string();
  if (!warning.empty()) {
    UseColor(WarningColor);
    Write(warning.substr(0, 79));
  }
  EndLine();
}

}  // namespace

void ShowSummary(const PrintJob& job) {
  const MessageHeader& h = job.header;
  const bool withMfr = !job.message.mfr.empty();
  SetBackground(0);
  ClearScreen();
  SummaryRow("     Message Classification ", h.Classification);
  if (IsClassified(h)) {
    SummaryRow("              Classified By ", h.ClassifiedBy);
    SummaryRow("              Declassify On ", h.DeclassifyOn);
  }
  SummaryRow("                       Date ", h.DateMonth.Str() + " " + h.DateYear.Str());
  SummaryRow("    Action/Info Precedences ", h.ActionPrecedence.Str() + "/" + h.InfoPrecedence.Str());
  if (HasDayTimeGroup(h)) SummaryRow("     Optional DayTime Group ", h.DayTimeGroup);
  EndLine();
  SummaryRow("     Signature Block line 1 ", h.SignatureLine1);
  SummaryRow("     Signature Block line 2 ", h.SignatureLine2);
  EndLine();
  SummaryRow("     Total lines in Message ", RightAligned(static_cast<int>(job.message.body.size()), 3));
  SummaryRow("            Number of pages ", RightAligned(h.PageCount, 3));
  if (withMfr) SummaryRow("        Number of MFR lines ", RightAligned(static_cast<int>(job.message.mfr.size()), 3));
  EndLine();
  SummaryRow("     Print starting at page ", h.StartPage == 1 ? std::string("Beginning") : RightAligned(h.StartPage, 3));
  // 99 is what AskPageRange stores for "to the end", so a typed 99 shows as "End" too. The
  // parentheses around the first choice are needed: without them " + MFR" would be joined to the
  // number only, and "End" would lose it.
  SummaryRow("             Ending on page ",
             (h.StopPage == 99 ? std::string("End") : RightAligned(h.StopPage, 3)) + (withMfr ? " + MFR" : ""));
}

PrintReadyChoice PrintReadyMenu(HeaderWork& work) {
  for (;;) {
    ShowPrintReadyOptions();
    WriteJobWarning(work);
    UseColor(PromptColor);
    Write("Waiting ");
    UseColor(NormalColor);
    std::uint8_t key = ReadKey().character;
    // The sheets come back to the menu as it was, still waiting.
    while ((key == 'P' || key == 'p') && work.preview) {
      // This has to be a copy, not a reference, because the sheets are shown on the same screen
      // and the saved model is then assigned back whole.
      const platform::ScreenModel menu = platform::Screen();
      work.preview->Show(work.job);
      platform::Screen() = menu;
      // Read inside the loop, so another P shows the sheets again and any other key goes on to the
      // switch. Without a preview the loop is skipped and P ends in the default beep.
      key = ReadKey().character;
    }
    EndLine();
    switch (key) {
      case EnterKey:
        return PrintReadyChoice::StartPrinting;
      case 'R':
      case 'r':
        ClearScreen();
        return PrintReadyChoice::ReEnterHeader;
      case EscKey:
        EndLine();
        // When the abort is declined, the break leaves only the switch, and the options are
        // written once more.
        if (AbortConfirmed()) AbortToDos();
        break;
      case '=':
        ReviewMessage(work.job);
        ShowSummary(work.job);
        break;
      case '!':
        // ReturnToEditor replaces the message and its page count, so the summary on the screen is
        // out of date until it is drawn again.
        ReturnToEditor(work);
        ShowSummary(work.job);
        break;
      case '?':
        ShowHelp("prtready", work.data);
        ClearScreen();
        ShowSummary(work.job);
        break;
      default:
        Beep();
    }
  }
}

}  // namespace formix
