/*
 * Checks how message files become cleaned body and MFR lines, from raw bytes on disk to the
 * reports on the screen. A test writes bytes to a temporary file, opens it as a channel and runs
 * either ReadMessageFile or one of the single-line readers on it. Whole messages are kept in
 * lastRead, which the Body and Mfr helpers turn into plain strings for comparison. Keys for a
 * prompt must be queued before the reader runs. ExitCodeOf tells a normal return (-1) from a
 * reader that ended the program (0).
 */
#include "intake/message_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file_lookup.h"
#include "base/message_line.h"
#include "base/message_form.h"
#include "support/open_files.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

using Lines = std::vector<std::string>;
using platform::Attribute;
using testing::ScriptedConsole;
using testing::TemporaryDirectory;

// What the last read left: the message read, line 1 first.
Message lastRead;

// Gives the whole body as plain strings, so that one comparison covers the text, the order and the
// number of lines. The overload with a line number gives a single line instead.
Lines Body() {
  Lines lines;
  for (const MessageLine& line : lastRead.body) lines.push_back(line.Str());
  return lines;
}

Lines Mfr() {
  Lines lines;
  for (const MfrLine& line : lastRead.mfr) lines.push_back(line.Str());
  return lines;
}

int BodyLines() { return static_cast<int>(lastRead.body.size()); }
int MfrLines() { return static_cast<int>(lastRead.mfr.size()); }
// Line numbers count from 1, as in the reader's own reports: Body(1) is element 0. A number beyond
// the last line fails in at(), so the tests check the count first where it could be wrong.
const MessageLine& Body(int line) { return lastRead.body.at(static_cast<std::size_t>(line - 1)); }
const MfrLine& Mfr(int line) { return lastRead.mfr.at(static_cast<std::size_t>(line - 1)); }

// Numbered(3, "mfr ") gives "mfr 1", "mfr 2" and "mfr 3", each with its line end, the last one
// included.
std::string Numbered(int count, const std::string& prefix, const std::string& lineEnd = "\r\n") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + lineEnd;
  return text;
}

// Opens the message file as the main menu leaves it for the reader.
class MessageReaderTest : public ::testing::Test {
 protected:
  // Every test gets a new fixture, but lastRead outlives it; clearing it here keeps a reader that
  // ends the program from passing with the previous message. The assertion leaves only this
  // function, not the test that called it.
  void Open(std::string_view bytes) {
    dir_.Put("M.MSG", bytes);
    lastRead = {};
    ASSERT_TRUE(OpenOnPath("M.MSG", {}, file_));
  }
  platform::FileChannel file_;
  ScriptedConsole console_;
  TemporaryDirectory dir_;
};

struct ReaderCase {
  const char* name;
  std::string bytes;
  Lines body;
  Lines mfr;
};

TEST_F(MessageReaderTest, CleaningAndLineKinds) {
  // 68 characters are the widest body line that fits. With blanks behind them the line still fits,
  // because trailing blanks go before the width is checked.
  const std::string x68(68, 'X');
  // Literals are split where a hex escape would swallow the next letter, as in "\x1d" "cd". Bytes
  // with the top bit set lose it: E5 becomes 65, "e", and 8D becomes 0D, a carriage return that
  // ends the line. A pair of bytes 29 drops what lies between them, so ab, cd and e are left of
  // the fourth case.
  const ReaderCase cases[] = {
      {"cr lf, no mfr", "one\r\ntwo\r\n", {"ONE", "TWO"}, {}},
      {"cr only", "one\rtwo", {"ONE", "TWO"}, {}},
      {"ctrl-z ends the file", "one\r\ntw\x1ao\r\nthree\r\n", {"ONE", "TW"}, {}},
      {"byte 29 sequences are skipped", "ab\x1dskip\x1d" "cd\x1dx\x1d\x1dy\x1d" "e\r\n", {"ABCDE"}, {}},
      {"unclosed byte 29 runs to the end", "one\r\nab\x1d" "cd\r\nthree\r\n", {"ONE", "AB"}, {}},
      {"top bit letters and soft returns", "h\xe5llo w\xefrld\x8d\nnext\r\n", {"HELLO WORLD", "NEXT"}, {}},
      {"tabs and control bytes dropped", "a\tb\x0c" "c\x01\r\n", {"ABC"}, {}},
      {"dot lines skipped in body and mfr", ".pa\r\nx\r\n!\r\n.he y\r\nm\r\n", {"X"}, {"M"}},
      {"empty lines skipped in body, kept in mfr", "a\r\n\r\n   \r\nb\r\n!\r\n\r\nm\r\n   \r\n", {"A", "B"}, {"", "M", ""}},
      {"only the first ! separates", "a\r\n!rest ignored\r\n!second\r\n", {"A"}, {"!SECOND"}},
      {"! after blanks is body text", "  !not mfr\r\n", {"  !NOT MFR"}, {}},
      {"68 characters and trailing blanks", x68 + "   \r\n", {x68}, {}},
      {"mfr lines cut to 132 without notice", "a\r\n!\r\n" + std::string(140, 'm') + "\r\n", {"A"}, {std::string(132, 'M')}},
      {"empty file", "", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the file is opened, so that Added() is 0 only if the reader has closed it
    // again.
    const testing::OpenFiles files;
    // The newest console receives the output and supplies the keys, so beeps from one case do not
    // count in the next.
    ScriptedConsole console;
    Open(c.bytes);
    EXPECT_EQ(testing::ExitCodeOf([this] { lastRead = ReadMessageFile(file_).message; }), -1) << console.Dump();
    EXPECT_EQ(Body(), c.body);
    EXPECT_EQ(Mfr(), c.mfr);
    EXPECT_EQ(files.Added(), 0);
    EXPECT_EQ(console.Beeps(), 0);
  }
}

// Each line end counts once; empty lines show where one counted twice.
TEST_F(MessageReaderTest, LineEndsOfEveryKindEndOneLineEach) {
  // These cases read line by line because ReadMessageFile drops empty lines from the body and
  // would hide a line end counted twice. In "soft return with lf" the bytes 8D 8A stand for 0D 0A
  // and end one line together.
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"lf", "ab\ncd\n\nef", {"AB", "CD", "", "EF"}},
      {"cr", "ab\rcd\r\ref", {"AB", "CD", "", "EF"}},
      {"cr lf", "ab\r\ncd\r\n\r\nef\r\n", {"AB", "CD", "", "EF"}},
      {"lf cr is two ends", "ab\n\rcd", {"AB", "", "CD"}},
      {"mixed", "ab\ncd\r\nef\rgh", {"AB", "CD", "EF", "GH"}},
      {"soft return with lf", "ab\x8d\ncd\x8d\x8a" "ef\r\n", {"AB", "CD", "EF"}},
      {"soft return alone", "ab\x8d" "cd", {"AB", "CD"}},
      {"lf before a byte 26", "ab\n\x1a" "cd\n", {"AB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.bytes);
    // The loop below stops at ten lines, so a reader that never reaches the end of the text fails
    // the comparison instead of hanging.
    Lines lines;
    while (!file_.AtTextEnd() && lines.size() < 10) lines.push_back(ReadMessageLine(file_));
    EXPECT_EQ(lines, c.lines);
    // ReadMessageFile closes its channel, but reading single lines leaves it open; it must be
    // closed before the next case opens it again.
    file_.Close();
  }
}

// UTF-8 lines in the form's ASCII spelling; what it cannot carry becomes "?"
// and is flagged. Lines that are no valid UTF-8 are WordStar's.
TEST_F(MessageReaderTest, Utf8LinesInTheFormsSpelling) {
  // 600 letters of two bytes each are 1200 bytes, yet the line is cut at 255 characters of the
  // finished text.
  std::string manyO;
  for (int i = 0; i < 600; ++i) manyO += "\u014d";  // C5 8D: its second byte is no soft return
  // The choice between UTF-8 and WordStar is made for each line: C3 before a line end is no whole
  // character, so it loses its top bit and becomes "C", while the next line is still read as
  // UTF-8. C2 8D would be valid UTF-8, but before a line feed it is taken as "B" and a soft
  // return. One character without a spelling gives one "?", however many bytes it has.
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
    std::vector<bool> replaced;
  } cases[] = {
      {"quotes and dashes", "\u201cQuoted\u201d it\u2019s \u2018a\u2019 \u201alow\u201e 5\u2032 6\u2033 "
       "\u2013 \u2014 \u2012 \u2212 wait\u2026\n",
       {"\"QUOTED\" IT'S 'A' 'LOW\" 5' 6\" - - - - WAIT..."}, {false}},
      {"spaces", "a\u00a0b\u2003c\u202fd\u3000e\u2009f\n", {"A B C D E F"}, {false}},
      {"letters with diacritics", "caf\u00e9 \u00c5se \u00d1and\u00fa \u00c7a \u017elu\u0165ou\u010dk\u00fd\n",
       {"CAFE ASE NANDU CA ZLUTOUCKY"}, {false}},
      {"letters spelled out", "Stra\u00dfe \u00c6ble sm\u00f8rrebr\u00f8d \u0153uvre \ufb01le\n",
       {"STRASSE AEBLE SMORREBROD OEUVRE FILE"}, {false}},
      {"invisible marks", "\ufeffBOM soft\u00adhyphen e\u0301\n", {"BOM SOFTHYPHEN E"}, {false}},
      {"no spelling becomes ?", "ok\nchinese \u4e2d\u6587 \u2022 \U0001F600\n", {"OK", "CHINESE ?? ? ?"},
       {false, true}},
      {"second bytes 141 and 138 go on with their characters", "k\u014d\u010ax\nnext\n", {"KOCX", "NEXT"},
       {false, false}},
      {"a long line keeps whole characters", manyO + "\nnext\n", {std::string(255, 'O'), "NEXT"}, {false, false}},
      {"a cut-short character makes a WordStar line", "caf\xc3\r\n\u00e9\r\n", {"CAFC", "E"}, {false, false}},
      {"top-bit letters before ascii are WordStar's", "h\xe5llo w\xefrld\xa0\r\n", {"HELLO WORLD"}, {false}},
      {"a top-bit B before a soft return is WordStar's", "JO\xc2\x8d\nLAM\xc2\x8d" "DONE\n", {"JOB", "LAMB", "DONE"},
       {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.bytes);
    Lines lines;
    std::vector<bool> replaced;
    while (!file_.AtTextEnd() && lines.size() < 10) {
      const CleanedLine line = ReadCleanedLine(file_);
      lines.push_back(line.text);
      // The flag belongs to the line and not to the file: in "no spelling becomes ?" the first
      // line stays false and the second is true.
      replaced.push_back(line.replaced);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(replaced, c.replaced);
    file_.Close();
  }
}

TEST_F(MessageReaderTest, LinesWithAQuestionMarkAreListedBeforeGoingOn) {
  Open("plain\r\nsee \u2192 here\r\n!\r\nmfr \u263a\r\n");
  // One key is enough for both reports: the reader lists body and MFR lines together and pauses
  // once at the end.
  console_.Type("k");
  EXPECT_EQ(testing::ExitCodeOf([this] { lastRead = ReadMessageFile(file_).message; }), -1) << console_.Dump();
  EXPECT_EQ(Body(), (Lines{"PLAIN", "SEE ? HERE"}));
  EXPECT_EQ(Mfr(), (Lines{"MFR ?"}));
  const int row = console_.FindRow("Line  2 has characters the form cannot print:");
  ASSERT_GT(row, 0) << console_.Dump();
  EXPECT_EQ(console_.TrimmedRow(row + 1), " -> SEE ? HERE");
  // MFR lines are numbered from 1 again, apart from the body, and are listed after it.
  const int mfr = console_.FindRow("MFR line  1 has characters the form cannot print:");
  ASSERT_GT(mfr, row) << console_.Dump();
  EXPECT_EQ(console_.TrimmedRow(mfr + 1), " -> MFR ?");
  const int note = console_.FindRow("Characters the form cannot print are shown as \"?\".");
  ASSERT_GT(note, mfr);
  EXPECT_EQ(console_.Screen().At(1, note).attribute, (Attribute{13, false, 0}));
  EXPECT_EQ(console_.TrimmedRow(note + 1), "Strike any key to continue ...");
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(console_.Beeps(), 0);
}

TEST_F(MessageReaderTest, ProgressOverwritesItselfOnOneRow) {
  Open("a\r\n.dot\r\nb\r\n!\r\nm1\r\nm2\r\n");
  lastRead = ReadMessageFile(file_).message;
  EXPECT_EQ(console_.TrimmedRow(2), "reading and checking file for length ...");
  EXPECT_EQ(console_.TrimmedRow(3), "reading line 3");  // the "!" line was read as line 3
  EXPECT_EQ(console_.TrimmedRow(4), "Reading MFR, if any");
  EXPECT_EQ(console_.TrimmedRow(5), "reading line 2");
  EXPECT_EQ(console_.Screen().At(1, 5).attribute, (Attribute{3, false, 0}));
  // The cursor ends up below the last progress row, so later output does not overwrite it.
  EXPECT_EQ(console_.Screen().CursorRow(), 6);
}

TEST_F(MessageReaderTest, LinesAreCut255AndLaterLinesStillRead) {
  Open(std::string(300, 'a') + "\r\nnext\r\n");
  EXPECT_EQ(ReadMessageLine(file_), std::string(255, 'A'));
  // The 45 characters beyond the cut are dropped and do not come back as a line of their own.
  EXPECT_EQ(ReadMessageLine(file_), "NEXT");
  EXPECT_TRUE(file_.AtTextEnd());
}

TEST_F(MessageReaderTest, FourHundredBodyLinesAndTheMfrAreReadCompletely) {
  // 400 body lines are the most that fit; the "!" line is not counted among them.
  Open(Numbered(400, "line ") + "!\r\n" + Numbered(3, "mfr "));
  lastRead = ReadMessageFile(file_).message;
  ASSERT_EQ(BodyLines(), 400);
  EXPECT_EQ(Body(400), "LINE 400");
  EXPECT_EQ(Mfr(), (Lines{"MFR 1", "MFR 2", "MFR 3"}));
}

TEST_F(MessageReaderTest, The401stBodyLineEndsTheProgram) {
  const testing::OpenFiles files;
  Open(Numbered(401, "line ") + "!\r\nmfr\r\n");
  // The key answers the pause before the program ends; the check of KeysLeft below shows that it
  // was taken.
  console_.Type("x");
  EXPECT_EQ(testing::ExitCodeOf([this] { lastRead = ReadMessageFile(file_).message; }), 0);
  // The file is closed on this way out too, although the reader never returns to its caller.
  EXPECT_EQ(files.Added(), 0);
  EXPECT_EQ(console_.Beeps(), 1);
  const int row = console_.FindRow("Message is longer than 400 lines.");
  ASSERT_GT(row, 0) << console_.Dump();
  EXPECT_EQ(console_.Screen().At(1, row).attribute, (Attribute{13, true, 0}));
  EXPECT_EQ(console_.TrimmedRow(row + 1), "FORMIX cannot handle a message that long.  Please split up and");
  EXPECT_EQ(console_.TrimmedRow(row + 2), "send as two (or more) separate messages.");
  EXPECT_EQ(console_.TrimmedRow(row + 4), "Strike any key to return to DOS");
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

// UTF-16 text as Windows editors save it ("Unicode", either byte order).
std::string Utf16(std::u16string_view text, bool littleEndian) {
  // The mark itself tells the byte order: FF FE for the low byte first, FE FF for the high byte
  // first.
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    // The braces build a string of exactly two bytes, zeros included: "C" becomes 43 00 or 00 43.
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// Read as the same text in UTF-8 would be, the "?" report included; what
// UTF-16 cannot hold (a lone surrogate, half a unit at the end) is a "?".
TEST_F(MessageReaderTest, Utf16WithAByteOrderMarkReadsAsUtf8) {
  const std::u16string text = u"Caf\u00e9 \u201cok\u201d\r\n.dot\r\nsmile \u263a\r\n!\r\nmfr \U0001F600 \xD800x\r\n";
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "little-endian" : "big-endian");
    // The single byte at the end is half a unit after the last line end, so it becomes a line of
    // its own, the second "?" in the MFR. The character U+1F600 takes two units but gives only one
    // "?".
    Open(Utf16(text, little) + "\x41");
    console_.Type("k");
    EXPECT_EQ(testing::ExitCodeOf([this] { lastRead = ReadMessageFile(file_).message; }), -1) << console_.Dump();
    EXPECT_EQ(Body(), (Lines{"CAFE \"OK\"", "SMILE ?"}));
    EXPECT_EQ(Mfr(), (Lines{"MFR ? ?X", "?"}));
    EXPECT_GT(console_.FindRow("Line  2 has characters the form cannot print:"), 0) << console_.Dump();
  }
  // Without the mark, the same bytes are no UTF-16.
  Open(std::string("A\0B\0\r\0", 6));
  // The length of 6 keeps the zero bytes, at which a plain literal would stop. The reader drops
  // them as control bytes, which leaves "AB".
  lastRead = ReadMessageFile(file_).message;
  EXPECT_EQ(Body(), (Lines{"AB"}));
}

// A disk image or a sparse file is said to be no message after 1 MiB of
// nothing, not read to its end; up to 1 MiB of blank lines is still a message.
TEST_F(MessageReaderTest, AFileOfNothingIsNoMessage) {
  const std::uint64_t MiB = 1 << 20;
  // The sizes lie just on either side of the limit of 1,048,576 bytes. Line ends, blanks and
  // control bytes do not count as text, so the good "first" line does not save a file with a
  // longer empty stretch after it.
  const struct {
    const char* name;
    std::string bytes;
    std::string why;  // empty: read as a message
  } cases[] = {
      {"blank lines", "first\r\n" + std::string(MiB + 2, '\n') + "late\r\n", "more than 1 MiB without a line of text."},
      {"control bytes and blanks", "first\r\n" + std::string(MiB / 2, '\0') + std::string(MiB / 2 + 8, ' ') + "\n",
       "more than 1 MiB without a line of text."},
      {"one line without an end", std::string(MiB + 10, 'a'), "a line goes on for more than 1 MiB."},
      {"a WordStar skip never closed", "\x1D" + std::string(MiB + 10, 'a'), "more than 1 MiB without a line of text."},
      {"just under 1 MiB of blank lines", "first\r\n" + std::string(MiB - 16, '\n') + "late\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    Open(c.bytes);
    console.Type("x");
    const int exitCode = testing::ExitCodeOf([this] { lastRead = ReadMessageFile(file_).message; });
    // Holds for both outcomes, and lets the next case open the same channel again.
    EXPECT_FALSE(file_.IsOpen());
    if (c.why.empty()) {
      EXPECT_EQ(exitCode, -1);
      EXPECT_EQ(Body(), (Lines{"FIRST", "LATE"}));
      continue;
    }
    EXPECT_EQ(exitCode, 0);
    const int row = console.FindRow("M.MSG is no message file:");
    ASSERT_GT(row, 0) << console.Dump();
    EXPECT_EQ(console.TrimmedRow(row + 1), c.why);
    EXPECT_EQ(console.Beeps(), 1);
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
  // 2 GB of holes: said at once.
  ScriptedConsole console;
  dir_.Put("SPARSE.IMG", "");
  // Growing the empty file fills it with zero bytes. The suffix makes the shift 64 bits wide,
  // since 2 << 30 is 2,147,483,648 and one more than a 32-bit int can hold.
  std::filesystem::resize_file(dir_.Path() / "SPARSE.IMG", 2ull << 30);
  ASSERT_TRUE(OpenOnPath("SPARSE.IMG", {}, file_));
  console.Type("x");
  EXPECT_EQ(testing::ExitCodeOf([this] { lastRead = ReadMessageFile(file_).message; }), 0);
  EXPECT_GT(console.FindRow("SPARSE.IMG is no message file:"), 0) << console.Dump();
}

TEST_F(MessageReaderTest, MoreThan100MfrLinesKeepTheFirst100AndWarn) {
  const testing::OpenFiles files;
  // The dot line after the hundredth MFR line is skipped and must not set off the warning.
  Open("body\r\n!\r\n" + Numbered(100, "m ") + ".dot\r\n");
  lastRead = ReadMessageFile(file_).message;
  EXPECT_EQ(MfrLines(), 100);
  EXPECT_EQ(console_.Beeps(), 0) << "exactly 100 lines need no warning";

  ScriptedConsole console;
  Open("body\r\n!\r\n" + Numbered(103, "m "));
  console.Type(" ");
  lastRead = ReadMessageFile(file_).message;
  EXPECT_EQ(MfrLines(), 100);
  EXPECT_EQ(Mfr(100), "M 100");
  EXPECT_EQ(console.Beeps(), 1);
  const int row = console.FindRow("MFR is longer than 100 lines.");
  ASSERT_GT(row, 0) << console.Dump();
  EXPECT_EQ(console.TrimmedRow(row + 2), "FORMIX cannot handle MFRs that long.");
  EXPECT_EQ(console.TrimmedRow(row + 3), "Additional text will be truncated.");
  EXPECT_EQ(console.TrimmedRow(row + 5), "Strike any key to continue");
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(files.Added(), 0);
}

TEST_F(MessageReaderTest, OverlongLinesAreListedWithTheirNumbersAndEscEndsTheProgram) {
  const testing::OpenFiles files;
  const std::string x69(69, 'x');
  Open("one\r\ntwo\r\n" + x69 + "\r\n\r\nfour\r\n");
  console_.Type("\x1b");
  EXPECT_EQ(testing::ExitCodeOf([this] { lastRead = ReadMessageFile(file_).message; }), 0);
  const int row = console_.FindRow("Line  3 too long:");
  ASSERT_GT(row, 0) << console_.Dump();
  // The 73 columns are the four of the arrow and its blanks and the 69 of the line, which is shown
  // whole.
  EXPECT_EQ(console_.Row(row + 1, 1, 73), " -> " + std::string(69, 'X'));
  EXPECT_EQ(console_.Screen().At(1, row + 1).attribute, (Attribute{7, false, 0}));
  {
    // What the reader hands on when the operator goes on to the editor.
    ScriptedConsole again;
    platform::FileChannel file;
    ASSERT_TRUE(file.OpenRead("M.MSG"));
    // A key other than Esc makes the reader return. Keys and output go to the inner console, so
    // the outer one still shows the first run for the checks that follow.
    again.Type("x");
    lastRead = ReadMessageFile(file).message;
  }
  // The overlong line is handed on as an empty one, so the lines after it keep the numbers that
  // were reported.
  EXPECT_TRUE(Body(3).Empty());
  EXPECT_EQ(Body(4), "FOUR");
  EXPECT_EQ(BodyLines(), 4);
  const int warning = console_.FindRow("One or more lines are overlong.  Switching input to");
  ASSERT_GT(warning, row);
  EXPECT_EQ(console_.Screen().At(1, warning).attribute, (Attribute{13, false, 0}));
  EXPECT_EQ(console_.TrimmedRow(warning + 1), "FORMIX's mini-editor.  Please correct lines as necessary.");
  EXPECT_EQ(console_.TrimmedRow(warning + 3), "Strike <esc> to abort or any other key to continue on to mini-editor.");
  EXPECT_EQ(console_.Beeps(), 1);
  EXPECT_EQ(files.Added(), 0);
}

// The reader reads the file it is given and only says when lines are too
// wide: the editor is the main flow's to start.
TEST_F(MessageReaderTest, ReadsTheGivenFileAndReportsOverlongLines) {
  const struct {
    const char* name;
    std::string bytes;
    FileReading reading;
  } cases[] = {
      {"fitting lines", "one\r\n!\r\nmfr\r\n", FileReading::Complete},
      {"a line of 69", std::string(69, 'x') + "\r\n", FileReading::LinesOverlong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::OpenFiles files;
    ScriptedConsole console;
    // A name other than the fixture's M.MSG shows that the reader uses the channel it is given.
    dir_.Put("OTHER.MSG", c.bytes);
    platform::FileChannel file;
    ASSERT_TRUE(file.OpenRead("OTHER.MSG"));
    console.Type("x");
    EXPECT_EQ(ReadMessageFile(file).reading, c.reading);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(files.Added(), 0);
    // The queued key shows whether the reader paused: it is left over when the lines fit and used
    // up by the prompt when one is overlong.
    EXPECT_EQ(console.KeysLeft(), c.reading == FileReading::Complete ? 1u : 0u);
  }
}

}  // namespace
}  // namespace formix
