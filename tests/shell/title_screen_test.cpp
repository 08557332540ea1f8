/*
 * Draws the title screen once for each of four printer profiles and compares chosen cells, their
 * attributes and the cursor with fixed values. Each pass makes its own ScriptedConsole, whose
 * constructor replaces the shared screen, so text left from one profile cannot satisfy the checks
 * of the next. At() takes the column first but Row() takes the row first: At(31, 2) is the first
 * cell of Row(2, 31, 13).
 */
#include <gtest/gtest.h>

#include "printing/alps/alps_profile.h"
#include "printing/laserjet/laserjet_profile.h"
#include "printing/nec/nec_profile.h"
#include "printing/qms/qms_profile.h"
#include "shell/main_flow.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

using platform::Attribute;

struct Build {
  const PrinterProfile& printer;
  // Padded with blanks to 11 characters, because the test compares exactly columns 40 to 50.
  const char* name;
};

const LaserJetProfile laserJet;
const QmsKissProfile qms;
const AlpsProfile alps;
const NecProfile nec;

TEST(TitleScreen, EveryBuildCellByCell) {
  for (const Build& build : {Build{laserJet, "HP LaserJet"}, Build{qms, "QMS Kiss   "},
                             Build{alps, "ALPS w/Crtg"}, Build{nec, "NEC w/OCR  "}}) {
    SCOPED_TRACE(build.name);
    testing::ScriptedConsole console;
    DrawTitleScreen(build.printer);
    const auto& s = console.Screen();
    const Attribute frame{2, false, 0};
    EXPECT_EQ(s.At(24, 1).character, 201);
    EXPECT_EQ(s.At(25, 1).character, 205);
    EXPECT_EQ(s.At(56, 1).character, 187);
    EXPECT_EQ(s.At(24, 5).character, 204);
    EXPECT_EQ(s.At(56, 5).character, 185);
    EXPECT_EQ(s.At(24, 11).character, 200);
    EXPECT_EQ(s.At(56, 11).character, 188);
    // Row 5 is left out: its side cells hold 204 and 185, checked above.
    for (int row : {2, 3, 4, 6, 7, 8, 9, 10}) {
      EXPECT_EQ(s.At(24, row).character, 186) << row;
      EXPECT_EQ(s.At(56, row).character, 186) << row;
      EXPECT_EQ(s.At(56, row).attribute, frame) << row;
    }
    EXPECT_EQ(s.At(57, 1).character, ' ');
    EXPECT_EQ(console.Row(2, 31, 13), "F O R M I X !");
    EXPECT_EQ(s.At(31, 2).attribute, (Attribute{14, false, 0}));
    EXPECT_EQ(console.Row(3, 33, 15), "v3.6, 16 Jan 91");
    EXPECT_EQ(s.At(33, 3).attribute, (Attribute{3, false, 0}));
    EXPECT_EQ(console.Row(4, 31, 9), "Printer: ");
    EXPECT_EQ(console.Row(4, 40, 11), build.name);
    EXPECT_EQ(s.At(40, 4).attribute, (Attribute{7, false, 1}));
    EXPECT_EQ(s.At(50, 4).attribute, (Attribute{7, false, 1}));
    // The name field ends at column 50 (40 + 11 - 1), so the next cell is back to the frame's
    // attribute.
    EXPECT_EQ(s.At(51, 4).attribute, frame);
    EXPECT_EQ(console.Row(7, 29, 24), "Formats and prints files");
    EXPECT_EQ(s.At(29, 7).attribute, (Attribute{3, false, 0}));
    EXPECT_EQ(console.Row(8, 34, 13), "for a DD173/2");
    EXPECT_EQ(console.Row(9, 31, 19), "(Joint Messageform)");
    EXPECT_EQ(s.CursorColumn(), 9);
    EXPECT_EQ(s.CursorRow(), 12);
  }
}

}  // namespace
}  // namespace formix
