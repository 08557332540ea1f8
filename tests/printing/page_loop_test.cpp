#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/program_end.h"
#include "printing/mfr.h"
#include "printing/page_loop.h"
#include "printing_fixture.h"
#include "support/temporary_directory.h"

namespace formix::testing {
namespace {

// Writes the name of each operation to the printer, so the stream shows the
// order of the calls and where the form feeds fall.
class RecordingProfile final : public PrinterProfile {
 public:
  std::string_view PrinterName() const override { return "Recorder   "; }
  void BeginRun() const override { Record("[begin]"); }
  void PrintMfrLines(std::span<const MfrLine>, const FormPositions&) const override { Record("[mfr]"); }

 private:
  void PrintPageHead(const FormPage& page, PaperLine&) const override {
    Record("[head " + std::to_string(page.number) + "]");
  }
  void PrintPageText(const FormPage& page, PaperLine&) const override {
    Record("[text " + std::to_string(page.number) + "]");
  }
  void PrintSignatureBlock(const FormPage&, PaperLine&) const override { Record("[signature]"); }
  void PrintBottomMarking(const FormPage&, PaperLine&) const override { Record("[bottom]"); }
  static void Record(const std::string& call) { platform::PrinterWrite(call); }
};

const RecordingProfile recorder;

class PageLoop : public PrintingTest {
 protected:
  PageLoop() {
    TheRun.Printer = &recorder;
    Message(45, "UNCLASSIFIED");  // three pages
    TheRun.MfrLineCount = 2;
  }
};

TEST_F(PageLoop, PagesRangeAndDialogue) {
  struct Case {
    const char* name;
    int start, stop;
    const char* classification;
    const char* keys;
    std::string printed;
    int currentPage;
    bool completed;
    bool mfrDue;
  };
  const std::string allPages =
      "[begin][head 1][text 1][signature][bottom]\f[head 2][text 2][bottom]\f[head 3][text 3][bottom]\f";
  const Case cases[] = {
      {"to the end", 1, 99, "UNCLASSIFIED", "\r\r", allPages, 4, true, true},
      {"stop page above the page count", 1, 5, "UNCLASSIFIED", "\r\r", allPages, 4, true, true},
      {"stop page equal to the page count", 1, 3, "UNCLASSIFIED", "\r\r", allPages, 4, true, false},
      {"start page one beyond the page count", 4, 99, "UNCLASSIFIED", "", "[begin]", 4, true, true},
      {"stop page below the start page", 2, 1, "UNCLASSIFIED", "", "[begin]", 2, true, false},
      {"stop page 0", 1, 0, "UNCLASSIFIED", "", "[begin]", 1, true, false},
      {"Esc at the prompt for page 2", 1, 99, "UNCLASSIFIED", "\x1b", "[begin][head 1][text 1][signature][bottom]\f",
       2, false, false},
      {"Esc at the prompt for page 3", 1, 99, "UNCLASSIFIED", "\r\x1b",
       "[begin][head 1][text 1][signature][bottom]\f[head 2][text 2][bottom]\f", 3, false, false},
      {"any other key continues", 1, 99, "UNCLASSIFIED", "x ", allPages, 4, true, true},
      {"classified from page 2: no signature block, no bottom marking", 2, 99, "SECRET", "\r",
       "[begin][head 2][text 2]\f[head 3][text 3]\f", 4, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printed.clear();
    MessageHeader& h = TheRun.MessageHeader;
    h.StartPage = static_cast<std::int16_t>(c.start);
    h.StopPage = static_cast<std::int16_t>(c.stop);
    h.Classification = c.classification;
    console.Type(c.keys);
    EXPECT_EQ(PrintPages(), c.completed);
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(TheRun.CurrentPage, c.currentPage);
    EXPECT_EQ(TheRun.PrintCompleted, c.completed);
    EXPECT_EQ(MfrIsDue(), c.mfrDue);
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

TEST_F(PageLoop, EachFormCarriesItsOwnLinesAndTheRunsHeader) {
  struct Case {
    int messageLines, page;
    int firstLine;  // 0: none
    std::size_t lineCount;
  };
  for (const Case& c : {Case{45, 1, 1, 20}, Case{45, 3, 41, 5}, Case{40, 2, 21, 20}, Case{400, 20, 381, 20},
                        Case{1, 1, 1, 1}, Case{0, 1, 0, 0}, Case{45, 4, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.messageLines) + " lines, page " + std::to_string(c.page));
    Message(c.messageLines, "SECRET");
    const FormPage page = FormPageOf(TheRun, c.page);
    EXPECT_EQ(page.number, c.page);
    EXPECT_EQ(page.count, TheRun.MessageHeader.PageCount);
    EXPECT_EQ(&page.header, &TheRun.MessageHeader);
    EXPECT_EQ(&page.positions, &TheRun.FormPositions);
    ASSERT_EQ(page.lines.size(), c.lineCount);
    if (c.lineCount > 0) {
      EXPECT_EQ(page.lines.front(), MessageLine(c.firstLine));
      EXPECT_EQ(page.lines.back(), MessageLine(c.firstLine + static_cast<int>(c.lineCount) - 1));
    }
  }
}

TEST_F(PageLoop, NoMfrSectionNoMfr) {
  TheRun.MfrLineCount = 0;
  console.Type("\r\r");
  PrintPages();
  EXPECT_FALSE(MfrIsDue());
}

TEST_F(PageLoop, ScreenOfAThreePageRun) {
  console.Type("\r\r");
  PrintPages();
  const char* rows[] = {"Printing page 1",
                        "",
                        "Insert next DD173/2 for page  2",
                        "Type <enter> to continue or <esc> to abort \x1a",
                        "Printing page 2",
                        "",
                        "Insert next DD173/2 for page  3",
                        "Type <enter> to continue or <esc> to abort \x1a",
                        "Printing page 3",
                        "",
                        ""};
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(console.TrimmedRow(row), rows[row - 1]) << console.Dump();
  EXPECT_EQ(console.Screen().At(1, 1).attribute.color, 3);
  EXPECT_EQ(console.Screen().At(1, 3).attribute.color, 3);
  EXPECT_EQ(console.Screen().At(1, 4).attribute.color, 14);
  EXPECT_EQ(console.Screen().At(44, 4).attribute.color, 14);  // the arrow
  EXPECT_EQ(console.Screen().At(1, 5).attribute.color, 3);
}

// A function key continues and is taken whole: its scan code answers no
// later prompt.
TEST_F(PageLoop, FunctionKeyContinuesAndIsTakenWhole) {
  OnlyPage(1);
  TheRun.MessageHeader.StopPage = 2;
  console.Type(ScriptedConsole::Extended(59));
  EXPECT_TRUE(PrintPages());
  EXPECT_EQ(TheRun.CurrentPage, 3);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

class PrinterDevice : public PageLoop {
 protected:
  void SetUp() override {
    directory_ = testing::MakeTemporaryDirectory("formix-pages");
  }
  void TearDown() override {
    unsetenv("FORMIX_LPT1");
    platform::UseMemoryPrinter();
    std::filesystem::remove_all(directory_);
  }
  std::filesystem::path directory_;
};

TEST_F(PrinterDevice, EachPageReachesThePrinterBeforeTheNextFormIsAskedFor) {
  const auto capture = directory_ / "LPT1.PRN";
  setenv("FORMIX_LPT1", capture.c_str(), 1);
  platform::OpenPrinterChannel();
  EXPECT_EQ(ExitCodeOf([] { PrintPages(); }), -2);  // stopped at the prompt for page 2
  std::ifstream in(capture, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "[begin][head 1][text 1][signature][bottom]\f");
  EXPECT_EQ(console.TrimmedRow(4), "Type <enter> to continue or <esc> to abort \x1a");
}

TEST_F(PrinterDevice, AFailedWriteEndsTheRunBeforeThePrompt) {
  setenv("FORMIX_LPT1", "/dev/full", 1);
  platform::OpenPrinterChannel();
  EXPECT_EQ(ExitCodeOf([] { PrintPages(); }), 28);
  EXPECT_NE(console.Dump().find("I/O error 28 ("), std::string::npos) << console.Dump();
  EXPECT_EQ(console.FindRow("Insert next"), 0) << console.Dump();
}

TEST_F(PageLoop, MfrDialogue) {
  struct Case {
    const char* key;
    std::string printed;
    const char* lastRow;
  };
  for (const Case& c : {Case{"\r", "[mfr]", ""}, Case{"x", "[mfr]", ""},
                        Case{"\x1b", "", "Skipping print of MFR by user request ..."}}) {
    SCOPED_TRACE(c.printed);
    ScriptedConsole fresh;
    TheRun.Printer = &recorder;
    printed.clear();
    fresh.Type(c.key);
    PrintMfr();
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(fresh.TrimmedRow(2), "Set-up printer for MFR, <enter> to continue or <esc> to abort \x1a");
    EXPECT_EQ(fresh.Screen().At(1, 2).attribute.color, 14);
    EXPECT_EQ(fresh.TrimmedRow(3), c.lastRow);
  }
}

}  // namespace
}  // namespace formix::testing
