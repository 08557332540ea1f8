/*
 * Checks the loading of SIG_BLKS.DAT: seven numbers that become form positions, then groups of
 * three lines, a code and two signature lines. Cases write the file into a scratch directory that
 * has to exist before the load, then compare the table and the positions. A missing file leaves
 * the built-in positions, an unreadable number ends the program, and a position off the sheet is
 * refused but lets the blocks through. That refusal is noted in the table, and the signature menu
 * shows it later.
 */
#include "header/signature_file.h"
#include "header/signature_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "header/header_test_support.h"
#include "base/message_form.h"
#include "support/open_files.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

using Positions = std::array<double, 7>;

constexpr Positions Defaults{6.1, 2.1, 5.2, 7.2, 8.7, 54, 59.4};
constexpr Positions Zeros{0, 0, 0, 0, 0, 0, 0};

// What the stage loads from the file: the positions and the blocks.
struct Loading {
  SignatureBlockTable table;
  FormPositions positions;
  void Load() { LoadSignatureFile({}, table, positions); }
};

// Lists the fields in the order of the file's numbers, so that element 0 is the left column and
// element 6 the bottom row.
Positions Loaded(const Loading& loading) {
  const FormPositions& p = loading.positions;
  return {p.LeftColumn, p.TopRow, p.HeaderRow, p.FirstPageRow, p.TextRow, p.SignatureRow, p.BottomRow};
}

struct Block {
  char code;
  std::string line1, line2;
};

// An absent file and an empty one differ: the first leaves the built-in positions, the second sets
// all seven to 0.
struct FileCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no SIG_BLKS.DAT at all
  Positions positions;
  std::vector<Block> blocks;
};

const std::string Forty(40, 'w');

std::string Repeated(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}
const std::string EAcute80 = Repeated("\u00e9", 80);  // 160 bytes

TEST(SignatureFile, ReadsPositionsAndBlocks) {
  // Numbers may run over line ends, and what follows the seventh on its line is dropped. Missing
  // numbers count as 0 if the file just ends. In a block the first character of the code line
  // counts: Bz gives B, and a blank line ending in CR LF gives the CR itself, code 13. Spelling
  // comes before the cut: 80 accented letters take 160 bytes, become 80 plain ones and leave 35.
  const FileCase cases[] = {
      {"no file", std::nullopt, Defaults, {}},
      {"number line only", "1 2 3 4 5 6 7.5\r\n", {1, 2, 3, 4, 5, 6, 7.5}, {}},
      {"empty file", "", Zeros, {}},
      {"numbers missing at the end", "1.5 2", {1.5, 2, 0, 0, 0, 0, 0}, {}},
      {"signs, exponents and bare points", "+1.5 1E1 -0.0e1 .5 2. 25e-1 7\r\n", {1.5, 10, 0, 0.5, 2, 2.5, 7}, {}},
      {"tabs and line ends between numbers, rest of the seventh's line skipped",
       "6.1\t2.1\r\n5.2\r\n\r\n  7.2 8.7\t54 59.4 old values 1 2\r\nA\r\nFirst\r\nSecond\r\n",
       Defaults,
       {{'A', "First", "Second"}}},
      {"line feeds only", "1 2 3 4 5 6 7\nB\nOne\nTwo\n", {1, 2, 3, 4, 5, 6, 7}, {{'B', "One", "Two"}}},
      {"UTF-8 lines in the form's spelling, case kept, 35 characters",
       "1 2 3 4 5 6 7\nC\nJ\u00fcrgen M\u00fcller, Maj \u4e2d\n\u201cS3\u201d \u2013 " + std::string(40, 'o') + "\n",
       {1, 2, 3, 4, 5, 6, 7},
       {{'C', "Jurgen Muller, Maj ?", "\"S3\" - " + std::string(28, 'o')}}},
      {"code page bytes stay as they are", "1 2 3 4 5 6 7\nD\ncaf\x82\nx\n", {1, 2, 3, 4, 5, 6, 7},
       {{'D', "caf\x82", "x"}}},
      {"a UTF-8 line far beyond 35 characters is spelled whole before the cut", "1 2 3 4 5 6 7\nE\n" + EAcute80 + "\nx\n",
       {1, 2, 3, 4, 5, 6, 7},
       {{'E', std::string(35, 'e'), "x"}}},
      {"carriage returns only", "1 2 3 4 5 6 7\rB\rOne\rTwo\r", {1, 2, 3, 4, 5, 6, 7}, {{'B', "One", "Two"}}},
      {"trailing blank line is a block with code 13",
       "1 2 3 4 5 6 7\r\nA\r\nL1\r\nL2\r\n\r\n",
       {1, 2, 3, 4, 5, 6, 7},
       {{'A', "L1", "L2"}, {'\r', "", ""}}},
      {"group cut short by the end",
       "1 2 3 4 5 6 7\r\nA\r\nL1\r\nL2\r\nBz rest of code line\r\nonly line",
       {1, 2, 3, 4, 5, 6, 7},
       {{'A', "L1", "L2"}, {'B', "only line", ""}}},
      {"signature lines keep 35 characters, case as in the file",
       "1 2 3 4 5 6 7\r\na\r\n" + Forty + "\r\nMaj Smith\r\n",
       {1, 2, 3, 4, 5, 6, 7},
       {{'a', std::string(35, 'w'), "Maj Smith"}}},
      {"Ctrl-Z ends the data", "1 2 3 4 5 6 7\r\nA\r\nL1\r\nL2\r\n\x1A" "B\r\nX\r\nY\r\n",
       {1, 2, 3, 4, 5, 6, 7},
       {{'A', "L1", "L2"}}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before the load, so that Added() afterwards shows whether the file was left open.
    const testing::OpenFiles files;
    testing::ScriptedConsole console;
    Loading loading;
    testing::ScratchDirectory directory;
    if (c.file) directory.Put("SIG_BLKS.DAT", *c.file);
    loading.Load();
    EXPECT_EQ(Loaded(loading), c.positions);
    const SignatureBlockTable& table = loading.table;
    // A mismatch has to stop the test here, because the loop below indexes the expected blocks by
    // the table's count.
    ASSERT_EQ(table.Count, static_cast<int>(c.blocks.size()));
    for (int i = 1; i <= table.Count; ++i) {
      // The table counts from 1 and the expected list from 0.
      const Block& expected = c.blocks[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(table.Blocks[i].Code, expected.code) << i;
      EXPECT_EQ(table.Blocks[i].Line1.View(), expected.line1) << i;
      EXPECT_EQ(table.Blocks[i].Line2.View(), expected.line2) << i;
    }
    EXPECT_EQ(files.Added(), 0);
    EXPECT_EQ(console.FindRow("Signature block file not found") == 1, !c.file) << console.Dump();
  }
}

// A control byte kept in a signature line would be a printer command: each
// becomes a blank, and the first line of the file that held one is noted.
TEST(SignatureFile, ControlBytesInSignatureLinesBecomeBlanks) {
  testing::ScriptedConsole console;
  Loading loading;
  testing::ScratchDirectory directory;
  directory.Put("SIG_BLKS.DAT", "1 2 3 4 5 6 7\r\n\x01\r\nMAJ \x1b(s3BSMITH\r\nS3\r\n"
                                "B\r\nCPT\tJONES\x7f\r\nOK\x1b\r\nC\r\nFINE\r\n" + Forty + "\x1b\r\n");
  loading.Load();
  const SignatureBlockTable& table = loading.table;
  ASSERT_EQ(table.Count, 3);
  EXPECT_EQ(table.Blocks[1].Code, '\x01');  // a code is never printed
  EXPECT_EQ(table.Blocks[1].Line1.View(), "MAJ  (s3BSMITH");
  EXPECT_EQ(table.Blocks[2].Line1.View(), "CPT JONES ");
  EXPECT_EQ(table.Blocks[2].Line2.View(), "OK ");
  EXPECT_EQ(table.Blocks[3].Line2.View(), std::string(35, 'w'));  // past the 35 kept, nothing to say
  EXPECT_EQ(table.ControlBytesLine, 3);
  EXPECT_EQ(table.ControlBytesLines, 3);
}

TEST(SignatureFile, AWordAmongTheNumbersEndsTheProgramWithError106) {
  // The second file has six numbers, so the A of the block is read as the seventh. 1e999 is beyond
  // a double, and neither a decimal comma nor hexadecimal is accepted.
  for (const char* file : {"6.1 2.1 x 7.2 8.7 54 59.4\r\n", "1 2 3 4 5 6\r\nA\r\nL1\r\nL2\r\n", "1 2 3 4 5,5 6 7\r\n",
                           "1 2 3 1e999 5 6 7\r\n", "1 2 3 0x10 5 6 7\r\n"}) {
    SCOPED_TRACE(file);
    const testing::OpenFiles files;
    testing::ScriptedConsole console;
    Loading loading;
    testing::ScratchDirectory directory;
    directory.Put("SIG_BLKS.DAT", file);
    EXPECT_EQ(testing::ExitCodeOf([&loading] { loading.Load(); }), 106);
    EXPECT_EQ(files.Added(), 0);
  }
}

// A position off the sheet would go out as a relative move (negative) or not
// at all: the whole line is refused, the built-in positions stay, and the
// signature screen names the field and its value on every pass.
TEST(SignatureFile, APositionOffTheSheetIsRefusedAndNamed) {
  // 1e308 still fits a double, so it is refused as a position and is not error 106 as 1e999 is. In
  // the last row both 66.05 and -1 are off the sheet, and the first is the one named.
  const struct {
    const char* numbers;
    const char* first;
    const char* second;
  } cases[] = {
      {"6.1 -2.1 5.2 7.2 8.7 54 59.4", "Position 2 of SIG_BLKS.DAT, the top marking row, is -2.1;",
       "rows go from 0 to 66: the built-in positions are used instead."},
      {"80.1 2.1 5.2 7.2 8.7 54 59.4", "Position 1 of SIG_BLKS.DAT, the left column, is 80.1;",
       "columns go from 0 to 80: the built-in positions are used instead."},
      {"6.1 2.1 5.2 7.2 8.7 54 1e308", "Position 7 of SIG_BLKS.DAT, the bottom marking row, is 1e308;",
       "rows go from 0 to 66: the built-in positions are used instead."},
      {"6.1 2.1 5.2 7.2 66.05 -1 0", "Position 5 of SIG_BLKS.DAT, the first text row, is 66.05;",
       "rows go from 0 to 66: the built-in positions are used instead."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numbers);
    testing::ScriptedConsole console;
    testing::ScratchDirectory directory;
    directory.Put("SIG_BLKS.DAT", std::string(c.numbers) + "\r\nA\r\nL1\r\nL2\r\n");
    testing::Stage stage;
    LoadSignatureFile(stage.work.data, stage.work.signatures, stage.work.job.positions);
    const FormPositions& p = stage.work.job.positions;
    EXPECT_EQ((Positions{p.LeftColumn, p.TopRow, p.HeaderRow, p.FirstPageRow, p.TextRow, p.SignatureRow, p.BottomRow}),
              Defaults);
    // The number line is refused alone; the block after it is still loaded.
    EXPECT_EQ(stage.work.signatures.Count, 1);
    for (int pass = 1; pass <= 2; ++pass) {
      console.Type("A");
      SelectSignature(stage.work);
      const int row = console.FindRow(c.first);
      ASSERT_NE(row, 0) << console.Dump();
      EXPECT_EQ(console.TrimmedRow(row + 1), c.second);
    }
    EXPECT_EQ(console.Beeps(), 2);
  }
  // The edges of the sheet are on it.
  testing::ScriptedConsole console;
  testing::ScratchDirectory directory;
  Loading loading;
  // The third, fifth and seventh numbers are rows and may reach 66, while the first is a column
  // and may reach 80.
  directory.Put("SIG_BLKS.DAT", "0 0 66 0 66 0 66\r\n");
  loading.Load();
  EXPECT_EQ(Loaded(loading), (Positions{0, 0, 66, 0, 66, 0, 66}));
  EXPECT_TRUE(loading.table.PositionsRefused.empty());
  directory.Put("SIG_BLKS.DAT", "80 0 0 0 0 0 0\r\n");
  // A second load into the same object replaces the positions of the first.
  loading.Load();
  EXPECT_EQ(Loaded(loading).front(), 80);
}

TEST(SignatureFile, KeepsTheFirst50BlocksAndSaysSo) {
  const testing::OpenFiles files;
  testing::ScriptedConsole console;
  Loading loading;
  testing::ScratchDirectory directory;
  std::string file = "1 2 3 4 5 6 7\r\n";
  for (int i = 1; i <= 52; ++i) file += "K\r\nBlock " + std::to_string(i) + "\r\nline 2\r\n";
  directory.Put("SIG_BLKS.DAT", file);
  // The notice about left-out blocks waits for one key; KeysLeft() shows below that it was taken.
  console.Type(" ");
  loading.Load();
  EXPECT_EQ(loading.table.Count, 50);
  EXPECT_EQ(loading.table.Blocks[50].Line1.View(), "Block 50");
  EXPECT_NE(console.FindRow("SIG_BLKS.DAT holds more than 50 signature blocks; the first 50 are offered."), 0)
      << console.Dump();
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(files.Added(), 0);
}

}  // namespace
}  // namespace formix
