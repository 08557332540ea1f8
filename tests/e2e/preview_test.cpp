// formix-preview on captures that the real programs print: the sheets it
// draws, the text an OCR engine reads back from them, and what it refuses.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/command_run.h"
#include "e2e/cups_scheduler.h"
#include "e2e/print_run.h"
#include "e2e/terminal_session.h"
#include "support/loopback_printer.h"

namespace formix::e2e {
namespace {

namespace fs = std::filesystem;

const std::string PreviewProgram = std::string(FORMIX_BUILD_DIR) + "/formix-preview";

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

const std::string MessageFile = ReadWhole(fs::path(FORMIX_SOURCE_DIR) / "examples/THREE_PG.MSG");

// The first 20 message lines of the sample: its lines before the "!" of
// the MFR, without the WordStar dot commands.
std::vector<std::string> FirstPageLines() {
  std::vector<std::string> lines;
  std::istringstream in(MessageFile);
  for (std::string line; std::getline(in, line) && lines.size() < 20;) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("!")) break;
    if (!line.starts_with(".")) lines.push_back(line);
  }
  return lines;
}

// The default form positions and one signature block.
const std::string DefaultPositionsSignatureFile =
    "6.1 2.1 5.2 7.2 8.7 54 59.4\r\n"
    "A\r\n"
    "ROBERT J. HALLORAN, LTC, USA\r\n"
    "COMMANDER, 2D SIGNAL BATTALION\r\n";

// The sample printed whole, MFR included, with signature block A and the
// header defaults: what the printer received.
std::string PrintSample(const char* program) {
  SessionOptions options;
  options.arguments = {"THREE_PG.MSG"};
  options.files = {{"THREE_PG.MSG", MessageFile}, {"SIG_BLKS.DAT", DefaultPositionsSignatureFile}};
  TerminalSession session(program, options);
  ToPrintReadyMenu(session);
  if (!::testing::Test::HasFatalFailure()) PrintEverything(session);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  return session.ReadFile("LPT1.PRN");
}

// Main menu L with the defaults: the OCR-A soft font the build made.
std::string DownloadFont() {
  TerminalSession session("formix-laserjet");
  EXPECT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("L");
  EXPECT_TRUE(session.WaitForText("Enter OCR-A softfont filename")) << session.ScreenText();
  session.Send(key::Enter);
  EXPECT_TRUE(session.WaitForText("Enter softfont id number")) << session.ScreenText();
  session.Send(key::Enter);
  EXPECT_TRUE(session.WaitForText("Soft font successfully downloaded")) << session.ScreenText();
  session.Send(" ");
  EXPECT_TRUE(session.WaitForText("Main Menu")) << session.ScreenText();
  session.Send(key::Esc);
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  return session.ReadFile("LPT1.PRN");
}

// A blank form as a message centre might have it: a page of `width` x
// `height` points with a title and a few boxes, drawn with cairo.
constexpr const char* BlankTitle = "JOINT MESSAGEFORM";
void MakeBlankForm(const std::string& path, double width, double height) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, FORMIX_OCRA_TTF, 0, &face), 0);
  cairo_font_face_t* typeface = cairo_ft_font_face_create_for_ft_face(face, 0);
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_width(cr, 1);
  for (double top : {60.0, 100.0, 140.0}) cairo_rectangle(cr, 20, top, width - 40, 30);
  cairo_rectangle(cr, 20, 180, width - 40, height - 220);
  cairo_stroke(cr);
  cairo_set_font_face(cr, typeface);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, 200, 30);
  cairo_show_text(cr, BlankTitle);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  cairo_font_face_destroy(typeface);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// The text of page `page` of a PDF, as pdftotext reads it in its own order.
std::string PdfText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return RunCommand("pdftotext -f " + n + " -l " + n + " '" + pdf + "' - 2>&1").out;
}

// qpdf finds nothing to warn about.
void ExpectCleanPdf(const std::string& pdf) {
  CommandResult check = RunCommand("qpdf --check '" + pdf + "' 2>&1");
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
}

// What pdfinfo says of `field` ("Title", "Subject", "Keywords", ...).
std::string PdfInfo(const std::string& pdf, const std::string& field) {
  std::istringstream info(RunCommand("pdfinfo '" + pdf + "'").out);
  for (std::string line; std::getline(info, line);) {
    if (line.starts_with(field + ":")) {
      std::size_t value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return "";
}

// The bit depth and colour type of a PNG file (0 is grey).
std::pair<int, int> PngDepthAndType(const std::string& png) {
  std::ifstream in(png, std::ios::binary);
  std::string head(26, '\0');
  in.read(head.data(), 26);
  return {static_cast<unsigned char>(head[24]), static_cast<unsigned char>(head[25])};
}

// The words of a line with one blank between them: neither OCR nor
// pdftotext counts blanks.
std::string Words(const std::string& line) {
  std::istringstream in(line);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Every one of `expected` among the lines of `text`, in that order.
void ExpectLinesInOrder(const std::string& text, const std::vector<std::string>& expected) {
  std::istringstream in(text);
  std::size_t found = 0;
  for (std::string line; found < expected.size() && std::getline(in, line);) {
    if (Words(line) == Words(expected[found])) ++found;
  }
  EXPECT_EQ(found, expected.size()) << "missing from the text, in order: "
                                    << (found < expected.size() ? expected[found] : "") << "\n" << text;
}

// A directory of its own for each test's captures and drawings.
class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() {
    std::string pattern = (fs::temp_directory_path() / "formix-preview-XXXXXX").string();
    if (mkdtemp(pattern.data())) directory_ = pattern;
  }
  ~PreviewTest() override {
    std::error_code ignored;
    if (!directory_.empty()) fs::remove_all(directory_, ignored);
  }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  struct Result {
    std::string out, err;
    int exitCode;
  };
  // formix-preview with `arguments`, run in the test's directory.
  Result Preview(const std::string& arguments) const {
    // In a subshell, so that a redirection of standard input among the arguments holds.
    CommandResult run = RunCommand("cd " + Quoted(directory_.string()) + " && (" + Quoted(PreviewProgram) + " " +
                                   arguments + ") 2>" + Quoted(Path("stderr.txt")));
    return {run.out, ReadWhole(Path("stderr.txt")), run.exitCode};
  }

  fs::path directory_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int PdfPages(const std::string& pdf) {
  CommandResult info = RunCommand("pdfinfo " + Quoted(pdf));
  std::size_t at = info.out.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
}

TEST_F(PreviewTest, DrawsASheetForEveryFormAndTheMfrOfARun) {
  struct Case {
    const char* program;
    const char* kind;
    std::vector<std::string> warnings;  // what stderr holds
    std::string output;                 // the extension in either case
  };
  // The LaserJet does not wrap at the right margin: the MFR's line of 99
  // characters from column 6.1 loses its last 26, and the preview says so.
  // Its first line lies in the band at the top edge that the LaserJet
  // cannot print in.
  const std::string mfrLine = "formix-preview: warning: sheet 4 (MFR), line 1: ";
  for (const Case& c :
       {Case{"formix-laserjet", "HP LaserJet",
             {mfrLine + "26 characters beyond the right margin not printed",
              mfrLine + "ink in the unprintable band at the edge of the sheet: the printer leaves it out"},
             "run.pdf"},
        Case{"formix-qms", "QMS Kiss", {}, "run.pdf"}, Case{"formix-alps", "ALPS", {}, "run.pdf"},
        Case{"formix-nec", "NEC", {}, "RUN.PDF"}}) {
    SCOPED_TRACE(c.program);
    Write("LPT1.PRN", PrintSample(c.program));
    if (HasFailure()) return;
    Result result = Preview("LPT1.PRN " + c.output);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string tail = std::string(" (") + c.kind + ") -> " + c.output + " page ";
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{"Sheet 1: page 1 of 3" + tail + "1",
                                                           "Sheet 2: page 2 of 3" + tail + "2",
                                                           "Sheet 3: page 3 of 3" + tail + "3",
                                                           "Sheet 4: MFR" + tail + "4"}));
    EXPECT_EQ(PdfPages(Path(c.output)), 4);
    ExpectCleanPdf(Path(c.output));
    EXPECT_EQ(Lines(result.err), c.warnings);
    EXPECT_FALSE(fs::exists(Path(c.output + ".partial")));
  }
}

// Edit distance between two texts.
std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The words alone, letters and digits: tesseract's English model knows the
// OCR-A commas, periods and colons poorly, so they take no part in the test.
std::string WordsWithoutMarks(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = ' ';
  }
  return Words(line);
}

struct LineMatch {
  std::size_t distance;
  std::string read;
};
// The read line most like `expected` under `form`.
LineMatch BestMatch(const std::string& expected, const std::vector<std::string>& read,
                    std::string (*form)(const std::string&)) {
  LineMatch best{form(expected).size(), ""};
  for (const std::string& r : read) {
    std::size_t d = Distance(form(expected), form(r));
    if (d < best.distance) best = {d, r};
  }
  return best;
}

// The 20 message lines of page 1 against what tesseract reads from the PNG
// drawn at 300 dpi without the form: each line matched with the read line
// most like it; at least 19 lines have their words 90% alike or better. The
// character error rate, punctuation included, goes to the test output.
void ExpectOcrReadsPageOne(const std::string& png, const std::string& what) {
  // One thread: tesseract's OpenMP threads spin and crawl while the other
  // tests keep every core busy.
  CommandResult ocr = RunCommand("OMP_THREAD_LIMIT=1 tesseract " + Quoted(png) + " - -l eng --psm 6 2>/dev/null");
  ASSERT_EQ(ocr.exitCode, 0) << "tesseract failed on " << png;
  const std::vector<std::string> read = Lines(ocr.out);
  int alike = 0;
  std::size_t errors = 0, characters = 0;
  std::string report;
  for (const std::string& line : FirstPageLines()) {
    LineMatch words = BestMatch(line, read, WordsWithoutMarks);
    double similarity = 1 - static_cast<double>(words.distance) /
                                static_cast<double>(std::max<std::size_t>(1, WordsWithoutMarks(line).size()));
    if (similarity >= 0.9) {
      ++alike;
    } else {
      report += "\n  expected: " + line + "\n  read:     " + words.read;
    }
    errors += BestMatch(line, read, Words).distance;
    characters += Words(line).size();
  }
  std::printf("%s: %d of 20 message lines read back with their words 90%% alike; character error rate %.1f%%\n",
              what.c_str(), alike, 100.0 * static_cast<double>(errors) / static_cast<double>(characters));
  EXPECT_GE(alike, 19) << what << report;
}

TEST_F(PreviewTest, OcrReadsPageOneOfALaserJetAndANecRunBack) {
  for (const char* program : {"formix-laserjet", "formix-nec"}) {
    SCOPED_TRACE(program);
    Write("LPT1.PRN", PrintSample(program));
    if (HasFailure()) return;
    Result result = Preview("--no-form --dpi 300 LPT1.PRN page.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(Lines(result.out).size(), 4u) << result.out;
    EXPECT_NE(result.out.find("-> page-4.png"), std::string::npos) << result.out;
    ExpectOcrReadsPageOne(Path("page-1.png"), program);
  }
}

// The font that main menu L sends, then a run: every sheet is drawn with the
// font's own bitmaps, and they read back as OCR-A.
TEST_F(PreviewTest, ARunAfterTheSoftFontDownloadIsDrawnWithTheFontsBitmaps) {
  if (std::string(FORMIX_SOFT_FONT_FILE).empty()) GTEST_SKIP() << "built without the soft font";
  const std::string font = DownloadFont();
  Write("FONT.PRN", font);
  Write("LPT1.PRN", font + PrintSample("formix-laserjet"));
  if (HasFailure()) return;

  Result alone = Preview("FONT.PRN font.pdf");
  EXPECT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_EQ(alone.out, "FONT.PRN holds a soft-font download (font 1776), a font, not sheets: nothing to draw\n");
  EXPECT_FALSE(fs::exists(Path("font.pdf")));

  Result result = Preview("--no-form LPT1.PRN page.png");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 4u) << result.out;
  for (const std::string& line : lines) {
    EXPECT_NE(line.find("(HP LaserJet, downloaded font 1776)"), std::string::npos) << line;
  }
  // Black bitmaps on white paper alone: a PNG of one bit a dot.
  EXPECT_EQ(PngDepthAndType(Path("page-1.png")), std::make_pair(1, 0));
  ExpectOcrReadsPageOne(Path("page-1.png"), "formix-laserjet with the downloaded OCR-A.FNT");

  // The bitmaps carry their characters as text, line after line.
  Result pdf = Preview("--no-form LPT1.PRN page.pdf");
  ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
  ExpectCleanPdf(Path("page.pdf"));
  ExpectLinesInOrder(PdfText(Path("page.pdf"), 1), FirstPageLines());
}

// --over: each form sheet on the blank form's page, kept as vectors with
// its text, and the message's text over it; the MFR sheets on plain paper;
// no outline. A blank of another size only with --fit, which says so.
TEST_F(PreviewTest, DrawsTheFormSheetsOverTheBlankFormAndTheMfrOnPlainPaper) {
  Write("LPT1.PRN", PrintSample("formix-laserjet"));
  if (HasFailure()) return;
  MakeBlankForm(Path("BLANK.PDF"), 612, 792);
  MakeBlankForm(Path("A4.PDF"), 595.28, 841.89);
  struct Case {
    const char* arguments;
    const char* note;  // the first line of standard error
  };
  for (const Case& c : {Case{"--over BLANK.PDF LPT1.PRN run.pdf", "formix-preview: warning: sheet 4 (MFR)"},
                        Case{"--fit --over A4.PDF LPT1.PRN run.pdf",
                             "formix-preview: the blank form A4.PDF is 8.27 x 11.69 inches, not US Letter: "
                             "scaled to 94% to fit (--fit)"}}) {
    SCOPED_TRACE(c.arguments);
    Result result = Preview(c.arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.err.starts_with(c.note)) << result.err;
    ASSERT_EQ(PdfPages(Path("run.pdf")), 4);
    ExpectCleanPdf(Path("run.pdf"));
    for (int page = 1; page <= 3; ++page) {
      const std::string text = PdfText(Path("run.pdf"), page);
      EXPECT_NE(text.find(BlankTitle), std::string::npos) << "page " << page << ":\n" << text;
      EXPECT_EQ(text.find("MESSAGE TEXT"), std::string::npos) << "the outline is drawn over the blank form";
    }
    ExpectLinesInOrder(PdfText(Path("run.pdf"), 1), FirstPageLines());
    const std::string mfr = PdfText(Path("run.pdf"), 4);
    EXPECT_EQ(mfr.find(BlankTitle), std::string::npos) << mfr;
    EXPECT_NE(mfr.find("MFR: DRAFTED BY CPT OKAFOR"), std::string::npos) << mfr;
  }
  // The document says what message it is.
  for (const char* field : {"Title", "Subject", "Keywords"}) {
    const std::string value = PdfInfo(Path("run.pdf"), field);
    SCOPED_TRACE(std::string(field) + ": " + value);
    EXPECT_NE(value.find("UNCLASSIFIED"), std::string::npos);
    EXPECT_NE(value.find("3 pages"), std::string::npos);
    EXPECT_NE(value.find("no day-time group"), std::string::npos);
  }
}

// A pipe: the capture from standard input, the PDF alone on standard
// output, what the sheets hold and the warnings on standard error.
TEST_F(PreviewTest, ReadsStandardInputAndWritesThePdfToStandardOutput) {
  Write("NEC.PRN", std::string("\x1b]L\x1b]W") + "MFR: FIRST SHEET\r\n\fMFR: SECOND SHEET\r\n\f");
  Result piped = Preview("- - < NEC.PRN > out.pdf");
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, "");
  EXPECT_EQ(Lines(piped.err), (std::vector<std::string>{"Sheet 1: MFR (NEC) -> standard output page 1",
                                                        "Sheet 2: MFR (NEC) -> standard output page 2"}));
  const std::string pdf = ReadWhole(Path("out.pdf"));
  EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 16);
  EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
  EXPECT_EQ(PdfPages(Path("out.pdf")), 2);
  EXPECT_NE(PdfText(Path("out.pdf"), 2).find("MFR: SECOND SHEET"), std::string::npos);

  // A PDF into a terminal would only garble it.
  SessionOptions options;
  options.arguments = {"NEC.PRN", "-"};
  options.files = {{"NEC.PRN", ReadWhole(Path("NEC.PRN"))}};
  TerminalSession terminal("formix-preview", options);
  EXPECT_EQ(terminal.WaitForExit(), 1);
  EXPECT_TRUE(terminal.WaitForText("standard output is a terminal, which a PDF would garble")) << terminal.ScreenText();
  EXPECT_EQ(terminal.ScreenText().find("%PDF"), std::string::npos);

  Result pictures = Preview("- run.png < NEC.PRN");
  ASSERT_EQ(pictures.exitCode, 0) << pictures.err;
  EXPECT_NE(pictures.out.find("Sheet 2: MFR (NEC) -> run-2.png"), std::string::npos) << pictures.out;
  EXPECT_EQ(PngDepthAndType(Path("run-2.png")), std::make_pair(8, 0)) << "not a grey PNG";
}

// A shorter run's PNG files replace the first of a longer run's, and the
// rest of those go: only files of exactly that name pattern.
TEST_F(PreviewTest, APngRunRemovesTheSheetsLeftFromALongerRunOnly) {
  for (const char* name : {"run-1.png", "run-2.png", "run-3.png", "run-9.png", "run-03.png", "run-3.png.bak",
                           "run-x.png", "other-5.png", "run-3.PNG"}) {
    Write(name, "an earlier drawing");
  }
  fs::create_directory(Path("run-12.png"));
  Write("NEC.PRN", std::string("\x1b]L\x1b]W") + "FIRST\r\n\fSECOND\r\n\f");
  Result result = Preview("NEC.PRN run.png");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Lines(result.out),
            (std::vector<std::string>{"Sheet 1: MFR (NEC) -> run-1.png", "Sheet 2: MFR (NEC) -> run-2.png",
                                      "Removed run-3.png, a sheet of an earlier run",
                                      "Removed run-9.png, a sheet of an earlier run"}));
  for (const char* gone : {"run-3.png", "run-9.png"}) EXPECT_FALSE(fs::exists(Path(gone))) << gone;
  for (const char* kept : {"run-03.png", "run-3.png.bak", "run-x.png", "other-5.png", "run-3.PNG", "run-12.png"}) {
    EXPECT_TRUE(fs::exists(Path(kept))) << kept;
  }
  EXPECT_NE(ReadWhole(Path("run-2.png")), "an earlier drawing");
}

// FORMIX_LPT1='|formix-preview --no-form - - | lp -d QUEUE' as the README
// shows it: a whole run of formix-laserjet becomes one PDF job, which the
// queue passes to its printer as it is (a queue without a driver, so that
// what arrives is what formix-preview made). The scheduler is the test's own.
TEST_F(PreviewTest, AWholeRunThroughThePipeReachesACupsQueueAsOnePdf) {
  CupsScheduler cups;
  if (!cups.Running()) {
    if (geteuid() == 0 && !cups.Unavailable()) FAIL() << cups.Problem();
    GTEST_SKIP() << "no private CUPS scheduler here: " << cups.Problem();
  }
  testing::LoopbackPrinter printer;
  ASSERT_NE(printer.Port(), 0);
  CommandResult added = cups.Run("lpadmin -p dd173 -E -v " + printer.Uri());
  ASSERT_EQ(added.exitCode, 0) << added.out << cups.LogTail();

  SessionOptions options = ThreePageRun();
  options.environment = {{"FORMIX_LPT1", "|" + Quoted(PreviewProgram) + " --no-form - - | lp -d dd173"},
                         {"CUPS_SERVER", cups.Server()}};
  TerminalSession session("formix-laserjet", options);
  ToPrintReadyMenu(session);
  PrintEverything(session);
  if (HasFatalFailure()) return;
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Formix completed.")) << session.ScreenText();

  Write("received.pdf", printer.Received());
  const std::string pdf = ReadWhole(Path("received.pdf"));
  ASSERT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 64) << cups.LogTail();
  EXPECT_EQ(PdfPages(Path("received.pdf")), 4);
  ExpectCleanPdf(Path("received.pdf"));
  const std::string first = PdfText(Path("received.pdf"), 1);
  for (const char* line : {"MESSAGE LINE 1", "MESSAGE LINE 15", "ROBERT J. HALLORAN, LTC, USA"}) {
    EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
  }
  EXPECT_NE(PdfText(Path("received.pdf"), 4).find("MFR LINE TWO"), std::string::npos);
}

TEST_F(PreviewTest, RefusesWhatItCannotReadWithAClearMessage) {
  Write("EMPTY.PRN", "");
  Write("THREE_PG.MSG", MessageFile);
  Write("NEC.PRN", "\x1b]L\x1b]WTEXT\f");
  Write("old.pdf", "an older drawing");
  Write("HUGE.PRN", "\x1b" "E");
  MakeBlankForm(Path("A4.PDF"), 595.28, 841.89);
  Write("ZERO.PDF", "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                    "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
  fs::resize_file(Path("HUGE.PRN"), (64 << 20) + 1);
  struct Case {
    const char* arguments;
    int exitCode;
    const char* message;
  };
  for (const Case& c : {
           Case{"MISSING.PRN old.pdf", 1, "cannot read the capture MISSING.PRN: No such file or directory"},
           Case{"EMPTY.PRN old.pdf", 1, "cannot read the capture EMPTY.PRN: the capture is empty"},
           Case{"THREE_PG.MSG old.pdf", 1, "cannot read the capture THREE_PG.MSG: it is no printer capture of formix"},
           Case{". old.pdf", 1, "cannot read the capture .:"},
           Case{"HUGE.PRN old.pdf", 1, "cannot read the capture HUGE.PRN: it is larger than 64 MiB"},
           Case{"NEC.PRN old.txt", 2, "the output file must end in .pdf or .png"},
           Case{"--dpi 0 NEC.PRN old.png", 2, "--dpi takes a whole number from 10 to 600, not \"0\""},
           Case{"--dpi 3x NEC.PRN old.png", 2, "--dpi takes a whole number"},
           Case{"NEC.PRN", 2, "give a capture and an output file"},
           Case{"--colour NEC.PRN old.pdf", 2, "unknown option \"--colour\""},
           Case{"--dpi", 2, "--dpi needs a number"},
           Case{"NEC.PRN no/such/directory/x.pdf", 1, "cannot create no/such/directory/x.pdf.partial"},
           Case{"--over MISSING.PDF NEC.PRN old.pdf", 1,
                "cannot read the blank form MISSING.PDF: No such file or directory"},
           Case{"--over THREE_PG.MSG NEC.PRN old.pdf", 1,
                "cannot read the blank form THREE_PG.MSG: it is no PDF that poppler can open"},
           Case{"--over ZERO.PDF NEC.PRN old.pdf", 1, "the blank form ZERO.PDF has no page"},
           Case{"--over A4.PDF NEC.PRN old.pdf", 1,
                "the blank form A4.PDF is 8.27 x 11.69 inches, not US Letter (8.50 x 11.00 inches): the text "
                "would miss its boxes; --fit scales it to Letter"},
           Case{"--over A4.PDF --no-form NEC.PRN old.pdf", 2, "--over draws the blank form, --no-form leaves"},
           Case{"--over A4.PDF NEC.PRN old.png", 2, "--over draws into a PDF: the output must end in .pdf or be -"},
           Case{"--fit NEC.PRN old.pdf", 2, "--fit scales the blank form of --over, which is not given"},
           Case{"NEC.PRN --over", 2, "--over needs the blank form's PDF file"},
       }) {
    SCOPED_TRACE(c.arguments);
    Result result = Preview(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.err.find(std::string("formix-preview: ") + c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadWhole(Path("old.pdf")), "an older drawing");
  }
}

// The options answer as the four programs' do: anywhere before "--", the
// first of them deciding, the usage on standard error for one not understood.
TEST_F(PreviewTest, AnswersHelpAndVersionLikeTheOtherPrograms) {
  const Result help = Preview("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("Usage: formix-preview [--no-form] [--dpi N] [--] CAPTURE OUTPUT\n"
                                   "       formix-preview --over BLANK.pdf [--fit] [--] CAPTURE OUTPUT.pdf\n"
                                   "       formix-preview -h | --help | -V | --version\n"))
      << help.out;
  for (const std::string& line : Lines(help.out)) EXPECT_LE(line.size(), 79u) << line;
  const Result version = Preview("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "formix-preview 3.6\n");

  struct Case {
    const char* arguments;
    const Result& answer;
  };
  for (const Case& c : {Case{"-h", help}, Case{"run.prn --help run.pdf", help}, Case{"--no-form -h --version", help},
                        Case{"-V", version}, Case{"--dpi 72 -V run.png", version}}) {
    SCOPED_TRACE(c.arguments);
    const Result answer = Preview(c.arguments);
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_EQ(answer.out, c.answer.out);
  }
  const Result misused = Preview("-x --help");
  EXPECT_EQ(misused.exitCode, 2);
  EXPECT_EQ(misused.out, "");
  EXPECT_EQ(misused.err, "formix-preview: unknown option \"-x\"\n" + help.out);
  // After "--" nothing is an option: "--help" is the capture's name.
  const Result named = Preview("-- --help run.pdf");
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_NE(named.err.find("cannot read the capture --help: No such file or directory"), std::string::npos)
      << named.err;
}

}  // namespace
}  // namespace formix::e2e
