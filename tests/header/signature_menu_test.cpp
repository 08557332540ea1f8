/*
 * Drives SelectSignature from a scripted console and checks what it drew and what it left in the
 * header. The tests fill the stage's block table where they need blocks, queue the keys and then
 * call the function, which reads them as if typed. Afterwards they compare screen cells at fixed
 * columns and rows, or the stage header's two signature lines, with the expected text. Where
 * ExitCodeOf wraps the call, 0 means that the program ended itself and -2 that it wanted a key
 * when none was left.
 */
#include "header/signature_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_form.h"
#include "editor/editor.h"
#include "header/header_test_support.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

using platform::Attribute;

const Attribute Title{10, false, 0}, Key{12, false, 0}, Normal{3, false, 0}, Label{11, false, 0};

// The table counts from 1: Count is raised first, so the first block lands in Blocks[1] and Count
// is also the index of the last one. The order of the calls matters, because it decides between
// blocks with equal codes.
void AddBlock(SignatureBlockTable& table, char code, std::string_view line1, std::string_view line2) {
  SignatureBlock& block = table.Blocks[++table.Count];
  block.Code = code;
  block.Line1 = line1;
  block.Line2 = line2;
}

// Column comes first, as in At(column, row); Row(row, column, width) takes the two the other way
// round.
struct Place {
  int column, row;
};

TEST(SignatureMenu, TableScreenForOneTwoAndThreeBlocks) {
  // Blocks go left, right, then down: each takes two rows, so block 3 starts at row 5.
  const Place places[] = {{2, 3}, {40, 3}, {2, 5}};
  for (int count = 1; count <= 3; ++count) {
    SCOPED_TRACE(count);
    testing::ScriptedConsole console;
    testing::Stage stage;
    for (int i = 1; i <= count; ++i) {
      AddBlock(stage.work.signatures, static_cast<char>('A' + i - 1), "first line " + std::to_string(i), "second line " + std::to_string(i));
    }
    console.Type("a");
    stage.work.textSource = 'E';
    SelectSignature(stage.work);
    const auto& s = console.Screen();
    for (int column : {1, 39}) {
      EXPECT_EQ(console.Row(1, column, 22), "Code \x1A Signature Block");
      EXPECT_EQ(s.At(column, 1).attribute, Title);
    }
    for (int i = 1; i <= count; ++i) {
      const Place p = places[i - 1];
      EXPECT_EQ(s.At(p.column, p.row).character, 'A' + i - 1) << i;
      EXPECT_EQ(s.At(p.column, p.row).attribute, Key) << i;
      EXPECT_EQ(console.Row(p.row, p.column + 1, 13), "\x1A" "first line " + std::to_string(i)) << i;
      EXPECT_EQ(s.At(p.column + 1, p.row).attribute, Normal) << i;
      EXPECT_EQ(console.Row(p.row + 1, p.column + 2, 13), "second line " + std::to_string(i)) << i;
      EXPECT_EQ(s.At(p.column + 2, p.row + 1).attribute, Normal) << i;
    }
    if (count == 1) {
      EXPECT_EQ(console.TrimmedRow(3), " A\x1A" "first line 1");
    }
    // The options start two rows under the last pair of rows.
    const int options = count <= 2 ? 6 : 8;
    EXPECT_EQ(console.TrimmedRow(options), "     Options:    <enter> \x1A For manual entry of signature block") << console.Dump();
    EXPECT_EQ(s.At(1, options).attribute, Label);
    EXPECT_EQ(s.At(18, options).attribute, Key);
    EXPECT_EQ(console.TrimmedRow(options + 5), "                    _    \x1A Signature block code as above");
    EXPECT_EQ(console.TrimmedRow(options + 7),
              "            Enter signature block code (or other option) \x1A A");
    // Column 60 holds the echoed key: 12 blanks, 44 characters of prompt, then a blank, the arrow
    // and a blank fill the 59 columns before it.
    EXPECT_EQ(s.At(60, options + 7).attribute, Normal);
  }
}

struct ChoiceCase {
  const char* name;
  std::string keys;
  std::string line1, line2;
};

TEST(SignatureMenu, ChoosesByCodeOrFallsBackToManualEntry) {
  const ChoiceCase cases[] = {
      {"code typed in lower case", "b", "BRAVO ONE", "BRAVO TWO"},
      {"first of two blocks with the same code", "A", "ALPHA ONE", "ALPHA TWO"},
      {"a lower-case code in the file is never chosen", "c", "TYPED ONE", "TYPED TWO"},
      {"Enter chooses the block with an empty code line", "\r", "ENTER ONE", "ENTER TWO"},
      {"unknown code", "Q", "TYPED ONE", "TYPED TWO"},
      {"a function key matches no code and types nothing", testing::ScriptedConsole::Extended(59), "TYPED ONE",
       "TYPED TWO"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole console;
    testing::Stage stage;
    AddBlock(stage.work.signatures, 'A', "alpha one", "alpha two");
    AddBlock(stage.work.signatures, 'B', "Bravo one", "Bravo two");
    AddBlock(stage.work.signatures, 'A', "second alpha", "second alpha");
    // A typed key is raised to upper case before it is compared, so "c" looks for 'C' and passes
    // this block by.
    AddBlock(stage.work.signatures, 'c', "charlie", "charlie");
    AddBlock(stage.work.signatures, '\r', "enter one", "enter two");
    // The text for manual entry is queued in every case, but only the cases that match no block
    // take their lines from it.
    console.Type(c.keys + "typed one\rtyped two\r");
    stage.work.textSource = 'E';
    SelectSignature(stage.work);
    EXPECT_EQ(stage.header.SignatureLine1.View(), c.line1);
    EXPECT_EQ(stage.header.SignatureLine2.View(), c.line2);
    // FindRow gives 0 when the text is nowhere on the screen, so the heading must show exactly
    // when the typed lines are expected.
    EXPECT_EQ(console.FindRow("Manual entry of signature block") != 0, c.line1.ends_with("TYPED ONE"));
  }
}

TEST(SignatureMenu, WithoutBlocksGoesStraightToManualEntry) {
  testing::ScriptedConsole console;
  testing::Stage stage;
  const std::string typed = "lt j. doe, usaf " + std::string(25, 'x');  // 41 characters
  // In the form's spelling: "é" (code page byte 130) as "E"; a box line refused.
  console.Type(typed + "\rops \x82t\x82\xC4 \r");
  stage.work.textSource = 'F';
  SelectSignature(stage.work);
  // Manual entry keeps 35 characters: the 16 up to the blank after USAF and 19 of the 25 x's.
  EXPECT_EQ(stage.header.SignatureLine1.View(), "LT J. DOE, USAF XXXXXXXXXXXXXXXXXXX");
  EXPECT_EQ(stage.header.SignatureLine2.View(), "OPS ETE ");
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(console.TrimmedRow(1), "No default signature blocks found");
  EXPECT_EQ(console.TrimmedRow(4), "Manual entry of signature block");
  EXPECT_EQ(console.TrimmedRow(5), "                    | maximum length of sign lines=35 |");
  EXPECT_EQ(console.Row(6, 1, 20), " Enter first line \x1A ");
  EXPECT_EQ(console.Row(7, 1, 20), "Enter second line \x1A ");
  EXPECT_EQ(console.Screen().At(21, 6).attribute, (Attribute{7, false, 1}));
  EXPECT_EQ(stage.work.textSource, 'F');
}

TEST(SignatureMenu, EscAsksBeforeItEndsTheProgram) {
  testing::ScriptedConsole console;
  testing::Stage stage;
  AddBlock(stage.work.signatures, 'A', "alpha one", "alpha two");
  // Esc raises the question, "n" declines it, and the menu then finds no key left: hence -2.
  console.Type("\x1Bn");
  EXPECT_EQ(testing::ExitCodeOf([&] {
              stage.work.textSource = 'E';
              SelectSignature(stage.work);
            }),
            -2);
  EXPECT_EQ(console.TrimmedRow(3), " A\x1A" "alpha one");  // the menu came back
  console.Type("\x1By");
  EXPECT_EQ(testing::ExitCodeOf([&] {
              stage.work.textSource = 'E';
              SelectSignature(stage.work);
            }),
            0);
  EXPECT_EQ(console.TrimmedRow(console.FindRow("Do you wish to abort and exit FORMIX? ")),
            "Do you wish to abort and exit FORMIX?");
  // The key is echoed as the console shows it: Esc as its arrow glyph.
  EXPECT_EQ(console.TrimmedRow(console.FindRow("Enter signature block code")),
            "            Enter signature block code (or other option) \x1A \x1B");
  EXPECT_NE(console.FindRow("Aborting to DOS"), 0);
}

TEST(SignatureMenu, MoreBlocksThanOneScreenHoldsGoOnOverASecondScreen) {
  testing::ScriptedConsole console;
  testing::Stage stage;
  // Codes run from 'A' to 'Y'. A screen holds 22 blocks, 11 pairs from row 3 to row 24, which
  // leaves row 25 for the prompt.
  for (int i = 1; i <= 25; ++i) AddBlock(stage.work.signatures, static_cast<char>('A' + i - 1), "line one " + std::to_string(i), "two");
  EXPECT_EQ(testing::ExitCodeOf([&] { SelectSignature(stage.work); }), -2);
  EXPECT_EQ(console.Row(3, 2, 12), "A\x1Aline one 1");
  EXPECT_EQ(console.Row(23, 40, 13), "V\x1Aline one 22");
  EXPECT_EQ(console.Row(24, 42, 3), "two");
  EXPECT_EQ(console.TrimmedRow(25), "Strike any key for more signature blocks ...");
  // The blank answers the prompt for more blocks, and "Y" then picks block 25 from the second
  // screen.
  console.Type(" Y");
  SelectSignature(stage.work);
  EXPECT_EQ(stage.header.SignatureLine1.View(), "LINE ONE 25");
  // Blocks 23 to 25 stand where blocks 1 to 3 stood on the first screen.
  EXPECT_EQ(console.Row(3, 2, 13), "W\x1Aline one 23");
  EXPECT_EQ(console.Row(3, 40, 13), "X\x1Aline one 24");
  EXPECT_EQ(console.Row(5, 2, 13), "Y\x1Aline one 25");
  EXPECT_EQ(console.FindRow("line one 1 "), 0);
}

}  // namespace
}  // namespace formix
