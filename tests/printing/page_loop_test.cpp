/*
 * Tests how a print job becomes a run of pages: which pages are printed, when the operator is
 * asked for the next form, and whether the MFR is due afterwards. A recording profile writes tags
 * in place of printer codes, so the collected text shows the calls in sequence. Keys are typed
 * into the scripted console before the run, because the prompts take them while it is under way.
 * Print keeps its result in outcome for the checks that follow. The PrinterDevice tests put a real
 * channel in place of the memory sink, to see what has been sent at a prompt and what a failed
 * write does.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/printer_channel.h"
#include "platform/program_end.h"
#include "printing/page_loop.h"
#include "printing_fixture.h"
#include "shell/print_dialogues.h"
#include "support/temporary_directory.h"

namespace formix::testing {
namespace {

// Writes the name of each operation to the printer, so the stream shows the
// order of the calls and where the form feeds fall.
class RecordingProfile final : public PrinterProfile {
 public:
  std::string_view PrinterName() const override { return "Recorder   "; }
  void BeginRun(platform::ByteSink& out) const override { out.Write("[begin]"); }
  void PrintMfrLines(std::span<const MfrLine>, const FormPositions&, platform::ByteSink& out) const override {
    out.Write("[mfr]");
  }

 private:
  // None of these methods writes a form feed, so each \f in the expected streams comes from the
  // code under test.
  void PrintPageHead(const FormPage& page, PaperLine&, platform::ByteSink& out) const override {
    out.Write("[head " + std::to_string(page.number) + "]");
  }
  void PrintPageText(const FormPage& page, PaperLine&, platform::ByteSink& out) const override {
    out.Write("[text " + std::to_string(page.number) + "]");
  }
  void PrintSignatureBlock(const FormPage&, PaperLine&, platform::ByteSink& out) const override {
    out.Write("[signature]");
  }
  void PrintBottomMarking(const FormPage&, PaperLine&, platform::ByteSink& out) const override {
    out.Write("[bottom]");
  }
};

const RecordingProfile recorder;

class PageLoop : public PrintingTest {
 protected:
  PageLoop() {
    // At 20 lines to a page, 45 lines make pages of 20, 20 and 5.
    Message(job, 45, "UNCLASSIFIED");  // three pages
    job.message.mfr = {"MFR 1", "MFR 2"};
  }
  // The run's forms with the operator's dialogue, into memory.
  PrintOutcome Print() {
    outcome = PrintForms(recorder, job, sink);
    return outcome;
  }
  PrintJob job;
  PrintOutcome outcome;
};

TEST_F(PageLoop, PagesRangeAndDialogue) {
  struct Case {
    const char* name;
    int start, stop;
    const char* classification;
    // One key for each prompt. A prompt comes before each page except the first of the run, so
    // three pages take two keys and a run from page 2 to page 3 takes one.
    const char* keys;
    std::string printed;
    // The page the run would print next: one past the last page printed, the page whose prompt was
    // answered with Esc, or the start page when the range is empty.
    int currentPage;
    bool completed;
    // In these cases the MFR is due when the run was completed and the stop page lies above the
    // page count of 3. Stop pages 3 and 5 print the same pages, but only 5 makes the MFR due.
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
    MessageHeader& h = job.header;
    h.StartPage = static_cast<std::int16_t>(c.start);
    h.StopPage = static_cast<std::int16_t>(c.stop);
    h.Classification = c.classification;
    console.Type(c.keys);
    // Print runs here and fills outcome, so the checks of outcome have to come after it.
    EXPECT_EQ(Print().completed, c.completed);
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(outcome.nextPage, c.currentPage);
    EXPECT_EQ(outcome.completed, c.completed);
    EXPECT_EQ(MfrIsDue(job, outcome), c.mfrDue);
    // A key left over would mean that fewer prompts were shown than the case expects.
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

// Without the operator's side (a preview), the whole range goes into the
// sink given and nothing reaches the screen.
TEST_F(PageLoop, AWholeJobIntoMemoryWithoutAWord) {
  const PrintOutcome silent = PrintPages(recorder, job, sink);
  EXPECT_EQ(printed, "[begin][head 1][text 1][signature][bottom]\f[head 2][text 2][bottom]\f[head 3][text 3][bottom]\f");
  EXPECT_EQ(silent.nextPage, 4);
  EXPECT_TRUE(silent.completed);
  // Screen rows count from 1, so 0 means that no row holds the text.
  EXPECT_EQ(console.FindRow("Printing"), 0) << console.Dump();
  PrintMfrSection(recorder, job, sink);
  // PrintPages leaves the MFR out even though the job has one; the section is a separate call, and
  // its text follows the form feed of the last page.
  EXPECT_TRUE(printed.ends_with("\f[mfr]"));
}

TEST_F(PageLoop, EachFormCarriesItsOwnLinesAndTheRunsHeader) {
  struct Case {
    int messageLines, page;
    int firstLine;  // 0: none
    std::size_t lineCount;
  };
  // Page p starts at message line (p - 1) * 20 + 1: page 3 starts at 41 and, with 45 lines,
  // carries 5. Page 4 of that message and page 1 of an empty one carry no lines.
  for (const Case& c : {Case{45, 1, 1, 20}, Case{45, 3, 41, 5}, Case{40, 2, 21, 20}, Case{400, 20, 381, 20},
                        Case{1, 1, 1, 1}, Case{0, 1, 0, 0}, Case{45, 4, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.messageLines) + " lines, page " + std::to_string(c.page));
    Message(job, c.messageLines, "SECRET");
    const FormPage page = FormPageOf(job, c.page);
    EXPECT_EQ(page.number, c.page);
    EXPECT_EQ(page.count, job.header.PageCount);
    // Comparing addresses shows that the form refers to the job's own header and is no copy, so
    // the job has to outlive the form.
    EXPECT_EQ(&page.header, &job.header);
    EXPECT_EQ(&page.positions, &job.positions);
    ASSERT_EQ(page.lines.size(), c.lineCount);
    // Calling front or back on an empty range is undefined, so a form without lines stops at the
    // count.
    if (c.lineCount > 0) {
      EXPECT_EQ(page.lines.front(), MessageLine(c.firstLine));
      EXPECT_EQ(page.lines.back(), MessageLine(c.firstLine + static_cast<int>(c.lineCount) - 1));
    }
  }
}

TEST_F(PageLoop, NoMfrSectionNoMfr) {
  // Both prompts are still answered and the run goes to its end; what keeps the MFR from being due
  // is that it has no lines.
  job.message.mfr.clear();
  console.Type("\r\r");
  Print();
  EXPECT_FALSE(MfrIsDue(job, outcome));
}

TEST_F(PageLoop, ScreenOfAThreePageRun) {
  console.Type("\r\r");
  Print();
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
  // The array counts from 0 and the screen from 1, hence row - 1.
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(console.TrimmedRow(row), rows[row - 1]) << console.Dump();
  // At takes the column first and then the row. The page messages are in colour 3 and the prompt
  // is in colour 14 through to its last character, the arrow in column 44.
  EXPECT_EQ(console.Screen().At(1, 1).attribute.color, 3);
  EXPECT_EQ(console.Screen().At(1, 3).attribute.color, 3);
  EXPECT_EQ(console.Screen().At(1, 4).attribute.color, 14);
  EXPECT_EQ(console.Screen().At(44, 4).attribute.color, 14);  // the arrow
  EXPECT_EQ(console.Screen().At(1, 5).attribute.color, 3);
}

// A function key continues and is taken whole: its scan code answers no
// later prompt.
TEST_F(PageLoop, FunctionKeyContinuesAndIsTakenWhole) {
  OnlyPage(job, 1);
  // Two pages give one prompt, so the single function key has to answer it and leave nothing
  // behind.
  job.header.StopPage = 2;
  console.Type(ScriptedConsole::Extended(59));
  EXPECT_TRUE(Print().completed);
  EXPECT_EQ(outcome.nextPage, 3);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

class PrinterDevice : public PageLoop {
 protected:
  void SetUp() override {
    directory_ = testing::MakeTemporaryDirectory("formix-pages");
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a variable left set would reach the tests
    // that run later.
    unsetenv("FORMIX_LPT1");
    std::filesystem::remove_all(directory_);
  }
  std::filesystem::path directory_;
  platform::PrinterChannel channel;
};

TEST_F(PrinterDevice, EachPageReachesThePrinterBeforeTheNextFormIsAskedFor) {
  const auto capture = directory_ / "LPT1.PRN";
  // Set before Open, so that the channel opens the capture file as its printer.
  setenv("FORMIX_LPT1", capture.c_str(), 1);
  channel.Open();
  // No key has been typed, so the run ends at the first prompt, and ExitCodeOf hands the end of
  // the program back as a number. The capture file must then hold page 1 with its form feed and
  // nothing of page 2.
  EXPECT_EQ(ExitCodeOf([&] { PrintForms(recorder, job, channel); }), -2);  // stopped at the prompt for page 2
  std::ifstream in(capture, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "[begin][head 1][text 1][signature][bottom]\f");
  EXPECT_EQ(console.TrimmedRow(4), "Type <enter> to continue or <esc> to abort \x1a");
}

TEST_F(PrinterDevice, AFailedWriteEndsTheRunBeforeThePrompt) {
  // On Linux this device can be opened, but each write to it fails with error 28, no space left.
  // The same number is expected as the exit code and in the message on the screen.
  setenv("FORMIX_LPT1", "/dev/full", 1);
  channel.Open();
  EXPECT_EQ(ExitCodeOf([&] { PrintForms(recorder, job, channel); }), 28);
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
    // A new console for each case starts with an empty screen, so the prompt is found on row 2
    // each time.
    ScriptedConsole fresh;
    printed.clear();
    fresh.Type(c.key);
    // Unlike PrintMfrSection, this asks first: Esc leaves the sink untouched and reports the
    // skipping on the screen, while Enter or x prints the section.
    PrintMfr(recorder, job, sink);
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(fresh.TrimmedRow(2), "Set-up printer for MFR, <enter> to continue or <esc> to abort \x1a");
    EXPECT_EQ(fresh.Screen().At(1, 2).attribute.color, 14);
    EXPECT_EQ(fresh.TrimmedRow(3), c.lastRow);
  }
}

}  // namespace
}  // namespace formix::testing
