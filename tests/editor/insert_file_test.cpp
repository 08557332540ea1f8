/*
 * Reads files into the editor with InsertFile and checks where their lines end up and what the
 * operator is told. A test writes a file to the working directory, sets text and cursor in the
 * shared Editor, queues a key if a notice is expected, and then reads back the lines, LastLine and
 * the screen. Lines go in from the cursor line on, in place of what stood there, and a wide line
 * is split over as many editor lines as it needs. Notices wait for one key at the end, so the keys
 * left over also tell whether anything was reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/undo_history.h"
#include "platform/screen_model.h"
#include "base/message_form.h"

namespace formix {
namespace {

using testing::DialogTest;

class ReadIntoEditor : public DialogTest {
 protected:
  // Writes the lines (CR LF after each) as AUTOLOAD.MSG.
  void PutFile(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    Put("AUTOLOAD.MSG", bytes);
  }
  static std::vector<std::string> Numbered(const std::string& word, int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) lines.push_back(word + " " + std::to_string(n));
    return lines;
  }
  // The notice stays on the screen after its key has been taken, so this can be asked once
  // InsertFile has returned.
  bool AskedForAKey() const { return console.FindRow("Strike any key to continue ... ") != 0; }
};

// The only blank is at column 61, so a line of at most 68 characters can break there and nowhere
// else: 60 characters stay and 39 are carried on.
const std::string Overlong = std::string(60, 'A') + " " + std::string(39, 'B');  // 100 characters

TEST_F(ReadIntoEditor, LinesReplaceThoseFromTheCursorLineOn) {
  struct Case {
    int startLine;
    int lastLine;
  };
  for (const Case c : {Case{5, 20}, Case{18, 27}}) {
    SCOPED_TRACE(c.startLine);
    ClearEditor();
    SetText(Numbered("OLD", 20));
    PutFile(Numbered("NEW", 10));
    Editor.CurrentLine = static_cast<std::int16_t>(c.startLine);
    Editor.CurrentColumn = 7;
    // With false there is no dialog: the file is read under the name already set, AUTOLOAD.MSG,
    // and no key is needed.
    InsertFile(Editor, false);
    for (int n = 1; n <= 30; ++n) {
      const int inserted = n - c.startLine + 1;
      const std::string expected = n < c.startLine ? "OLD " + std::to_string(n)
                                   : inserted <= 10 ? "NEW " + std::to_string(inserted)
                                   : n <= 20        ? "OLD " + std::to_string(n)
                                                    : "";
      EXPECT_EQ(Line(n), expected) << n;
    }
    EXPECT_EQ(Editor.LastLine, c.lastLine);
    EXPECT_EQ(Editor.CurrentLine, c.startLine);
    EXPECT_EQ(Editor.CurrentColumn, 1);
    EXPECT_FALSE(AskedForAKey());
  }
}

// A file's "!MFR" is its label for the MFR section, which reading the file
// never prints: read into the editor and handed back it is still no MFR
// line, while text typed on the "!" line is.
TEST_F(ReadIntoEditor, AFileSeparatorLabelStaysALabel) {
  struct Case {
    const char* name;
    const char* typed;  // keys at the start of the "!" line's text
    std::size_t mfrLines;
    const char* firstMfrLine;
  };
  const Case cases[] = {
      {"read as it is", "", 1, "NOTE"},
      {"edited by the operator", "X", 2, "XMFR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEditor();
    PutFile({"BODY", "!MFR", "NOTE"});
    InsertFile(Editor, false);
    Editor.CurrentLine = 2;
    // Column 2 is right behind the "!", where the label starts. An X typed there turns MFR into
    // XMFR, which then counts as text and comes first, before NOTE.
    Editor.CurrentColumn = 2;
    for (const char* key = c.typed; *key; ++key) {
      console.Type(std::string(1, *key));
      HandleNextKey(Editor);
    }
    const std::optional<Message> handed = HandEditorText(Editor);
    ASSERT_TRUE(handed);
    // The count is asserted before the first line is looked at, since front() on an empty list is
    // undefined.
    ASSERT_EQ(handed->mfr.size(), c.mfrLines);
    EXPECT_EQ(handed->mfr.front().View().substr(0, 4), c.firstMfrLine);
  }
}

TEST_F(ReadIntoEditor, AnOverlongLineIsSplitAndReported) {
  PutFile({Overlong, "NEXT"});
  console.Type(" ");
  InsertFile(Editor, false);
  EXPECT_EQ(Line(1), std::string(60, 'A'));
  EXPECT_EQ(Line(2), std::string(39, 'B'));
  EXPECT_EQ(Line(3), "NEXT");
  EXPECT_EQ(Editor.LastLine, 3);
  const int row = console.FindRow("Splitting Line  1 into two lines:");
  ASSERT_NE(row, 0) << console.Dump();
  // The notice lists the part that stays, padded to the 68 characters of an editor line after a
  // four-character arrow.
  EXPECT_EQ(console.Row(row + 1, 1, 72), " -> " + std::string(60, 'A') + std::string(8, ' '));
  EXPECT_TRUE(AskedForAKey());
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// A UTF-8 line with a character the form cannot carry reads with "?" in its
// place, and the line is listed by the editor line it went to.
TEST_F(ReadIntoEditor, ALineWithAQuestionMarkIsReported) {
  PutFile({"caf\u00e9", ".dot", "see \u2192 here", Overlong + " \u263a"});
  console.Type(" ");
  InsertFile(Editor, false);
  EXPECT_EQ(Line(1), "CAFE");
  EXPECT_EQ(Line(2), "SEE ? HERE");
  EXPECT_EQ(Editor.LastLine, 4);
  EXPECT_EQ(console.FindRow("Line  1 has characters the form cannot print:"), 0) << console.Dump();
  const int row = console.FindRow("Line  2 has characters the form cannot print:");
  ASSERT_NE(row, 0) << console.Dump();
  EXPECT_EQ(console.TrimmedRow(row + 1), " -> SEE ? HERE");
  const int split = console.FindRow("Splitting Line  3 into two lines:");
  ASSERT_GT(split, row) << console.Dump();
  // The notices for one line come in a fixed order: first the split, then the characters that
  // cannot be printed.
  EXPECT_GT(console.FindRow("Line  3 has characters the form cannot print:"), split) << console.Dump();
  EXPECT_TRUE(AskedForAKey());
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST_F(ReadIntoEditor, ALineWiderThanTwoEditorLinesKeepsAllItsText) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<std::string> placed;
  };
  const std::string word(60, 'W');
  const std::string hard(200, 'H');
  // Two of the 60-character words would need 121 columns, so each gets a line of its own. Without
  // a blank the text is cut at the full width: 68 + 68 + 64 = 200. Either way three lines come
  // from two splits, the second made on what the first carried over.
  for (const Case& c : {Case{"three words", word + " " + word + " " + word, {word, word, word}},
                        Case{"no blank at all", hard, {hard.substr(0, 68), hard.substr(68, 68), hard.substr(136)}}}) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole fresh;
    ClearEditor();
    PutFile({c.line, "NEXT"});
    fresh.Type(" ");
    InsertFile(Editor, false);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Line(n), c.placed[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(Line(4), "NEXT");
    EXPECT_EQ(Editor.LastLine, 4);
    EXPECT_NE(fresh.FindRow("Splitting Line  1 into two lines:"), 0) << fresh.Dump();
    EXPECT_NE(fresh.FindRow("Splitting Line  2 into two lines:"), 0) << fresh.Dump();
    EXPECT_EQ(fresh.FindRow("Note, input file had more lines than editor had available."), 0);
  }
}

TEST_F(ReadIntoEditor, TheCarriedPartOfASplitIsNotMixedWithTheTextBelow) {
  SetText(Numbered("OLD", 5));
  PutFile({Overlong, "NEXT"});
  Editor.CurrentLine = 2;
  console.Type(" ");
  InsertFile(Editor, false);
  EXPECT_EQ(Line(1), "OLD 1");
  EXPECT_EQ(Line(2), std::string(60, 'A'));
  EXPECT_EQ(Line(3), std::string(39, 'B'));
  EXPECT_EQ(Line(4), "NEXT");
  // The split pushed the lines below it down by one.
  EXPECT_EQ(Line(5), "OLD 4");
  EXPECT_EQ(Line(6), "OLD 5");
  EXPECT_EQ(Editor.LastLine, 6);
}

TEST_F(ReadIntoEditor, ReadingStopsWhenLine500IsFull) {
  struct Case {
    const char* name;
    std::vector<std::string> file;
    std::string line500;
    bool truncated;
    std::string leftOut;  // the row after the note
  };
  std::vector<std::string> fits = Numbered("L", 500);
  std::vector<std::string> oneMore = Numbered("L", 501);
  std::vector<std::string> twelveMore = Numbered("L", 512);
  twelveMore.push_back(".PA");  // dot lines are never read in
  std::vector<std::string> splitAtTheEnd = Numbered("L", 499);
  splitAtTheEnd.push_back(Overlong);
  for (const Case& c : {Case{"500 lines", fits, "L 500", false, ""},
                        Case{"501 lines", oneMore, "L 500", true, "The last line of the file is left out."},
                        Case{"512 lines", twelveMore, "L 500", true, "The last 12 lines of the file are left out."},
                        Case{"line 500 too wide", splitAtTheEnd, std::string(60, 'A'), true, ""}}) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole fresh;
    ClearEditor();
    PutFile(c.file);
    // The key is queued in each case; it is still there afterwards when the file fits, because
    // then nothing is reported and nothing waits.
    fresh.Type(" ");
    InsertFile(Editor, false);
    EXPECT_EQ(Line(1), "L 1");
    EXPECT_EQ(Line(499), "L 499");
    EXPECT_EQ(Line(500), c.line500);
    EXPECT_EQ(Editor.LastLine, 500);
    EXPECT_EQ(Editor.CurrentLine, 1);
    const int note = fresh.FindRow("Note, input file had more lines than editor had available.");
    EXPECT_EQ(note != 0, c.truncated) << fresh.Dump();
    if (c.truncated) {
      EXPECT_EQ(fresh.TrimmedRow(note + 1), "Input file was truncated!");
      EXPECT_EQ(fresh.TrimmedRow(note + 2), c.leftOut);
      EXPECT_EQ(fresh.Screen().At(1, note).attribute, (platform::Attribute{13, true, 0}));
      EXPECT_EQ(fresh.Beeps(), 1);
    }
    EXPECT_EQ(fresh.KeysLeft(), c.truncated ? 0u : 1u);
  }
}

TEST_F(ReadIntoEditor, DotLinesTakeNoLineAndEmptyLinesDo) {
  // Five lines in the file make three in the editor: the two dot lines vanish, the empty one keeps
  // its place.
  PutFile({".PA", "ONE", "", ".OP", "TWO"});
  InsertFile(Editor, false);
  EXPECT_EQ(Line(1), "ONE");
  EXPECT_EQ(Line(2), "");
  EXPECT_EQ(Line(3), "TWO");
  EXPECT_EQ(Editor.LastLine, 3);
}

// UTF-16 reads as its UTF-8 would; a file of nothing is left after 1 MiB of
// it, with what came before it read in.
TEST_F(ReadIntoEditor, Utf16AndFilesOfNothing) {
  // The length is given because the zero bytes would end a plain C string. The first two bytes
  // mark big-endian UTF-16; the last character is an o with two dots, which reads as a plain O,
  // and no line end follows it.
  Put("AUTOLOAD.MSG", std::string("\xFE\xFF\0o\0n\0e\0\r\0\n\0t\0w\x00\xF6", 18));
  InsertFile(Editor, false);
  EXPECT_EQ(Line(1), "ONE");
  EXPECT_EQ(Line(2), "TWO");
  ClearEditor();
  // The zero bytes run 8 past 1 MiB, so reading gives up before it gets to the last line.
  Put("AUTOLOAD.MSG", "first\r\n" + std::string((1 << 20) + 8, '\0') + "late\r\n");
  console.Type("x");
  InsertFile(Editor, false);
  EXPECT_EQ(Line(1), "FIRST");
  EXPECT_EQ(Line(2), "");
  EXPECT_GT(console.FindRow("AUTOLOAD.MSG is no message file: more than 1 MiB without a line of text;"), 0)
      << console.Dump();
  EXPECT_TRUE(AskedForAKey());
}

TEST_F(ReadIntoEditor, AFileThatIsNotThereOrNoFileIsReportedAndChangesNothing) {
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "a directory" : "missing");
    testing::ScriptedConsole fresh;
    // The missing file has to be tried first, as the directory stays in place for the rest of the
    // test.
    if (directory) std::filesystem::create_directory("AUTOLOAD.MSG");
    SetText({"KEPT"});
    fresh.Type(" ");
    InsertFile(Editor, false);
    const int row = fresh.FindRow(directory ? "File: AUTOLOAD.MSG is a directory!  " : "File: AUTOLOAD.MSG not found!  ");
    ASSERT_NE(row, 0) << fresh.Dump();
    EXPECT_EQ(fresh.Screen().At(1, row).attribute, (platform::Attribute{13, true, 0}));
    EXPECT_EQ(fresh.Beeps(), 1);
    EXPECT_EQ(fresh.FindRow("Strike any key to continue ..."), row + 2) << fresh.Dump();
    EXPECT_EQ(Line(1), "KEPT");
    EXPECT_EQ(Editor.LastLine, 1);
    EXPECT_EQ(fresh.KeysLeft(), 0u);
  }
}

TEST_F(ReadIntoEditor, TheDialogProposesTheNameAndKeepsATypedOne) {
  // Stopped at its prompt, the dialog can be read as the operator sees it, with the current file
  // name offered for Enter.
  EXPECT_EQ(testing::ExitCodeOf([] { InsertFile(Editor, true); }), -2);
  EXPECT_EQ(console.TrimmedRow(1), "Read (insert) disk file into message");
  EXPECT_EQ(console.TrimmedRow(6), "            <enter> \x1A To read message from \"AUTOLOAD.MSG\"");
  EXPECT_EQ(console.TrimmedRow(7), "               ?   \x1A Help!  Explain this to me");
  EXPECT_EQ(console.TrimmedRow(10), "Note:  file will be inserted starting at current line of the message;");
  EXPECT_EQ(console.TrimmedRow(13), "Enter filename to insert into message (or other option) \x1A");

  Put("OTHER.MSG", "from other\r\n");
  console.Type("other.msg\r");
  InsertFile(Editor, true);
  // The typed name is kept in capitals and becomes the one that is proposed next time.
  EXPECT_EQ(Editor.InsertFileName, "OTHER.MSG");
  EXPECT_EQ(Line(1), "FROM OTHER");
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// F6 in the key loop: the whole read is one step that Alt-U takes back.
TEST_F(ReadIntoEditor, AFileReadInIsUndoneInOneStep) {
  SetText(Numbered("OLD", 20));
  PutFile(Numbered("NEW", 30));
  Editor.CurrentLine = 5;
  Editor.CurrentColumn = 7;
  // The text and cursor were set without the key loop. Emptying the history here makes this state
  // the one that undo goes back to.
  ForgetUndoHistory(Editor);
  // The Enter accepts the proposed file name in the dialog that the key opens.
  console.Type(testing::ScriptedConsole::Extended(64) + "\r");
  HandleNextKey(Editor);
  EXPECT_EQ(Line(5), "NEW 1");
  EXPECT_EQ(Editor.LastLine, 34);
  console.Type(testing::ScriptedConsole::Extended(22));
  HandleNextKey(Editor);
  for (int n = 1; n <= 35; ++n) EXPECT_EQ(Line(n), n <= 20 ? "OLD " + std::to_string(n) : "") << n;
  EXPECT_EQ(Editor.LastLine, 20);
  // Undo puts the cursor back too, although the read had left it in column 1.
  EXPECT_EQ(Editor.CurrentLine, 5);
  EXPECT_EQ(Editor.CurrentColumn, 7);
}

TEST_F(ReadIntoEditor, EscOrAnErasedNameReadsNothing) {
  PutFile({"NEW"});
  SetText({"KEPT"});
  console.Type("x\b\r\x1b");  // erased to nothing: a beep and the prompt again, then Esc
  InsertFile(Editor, true);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(Line(1), "KEPT");
  // Neither the erased name nor Esc may replace the name that is proposed.
  EXPECT_EQ(Editor.InsertFileName, "AUTOLOAD.MSG");
  EXPECT_EQ(console.KeysLeft(), 0u);
  // After Esc the dialog is gone and the editor's screen has been drawn again.
  EXPECT_EQ(console.Row(1, 1, 20), "Formix!  Mini Editor");
}

}  // namespace
}  // namespace formix
