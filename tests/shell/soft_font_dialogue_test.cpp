/*
 * Runs the soft font dialogue with scripted answers and compares the bytes that reach the printer
 * sink, the remembered answers and the screen. Each run of DownloadSoftFont takes a file name, a
 * font id and a closing key, and writes its answers back into the SoftFontAnswers it was given,
 * where the next run finds its defaults. Font files are put in the current directory under the
 * names the dialogue will ask for. The last test goes through MainMenu to show which builds reach
 * the dialogue at all.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "printing/alps/alps_profile.h"
#include "support/open_files.h"
#include "support/temporary_directory.h"
#include "printing/laserjet/laserjet_profile.h"
#include "printing/nec/nec_profile.h"
#include "printing/qms/qms_profile.h"
#include "printing/printing_fixture.h"
#include "shell/main_menu.h"
#include "shell/laserjet/soft_font_dialogue.h"

namespace formix::testing {
namespace {

namespace fs = std::filesystem;

const LaserJetProfile laserJet;

// The 256 byte values in order, then five more bytes with CR LF and the DOS end-of-file character
// 0x1A. A copy that stopped at 0x1A or translated line ends would come out different from these
// 261 bytes.
const std::string EveryByte = [] {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes + "\x1a\x1a\r\n\x1a";
}();

class SoftFont : public PrintingTest {
 protected:
  // Binary mode keeps the bytes as given, and an existing file of that name is replaced.
  static void FontFile(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  testing::TemporaryDirectory directory_;
  SoftFontAnswers answers;
  // Captures the fixture, so a download started from the menu uses this test's own answers.
  PrinterOptionDialogue download = [this](const PrinterProfile& printer, const DataDirectory& data,
                                           platform::ByteSink& out) { DownloadSoftFont(printer, data, out, answers); };
};

// For example, "\r25\r " accepts OCR-A.FNT, sets id 25 and closes the result. The printer gets the
// reset, the id command with 25, the file's bytes and the closing command. An id of 32767 is still
// taken, while 32768 falls back to 1776.
TEST_F(SoftFont, AnswersFontFilesAndWhatThePrinterReceives) {
  struct Case {
    const char* name;
    const char* keys;  // both answers and the key at the end
    const char* file;  // the font file in the current directory, if any
    std::string contents;
    std::string printed;
    const char* fileName;
    int fontId;
    const char* result;
  };
  const char* success = "Soft font successfully downloaded, strike any key to continue ...";
  const Case cases[] = {
      {"Enter at both questions", "\r\r ", "OCR-A.FNT", "FONT DATA", ESC "E" ESC "*c1776D" "FONT DATA" ESC "*c5F",
       "OCR-A.FNT", 1776, success},
      {"id 0 is the default id", "\r0\r ", "OCR-A.FNT", "F", ESC "E" ESC "*c1776D" "F" ESC "*c5F", "OCR-A.FNT", 1776,
       success},
      {"an id that is no number is the default id", "\rabc\r ", "OCR-A.FNT", "F",
       ESC "E" ESC "*c1776D" "F" ESC "*c5F", "OCR-A.FNT", 1776, success},
      {"id 25", "\r25\r ", "OCR-A.FNT", "F", ESC "E" ESC "*c25D" "F" ESC "*c5F", "OCR-A.FNT", 25, success},
      {"a negative id", "\r-7\r ", "OCR-A.FNT", "F", ESC "E" ESC "*c-7D" "F" ESC "*c5F", "OCR-A.FNT", -7, success},
      {"blanks around the id", "\r 32767 \r ", "OCR-A.FNT", "F", ESC "E" ESC "*c32767D" "F" ESC "*c5F", "OCR-A.FNT",
       32767, success},
      {"an id beyond the range of ids is the default id", "\r32768\r ", "OCR-A.FNT", "F",
       ESC "E" ESC "*c1776D" "F" ESC "*c5F", "OCR-A.FNT", 1776, success},
      {"the file name is taken as typed", "ocr-b.fnt\r\r ", "ocr-b.fnt", "B", ESC "E" ESC "*c1776D" "B" ESC "*c5F",
       "ocr-b.fnt", 1776, success},
      {"an empty font file", "\r\r ", "OCR-A.FNT", "", ESC "E" ESC "*c1776D" ESC "*c5F", "OCR-A.FNT", 1776, success},
      {"every byte value", "\r\r ", "OCR-A.FNT", EveryByte, ESC "E" ESC "*c1776D" + EveryByte + ESC "*c5F",
       "OCR-A.FNT", 1776, success},
      {"a missing file", "MISSING.FNT\r44\r ", nullptr, "", "", "MISSING.FNT", 44,
       "Font File not found, strike any key to continue ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before the download so that Added() counts just what the download left open; 0 means
    // that the font file was closed again.
    const testing::OpenFiles files;
    ScriptedConsole fresh;
    // A run's answers become the next run's defaults. Without the reset, id 32767 of one case
    // would turn up in the next, which expects 1776.
    answers = {};
    printed.clear();
    if (c.file) FontFile(c.file, c.contents);
    fresh.Type(c.keys);
    DownloadSoftFont(laserJet, {}, sink, answers);
    EXPECT_EQ(printed, c.printed);
    // The answers are kept even if the file is missing: that case expects MISSING.FNT and 44
    // although nothing was printed.
    EXPECT_EQ(answers.fileName, c.fileName);
    EXPECT_EQ(answers.fontId, c.fontId);
    // Looked up by the words both results share, because success is reported one row lower than a
    // missing file.
    int resultRow = fresh.FindRow("strike any key");
    EXPECT_EQ(fresh.TrimmedRow(resultRow), c.result) << fresh.Dump();
    EXPECT_EQ(fresh.Beeps(), c.file ? 0 : 1);
    EXPECT_EQ(fresh.KeysLeft(), 0u);
    EXPECT_EQ(files.Added(), 0);
    // Removed so that no later case can find a font file it did not ask for.
    if (c.file) fs::remove(c.file);
  }
}

TEST_F(SoftFont, ScreenAndTheAnswersOfferedNextTime) {
  // The file does not exist, so this run fails but still leaves its two answers for the second run
  // below.
  console.Type("missing.fnt\r25\r ");
  DownloadSoftFont(laserJet, {}, sink, answers);
  EXPECT_EQ(console.TrimmedRow(1), "Softfont download to HP LaserJet or compatible printer");
  EXPECT_EQ(console.Screen().At(1, 1).attribute.color, 10);
  EXPECT_EQ(console.TrimmedRow(5), "(If unsure of the following questions - hit <enter> for defaults.)");
  EXPECT_EQ(console.Screen().At(1, 5).attribute.color, 3);
  EXPECT_EQ(console.TrimmedRow(7), "Enter OCR-A softfont filename or <enter> for OCR-A.FNT \x1a missing.fnt");
  EXPECT_EQ(console.Screen().At(1, 7).attribute.color, 14);
  // Column 58 is the first typed character: the question ends with its arrow in column 56 and a
  // blank in 57.
  EXPECT_EQ(console.Screen().At(58, 7).attribute, (platform::Attribute{7, false, 1}));
  EXPECT_EQ(console.TrimmedRow(9), "Enter softfont id number or <enter> for 1776 \x1a 25");
  EXPECT_EQ(console.TrimmedRow(11), "Font File not found, strike any key to continue ...");
  EXPECT_EQ(console.Screen().At(1, 11).attribute, (platform::Attribute{13, true, 0}));
  // Column 22 is the "s" of "strike": the blinking stops with the error and the request for a key
  // is plain.
  EXPECT_EQ(console.Screen().At(22, 11).attribute.color, 3);

  // Enter at both questions now takes missing.fnt and 25, the defaults left by the first run, and
  // not OCR-A.FNT and 1776.
  console.Type("\r\r ");
  DownloadSoftFont(laserJet, {}, sink, answers);
  EXPECT_EQ(console.TrimmedRow(7), "Enter OCR-A softfont filename or <enter> for missing.fnt \x1a");
  EXPECT_EQ(console.TrimmedRow(9), "Enter softfont id number or <enter> for 25 \x1a");
  // Neither run found its file, so not even the reset at the start of a download was sent.
  EXPECT_TRUE(printed.empty());
}

TEST_F(SoftFont, SuccessScreen) {
  FontFile("OCR-A.FNT", "F");
  console.Type("\r\r ");
  DownloadSoftFont(laserJet, {}, sink, answers);
  // The waiting notice takes row 11, where a missing file would be reported, and the result
  // follows on row 12.
  EXPECT_EQ(console.TrimmedRow(11), "Starting download, please wait ...");
  EXPECT_EQ(console.TrimmedRow(12), "Soft font successfully downloaded, strike any key to continue ...");
  EXPECT_EQ(console.Screen().At(1, 12).attribute.color, 3);
}

// Only the LaserJet build offers the download; elsewhere "L" is a wrong key.
TEST_F(SoftFont, MainMenuKeyL) {
  const QmsKissProfile qms;
  const AlpsProfile alps;
  const NecProfile nec;
  struct Build {
    const PrinterProfile& printer;
    bool downloads;
  };
  FontFile("OCR-A.FNT", "F");
  for (const Build& build : {Build{laserJet, true}, Build{qms, false}, Build{alps, false}, Build{nec, false}}) {
    SCOPED_TRACE(build.printer.PrinterName());
    ScriptedConsole fresh;
    printed.clear();
    // With the option, "L" starts the dialogue, two Enters accept the defaults, the blank closes
    // the result and "e" leaves the menu. Without it, "l" beeps and "e" leaves.
    fresh.Type(build.downloads ? "L\r\r e" : "le");
    // Called without ExitCodeOf because the final "e" makes the menu return in both scripts.
    EXPECT_EQ(MainMenu(build.printer, build.downloads ? download : nullptr, {}, sink).textSource, 'E');
    EXPECT_EQ(fresh.Beeps(), build.downloads ? 0 : 1);
    EXPECT_EQ(printed.empty(), !build.downloads);
    EXPECT_EQ(fresh.FindRow("load OCR-A softfont") != 0, build.downloads) << fresh.Dump();
  }
}

}  // namespace
}  // namespace formix::testing
