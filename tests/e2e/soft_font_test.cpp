#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/terminal_session.h"

#define ESC "\x1b"

namespace formix::e2e {
namespace {

// Main menu L with Enter at both questions sends the OCR-A font the build
// made, found along PATH as an installed formix finds it in its data
// directory, whole and unchanged between the font id and "make permanent".
TEST(SoftFont, MainMenuLSendsTheBuiltOcrAFont) {
  if (std::string(FORMIX_SOFT_FONT_FILE).empty()) GTEST_SKIP() << "built without the soft font";
  std::ifstream file(FORMIX_SOFT_FONT_FILE, std::ios::binary);
  const std::string font{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GT(font.size(), 64u) << FORMIX_SOFT_FONT_FILE;

  TerminalSession session("formix-laserjet");
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("L");
  ASSERT_TRUE(session.WaitForText("Enter OCR-A softfont filename or <enter> for OCR-A.FNT")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Enter softfont id number or <enter> for 1776")) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Soft font successfully downloaded, strike any key to continue ..."))
      << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Main Menu")) << session.ScreenText();
  session.Send(key::Esc);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();

  const std::string printed = session.ReadFile("LPT1.PRN");
  EXPECT_TRUE(printed == ESC "E" ESC "*c1776D" + font + ESC "*c5F")
      << printed.size() << " bytes printed, the font has " << font.size();
}

}  // namespace
}  // namespace formix::e2e
