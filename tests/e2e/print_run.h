// A whole printing run for end-to-end tests: a three-page message with an
// MFR section, signature block A and the header defaults.
#pragma once

#include <string>

#include "e2e/terminal_session.h"

namespace formix::e2e {

// 45 message lines (three pages) and an MFR section of two lines.
inline std::string ThreePageMessage() {
  std::string text;
  for (int i = 1; i <= 45; ++i) text += "MESSAGE LINE " + std::to_string(i) + "\r\n";
  return text + "!\r\nMFR LINE ONE\r\nMFR LINE TWO\r\n";
}

// The LaserJet positions of an operator's own form, and one signature block.
inline const std::string SignatureFile =
    "5 2 5 7 8.5 53 60\r\n"
    "A\r\n"
    "ROBERT J. HALLORAN, LTC, USA\r\n"
    "COMMANDER, 2D SIGNAL BATTALION\r\n";

inline SessionOptions ThreePageRun() {
  SessionOptions options;
  options.arguments = {"THREE_PG.MSG"};
  options.files = {{"THREE_PG.MSG", ThreePageMessage()}, {"SIG_BLKS.DAT", SignatureFile}};
  return options;
}

// Signature block A and the header defaults, up to the print-ready menu.
inline void ToPrintReadyMenu(TerminalSession& session) {
  ASSERT_TRUE(session.WaitForText("Enter signature block code (or other option)")) << session.ScreenText();
  session.Send("a");
  ASSERT_TRUE(session.WaitForText("Use all header default settings?")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForText("Waiting")) << session.ScreenText();
}

// From the print-ready menu: every page, a form inserted for each, then the
// MFR section; Enter at each prompt until the run ends.
inline void PrintEverything(TerminalSession& session) {
  session.Send(key::Enter);
  for (const char* prompt : {"Insert next DD173/2 for page  2", "Insert next DD173/2 for page  3",
                             "Set-up printer for MFR, <enter> to continue or <esc> to abort → "}) {
    ASSERT_TRUE(session.WaitForText(prompt)) << session.ScreenText();
    session.Send(key::Enter);
  }
}

}  // namespace formix::e2e
