#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/line_editing.h"
#include "editor_fixture.h"
#include "base/message_form.h"
#include "platform/scan_code.h"

namespace formix {
namespace {

using Lines = std::vector<std::string>;

// A full line whose last word fills columns 64 to 68.
const std::string Full = "ALPHA BRAVO CHARLIE DELTA ECHO FOXTROT GOLF HOTEL INDIA JULIET KILOS";
// Full after an X typed at column 10, inside BRAVO. The line would be 69 columns long, so KILOS
// has gone to the next line.
const std::string FullX10 = "ALPHA BRAXVO CHARLIE DELTA ECHO FOXTROT GOLF HOTEL INDIA JULIET";

class LineEditing : public testing::EditorTest {
 protected:
  void ExpectText(const Lines& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Line(static_cast<int>(i) + 1), expected[i]) << "line " << i + 1;
  }
};

// One row: a text, a mode, a cursor and the characters typed there, then the lines, cursor and
// LastLine expected.
struct TypingCase {
  const char* name;
  Lines text;
  bool insertMode;
  int line, column;
  std::string typed;
  Lines expected;
  int cursorLine, cursorColumn, lastLine;
};

TEST_F(LineEditing, TypingWrapsAndReflows) {
  const std::string hard(68, 'A');
  const TypingCase cases[] = {
      {"lower case becomes upper case", {"AB"}, true, 1, 2, "x1;", {"AX1;B"}, 1, 5, 1},
      {"last word to a new line before a blank line", {Full, "", "NEXT"}, true, 1, 10, "x", {FullX10, "KILOS", "", "NEXT"}, 1, 11, 4},
      {"last word to a new line before a numbered line", {Full, "2. ITEM"}, true, 1, 10, "x", {FullX10, "KILOS", "2. ITEM"}, 1, 11, 3},
      {"last word to a new line before the MFR line", {Full, "!"}, true, 1, 10, "x", {FullX10, "KILOS", "!"}, 1, 11, 3},
      {"last word in front of a continuing line", {Full, "MORE TEXT"}, true, 1, 10, "x", {FullX10, "KILOS MORE TEXT"}, 1, 11, 2},
      {"a line starting with 9 continues", {Full, "9 BOTTLES"}, true, 1, 10, "x", {FullX10, "KILOS 9 BOTTLES"}, 1, 11, 2},
      {"a line starting with 1 continues", {Full, "1 THING"}, true, 1, 10, "x", {FullX10, "KILOS 1 THING"}, 1, 11, 2},
      {"the cursor follows the word it is typed into", {Full}, true, 1, 66, "z", {Full.substr(0, 62), "KIZLOS"}, 2, 4, 2},
      {"typing past the end takes the word along", {Full}, true, 1, 69, "s", {Full.substr(0, 62), "KILOSS"}, 2, 7, 2},
      {"a word without a blank is split hard", {hard}, true, 1, 1, "b", {"B" + hard.substr(1), "A"}, 1, 2, 2},
      {"overwrite at 68 stays on the line", {Full}, false, 1, 68, "x", {Full.substr(0, 67) + "X"}, 1, 69, 1},
      {"overwrite past the end carries the last word", {Full}, false, 1, 68, "xy", {Full.substr(0, 62), "KILOXY"}, 2, 7, 2},
      {"a blank past the end only moves on", {Full}, false, 1, 69, " ", {Full, ""}, 2, 1, 2},
      {"typing beyond the text raises LastLine", {"A"}, true, 5, 1, "b", {"A", "", "", "", "B"}, 5, 2, 5},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text);
    Editor.InsertMode = c.insertMode;
    At(c.line, c.column);
    // Calls the typing operation directly, without key dispatch. The cast turns a char, which may
    // be signed, into the unsigned code.
    for (char key : c.typed) HandleTypedChar(Editor, static_cast<std::uint8_t>(key));
    ExpectText(c.expected);
    ExpectCursor(c.cursorLine, c.cursorColumn);
    EXPECT_EQ(Editor.LastLine, c.lastLine);
  }
}

TEST_F(LineEditing, ACarryLongerThanALineOpensTheLinesItNeeds) {
  Load({"", "", "NEXT"});
  Editor.WorkLine = std::string(40, 'A') + " " + std::string(100, 'B');
  EXPECT_EQ(ReflowLine(Editor), 100);
  ExpectText({std::string(40, 'A'), std::string(68, 'B'), std::string(32, 'B'), "", "NEXT"});
  EXPECT_EQ(Editor.CurrentLine, 1);
  EXPECT_EQ(Editor.LastLine, 5);
}

// The words of a text, line by line, in reading order.
std::vector<std::string> WordsOf(const Lines& lines) {
  // Blanks and line breaks leave no trace in the result, so two texts that differ only in wrapping
  // compare equal. A word split hard over two lines counts as two words.
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
      // For the last word on a line find returns npos, the largest value, and min turns that into
      // the line's end.
      const std::size_t end = std::min(line.find(' ', at), line.size());
      words.push_back(line.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

std::vector<std::string> EditorWords() {
  Lines lines;
  // Goes through all of EditorLines, not just up to LastLine, so text that ended up below LastLine
  // is noticed.
  for (const EditorLine& line : Editor.EditorLines) lines.emplace_back(line.View());
  return WordsOf(lines);
}

// Lines as the editor wraps a paragraph: a line that is followed by more
// text keeps its blank at the break within 68 columns.
Lines Wrap(const std::vector<std::string>& words) {
  Lines lines;
  std::size_t next = 0;
  while (next < words.size()) {
    std::string rest;
    for (std::size_t k = next; k < words.size(); ++k) rest += (k > next ? " " : "") + words[k];
    // The remaining words fit on one line, so no blank is needed after them and the full 68
    // columns may be used.
    if (rest.size() <= 68) {
      lines.push_back(rest);
      break;
    }
    // The first word is taken without a test, so each round makes progress. The others must leave
    // room for the blank: after 60 columns a word of 7 would make 68 and goes to the next line,
    // though it would fit if it ended the text.
    std::string line = words[next++];
    while (next < words.size() && line.size() + 1 + words[next].size() <= 67) line += " " + words[next++];
    lines.push_back(line);
  }
  return lines;
}

// Words of 1 to 12 letters, with now and then a long one of 30 to 40 that
// makes the carries pile up.
std::vector<std::string> RandomWords(std::mt19937& random, int count) {
  std::vector<std::string> words;
  for (int k = 0; k < count; ++k) {
    // About one word in nine is long. The numbers come straight from the engine, whose output the
    // C++ standard fixes for a seed, so a failing seed can be repeated with another library.
    const int length = random() % 9 == 0 ? 30 + static_cast<int>(random() % 11) : 1 + static_cast<int>(random() % 12);
    std::string word;
    for (int i = 0; i < length; ++i) word += static_cast<char>('A' + random() % 26);
    words.push_back(word);
  }
  return words;
}

struct ParagraphCase {
  const char* name;
  Lines text;
  int line, column;
  std::string keys;
  // For wrapped random text the words are easier to state than the lines, so such rows leave this
  // empty and fill expectedWords.
  Lines expected;  // empty: only the words are compared
  std::vector<std::string> expectedWords;
  // A lastLine of -1 means that the exact count is not stated; looser checks take its place.
  int cursorLine, cursorColumn, lastLine;
};

// The whole overflow goes down the paragraph, as far as it must go.
TEST_F(LineEditing, ParagraphShapesByEdits) {
  std::mt19937 random(7);
  const std::vector<std::string> fifty = RandomWords(random, 50);
  const Lines fiftyLines = Wrap(fifty);
  // 700 words are meant to give more lines than needed, and the resize below cuts them to 90.
  const std::vector<std::string> ninety = RandomWords(random, 700);
  Lines ninetyLines = Wrap(ninety);
  ninetyLines.resize(90);
  // Read back from the cut lines, so that words dropped by the cut are not expected in the editor.
  std::vector<std::string> ninetyWords = WordsOf(ninetyLines);
  std::vector<std::string> typedAtTop = ninetyWords;
  typedAtTop.insert(typedAtTop.begin(), "XRAY");
  // Behind "GO " this word ends exactly at column 68, so a join with the next line finds no room
  // for a blank.
  const std::string long65(65, 'W');
  const std::vector<std::string> none;
  const int fiftyCount = static_cast<int>(fiftyLines.size());

  // Enter at column 1 puts a blank line on top and must leave the paragraph below wrapped as it
  // was.
  Lines fiftyAfterEnter{""};
  fiftyAfterEnter.insert(fiftyAfterEnter.end(), fiftyLines.begin(), fiftyLines.end());
  Lines twoParagraphs = fiftyLines;
  twoParagraphs.push_back("2. NEXT ITEM");

  const ParagraphCase cases[] = {
      {"Enter at column 1 of a paragraph's first line", fiftyLines, 1, 1, "\r", fiftyAfterEnter, none, 2, 1, fiftyCount + 1},
      {"Enter at column 1 before a numbered paragraph", twoParagraphs, 1, 1, "\r", [&] {
         // The numbered item does not continue the paragraph, so it keeps its own line at the end
         // and LastLine is the paragraph's lines plus two.
         Lines lines = fiftyAfterEnter;
         lines.push_back("2. NEXT ITEM");
         return lines;
       }(), none, 2, 1, fiftyCount + 2},
      {"Backspace joins a hard-split word with a full line", {"GO " + long65, Full, "NEXT LINE"}, 2, 1, "\x08",
       {"GO", long65 + "ALP", Full.substr(3), "NEXT LINE"}, none, 1, 1, 4},
      {"Backspace joins two full lines of a paragraph", {fiftyLines[0], fiftyLines[1], fiftyLines[2]}, 2, 1, "\x08",
       {}, WordsOf({fiftyLines[0], fiftyLines[1], fiftyLines[2]}), 1, static_cast<int>(fiftyLines[0].size()) + 2, 3},
      {"a word typed at the top of a 90-line paragraph", ninetyLines, 1, 1, "XRAY ", {}, typedAtTop, 1, 6, -1},
  };
  for (const ParagraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole keys;
    Load(c.text);
    Editor.InsertMode = true;
    At(c.line, c.column);
    keys.Type(c.keys);
    while (keys.KeysLeft() > 0) HandleNextKey(Editor);
    EXPECT_EQ(keys.Beeps(), 0);
    if (!c.expected.empty()) {
      ExpectText(c.expected);
      // ExpectText stops at the end of its list; this catches overflow left on the line below.
      EXPECT_EQ(Line(static_cast<int>(c.expected.size()) + 1), "");
    } else {
      EXPECT_EQ(EditorWords(), c.expectedWords);
    }
    ExpectCursor(c.cursorLine, c.cursorColumn);
    if (c.lastLine > 0) {
      EXPECT_EQ(Editor.LastLine, c.lastLine);
    } else {
      // The word added on top cannot make the text shorter, and LastLine must point at a line with
      // text, not at a blank one opened on the way.
      EXPECT_GE(Editor.LastLine, static_cast<int>(c.text.size()));
      EXPECT_NE(Line(Editor.LastLine), "");
    }
  }
}

// Random paragraphs, random keys at random places: after each key the words
// of the text are the words before, changed only where the key typed or
// deleted, in the same order. A key refused with a beep changes nothing.
TEST_F(LineEditing, EditsKeepEveryWord) {
  // The seed fixes text, places and keys, so the trace of a failure is enough to run it again.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Lines text;
    // Every fourth run fills the text up to near line 500, where keys get refused.
    const int targetLines = seed % 4 == 0 ? 490 : 5 + static_cast<int>(random() % 40);
    while (static_cast<int>(text.size()) < targetLines) {
      // A paragraph is added whole, so the text may overshoot the target; the resize after the
      // loop brings it back to 500 lines at most.
      const Lines paragraph = Wrap(RandomWords(random, 1 + static_cast<int>(random() % 60)));
      text.insert(text.end(), paragraph.begin(), paragraph.end());
      // In a third of the cases nothing is put between two paragraphs, so the second one continues
      // the first and carries run on into it.
      switch (random() % 3) {
        case 0: text.push_back(""); break;
        case 1: text.push_back(std::to_string(2 + random() % 7) + ". ITEM"); break;
        default: break;
      }
    }
    text.resize(std::min<std::size_t>(text.size(), 500));
    testing::ScriptedConsole keys;
    Load(text);
    Editor.InsertMode = true;
    for (int step = 0; step < 150; ++step) {
      // The model starts from what the editor holds now, not from its own last result, so each
      // step is judged alone.
      Lines before;
      for (const EditorLine& line : Editor.EditorLines) before.emplace_back(line.View());
      const int line = 1 + static_cast<int>(random() % std::min(Editor.LastLine + 1, 500));
      // Column 69, one past the text, is included.
      const int column = 1 + static_cast<int>(random() % 69);
      // What the key does to the words, on the lines it works on.
      Lines expected = before;
      // Stays valid because no line is added to or removed from expected below. The inserts go as
      // far as position 68 and would throw on a shorter string, so the lines must come with their
      // trailing blanks.
      std::string& here = expected[static_cast<std::size_t>(line - 1)];
      std::string key;
      switch (random() % 5) {
        case 0:
          key = "\r";
          // To the words a line break is the same as a blank: Enter at column 3 of HELLO gives HE
          // and LLO either way.
          here.insert(static_cast<std::size_t>(column - 1), " ");
          break;
        case 1:
          key = "\x08";
          if (column > 1 && column <= 68) {
            here.erase(static_cast<std::size_t>(column - 2), 1);
          } else if (line > 1) {
            std::string& above = expected[static_cast<std::size_t>(line - 2)];
            // The trailing blanks of the line above keep the two words apart, unless its last
            // column holds a letter; then they become one word, as when the editor joins onto a
            // full line.
            above += here;
            // The text now stands at the end of the line above and would otherwise be counted
            // twice.
            here.clear();
          }
          break;
        case 2:
          key = testing::ScriptedConsole::Extended(platform::ScanCode::Delete);
          // At column 69 there is nothing under the cursor, so the words stay as they are; Del
          // does not pull up the next line.
          if (column <= 68) here.erase(static_cast<std::size_t>(column - 1), 1);
          break;
        default: {
          // Upper case from the start, since the editor turns typed letters into upper case and
          // the model does not.
          const char typed = random() % 5 == 0 ? ' ' : static_cast<char>('A' + random() % 26);
          key = std::string(1, typed);
          here.insert(static_cast<std::size_t>(column - 1), 1, typed);
        }
      }
      const std::vector<std::string> expectedWords = WordsOf(expected);
      // A word longer than a line is split hard, which is no loss but is not
      // what this model counts: such keys are not pressed.
      if (std::any_of(expectedWords.begin(), expectedWords.end(), [](const std::string& w) { return w.size() > 60; })) continue;
      At(line, column);
      // One console serves the whole run, so a refusal shows as a rise in its count.
      const int beeps = keys.Beeps();
      keys.Type(key);
      HandleNextKey(Editor);
      SCOPED_TRACE("step " + std::to_string(step) + " at line " + std::to_string(line) + ", column " + std::to_string(column));
      if (keys.Beeps() > beeps) {
        // ASSERT rather than EXPECT: the next step would build on a damaged text and report errors
        // that say nothing new.
        ASSERT_EQ(EditorWords(), WordsOf(before)) << "a refused key changes nothing";
      } else {
        ASSERT_EQ(EditorWords(), expectedWords);
      }
      ASSERT_LE(Editor.LastLine, 500);
    }
  }
}

TEST_F(LineEditing, CarryRunsDownAWholeParagraphToLine500) {
  // One paragraph of 499 lines, each ending in the word WORDS: a character
  // typed at the top moves one word down every line and opens line 500.
  auto body = [](int line) { return std::string(61, static_cast<char>('A' + line % 26)); };
  // Filled to 68 columns by the extra A, so that the typed Q overflows. The other lines hold 67; a
  // first line of that length would take the Q and start no carry.
  Lines text{body(0) + "A WORDS"};
  for (int line = 1; line < 499; ++line) text.push_back(body(line) + " WORDS");
  Load(text);
  At(1, 1);
  // Cleared before the key, so that the check at the end speaks for this key alone.
  ForgetTextLoss(Editor);
  HandleTypedChar(Editor, 'Q');
  EXPECT_EQ(Line(1), "Q" + body(0) + "A");
  EXPECT_EQ(Line(2), "WORDS " + body(1));
  EXPECT_EQ(Line(499), "WORDS " + body(498));
  EXPECT_EQ(Line(500), "WORDS");
  EXPECT_EQ(Editor.LastLine, 500);
  ExpectCursor(1, 2);
  EXPECT_FALSE(TextWasLost(Editor));
}

// One row: a text with its LastLine, a mode, a cursor and window top, the operation to call, and
// the state expected after it.
struct EditCase {
  const char* name;
  // A plain function pointer. Lambdas without captures convert to it, which is how DeleteWordRight
  // gets into the table.
  void (*operation)(EditorState&);
  Lines text;
  // Given apart from the text, so that a row can have lines beyond LastLine, or a LastLine beyond
  // the lines it lists.
  int lastLine;
  bool insertMode;
  int line, column, top;
  Lines expected;
  int cursorLine, cursorColumn, newLastLine;
};

TEST_F(LineEditing, EnterTabBackspaceDelAndLineCommands) {
  // 63 + 5 makes 68 columns. The last five letters differ, so the result tells which one went:
  // Backspace at column 68 takes the D at 67 and leaves ABCE.
  const std::string full68 = std::string(63, 'P') + "ABCDE";
  const EditCase cases[] = {
      {"Enter splits before a blank line", BreakLine, {"HELLO WORLD"}, 1, true, 1, 7, 1, {"HELLO", "WORLD"}, 2, 1, 2},
      {"Enter at the end before text shifts it right", BreakLine, {"HELLO", "WORLD"}, 2, true, 1, 6, 1, {"HELLO", " WORLD"}, 2, 1, 2},
      {"Enter at column 1 leaves a blank line", BreakLine, {"HELLO"}, 1, true, 1, 1, 1, {"", "HELLO"}, 2, 1, 2},
      {"Enter at column 1 joins in front of a continuing line", BreakLine, {"HELLO", "WORLD"}, 2, true, 1, 1, 1, {"", "HELLO WORLD"}, 2, 1, 2},
      {"Enter beyond the text adds no line", BreakLine, {"A", "", "", "XY"}, 1, true, 4, 2, 1, {"A", "", "", "X", "Y"}, 5, 1, 1},
      {"Enter in Overwrite mode only moves", BreakLine, {"HELLO WORLD"}, 1, false, 1, 7, 1, {"HELLO WORLD", ""}, 2, 1, 1},
      {"Enter on the last window row scrolls", BreakLine, {}, 20, false, 20, 5, 1, {}, 21, 1, 20},
      {"Tab pushes the text to column 15", TabToAddress, {"ABC"}, 1, true, 1, 1, 1, {std::string(14, ' ') + "ABC"}, 1, 15, 1},
      {"Tab in Overwrite mode only moves", TabToAddress, {"ABC"}, 1, false, 1, 1, 1, {"ABC"}, 1, 15, 1},
      {"Tab from column 15 goes to the next line", TabToAddress, {"ABC"}, 1, true, 1, 20, 1, {"ABC"}, 2, 15, 1},
      {"Backspace deletes left of the cursor", BackspaceChar, {"ABCDEF"}, 1, true, 1, 5, 1, {"ABCEF"}, 1, 4, 1},
      {"Backspace at 68 deletes the 67th", BackspaceChar, {full68}, 1, true, 1, 68, 1, {std::string(63, 'P') + "ABCE"}, 1, 67, 1},
      {"Backspace at line 1 column 1 changes nothing", BackspaceChar, {"ABC"}, 1, true, 1, 1, 1, {"ABC"}, 1, 1, 1},
      {"Backspace joins with one blank", BackspaceChar, {"HELLO", "WORLD", "END"}, 3, true, 2, 1, 1, {"HELLO WORLD", "END"}, 1, 7, 2},
      {"Backspace at 69 deletes the 68th", BackspaceChar, {"HELLO", full68}, 2, true, 2, 69, 1, {"HELLO", std::string(63, 'P') + "ABCD"}, 2, 68, 2},
      {"Backspace onto a full line joins without a blank", BackspaceChar, {Full, "X"}, 2, true, 2, 1, 1, {Full.substr(0, 62), "KILOSX"}, 1, 1, 2},
      {"Backspace onto a blank line moves the line up", BackspaceChar, {"", "WORLD", "NEXT"}, 3, true, 2, 1, 1, {"WORLD", "NEXT", ""}, 1, 1, 2},
      {"Backspace at the top row moves the window", BackspaceChar, {}, 30, true, 21, 1, 21, {}, 20, 1, 29},
      {"Del removes the character under the cursor", DeleteCharAtCursor, {"ABCD", "EF"}, 2, true, 1, 2, 1, {"ACD", "EF"}, 1, 2, 2},
      {"Del past the end never joins", DeleteCharAtCursor, {"ABCD", "EF"}, 2, true, 1, 69, 1, {"ABCD", "EF"}, 1, 69, 2},
      {"Del at a blank end never joins", DeleteCharAtCursor, {"ABCD", "EF"}, 2, true, 1, 5, 1, {"ABCD", "EF"}, 1, 5, 2},
      {"Ctrl-Q Y blanks from the cursor", DeleteToEndOfLine, {"ABCDEF"}, 1, true, 1, 3, 1, {"AB"}, 1, 3, 1},
      {"Ctrl-T deletes the word and the blanks after it", [](EditorState& editor) { DeleteWordRight(editor); },
          {"TO CINCUSNAVEUR LONDON UK"}, 1, true, 1, 4, 1, {"TO LONDON UK"}, 1, 4, 1},
      {"Ctrl-T inside a word deletes the rest of it", [](EditorState& editor) { DeleteWordRight(editor); },
          {"TO CINCUSNAVEUR LONDON UK"}, 1, true, 1, 7, 1, {"TO CINLONDON UK"}, 1, 7, 1},
      {"Ctrl-T on blanks deletes them up to the word", [](EditorState& editor) { DeleteWordRight(editor); },
          {"TO   LONDON"}, 1, true, 1, 3, 1, {"TOLONDON"}, 1, 3, 1},
      {"Ctrl-T on the last word never joins", [](EditorState& editor) { DeleteWordRight(editor); },
          {"TO LONDON", "UK"}, 2, true, 1, 4, 1, {"TO", "UK"}, 1, 4, 2},
      {"F7 removes the line", DeleteLine, {"A", "B", "C"}, 3, true, 2, 5, 1, {"A", "C", ""}, 2, 1, 2},
      {"F7 beyond the text changes nothing", DeleteLine, {"A", "B", "", "", "X"}, 2, true, 5, 3, 1, {"A", "B", "", "", "X"}, 5, 1, 2},
      {"F8 opens a blank line", InsertBlankLine, {"A", "B", "C"}, 3, true, 2, 5, 1, {"A", "", "B", "C"}, 2, 1, 4},
      {"F9 before any F7 opens a blank line", RecallDeletedLine, {"A", "B"}, 2, true, 2, 5, 1, {"A", "", "B"}, 2, 5, 3},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.text, c.lastLine);
    Editor.InsertMode = c.insertMode;
    At(c.line, c.column, c.top);
    // Called directly, without a key, so a failure here lies in the operation and not in the
    // dispatch.
    c.operation(Editor);
    ExpectText(c.expected);
    ExpectCursor(c.cursorLine, c.cursorColumn);
    EXPECT_EQ(Editor.LastLine, c.newLastLine);
  }
}

TEST_F(LineEditing, F7KeepsTheLineForF9) {
  Load({"A", "B", "C"});
  At(2, 1);
  DeleteLine(Editor);
  EXPECT_EQ(Line(2), "C");
  At(10, 7);
  RecallDeletedLine(Editor);
  RecallDeletedLine(Editor);
  // Far beyond the text the first recall makes line 10 the end of the text,
  // so that it is handed back; the second pushes it down to line 11.
  EXPECT_EQ(Line(10), "B");
  EXPECT_EQ(Line(11), "B");
  EXPECT_EQ(Editor.LastLine, 11);
  EXPECT_EQ(Editor.CurrentColumn, 7);
}

TEST_F(LineEditing, F7AtLastLine500BlanksLine500) {
  Lines text(500, "T");
  text[499] = "LAST";
  Load(text);
  At(499, 1);
  DeleteLine(Editor);
  EXPECT_EQ(Line(499), "LAST");
  EXPECT_EQ(Line(500), "");
  EXPECT_EQ(Editor.LastLine, 499);
}

TEST_F(LineEditing, InsModeWordAtRow24) {
  Editor.InsertMode = true;
  ToggleInsertMode(Editor);
  EXPECT_FALSE(Editor.InsertMode);
  EXPECT_EQ(console.Row(24, 11, 9), "Overwrite");
  // At takes column before row, while Row takes row before column: both calls look at row 24,
  // column 11.
  EXPECT_EQ(console.Screen().At(11, 24).attribute, (platform::Attribute{7, false, 1}));
  ToggleInsertMode(Editor);
  EXPECT_EQ(console.Row(24, 11, 9), "Insert   ");
}

// The text holds 500 lines: what would push text past line 500 is refused
// with a beep and changes nothing; a blank line 500 may simply go.
struct Line500Case {
  const char* name;
  std::string keys;
  int line, column;
  bool line500Blank;
  bool refused;
};

TEST_F(LineEditing, NothingIsPushedPastLine500) {
  const Line500Case cases[] = {
      {"F8 with text on line 500", testing::ScriptedConsole::Extended(66), 10, 1, false, true},
      {"F8 with a blank line 500", testing::ScriptedConsole::Extended(66), 10, 1, true, false},
      {"F9 with text on line 500", testing::ScriptedConsole::Extended(67), 10, 1, false, true},
      {"Ctrl-N with text on line 500", "\x0E", 10, 1, false, true},
      {"Enter with text on line 500", "\r", 10, 3, false, true},
      {"Enter splitting line 500", "\r", 500, 3, false, true},
      {"Enter at the end of line 500", "\r", 500, 69, false, false},
      {"typing into a full line 500", "Q", 500, 10, false, true},
      {"typing past the end of line 500", "Q", 500, 69, false, true},
      {"a carry that runs into line 500", "Q", 499, 1, false, true},
      {"a blank past the end of line 500", " ", 500, 69, false, false},
  };
  for (const Line500Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole keys;
    Lines text(500, Full);
    if (c.line500Blank) text[499] = "";
    Load(text);
    Editor.InsertMode = true;
    At(c.line, c.column);
    // A copy of the whole state, made after the text and cursor are set and before the key, to
    // compare the lines against.
    const EditorState before = Editor;
    keys.Type(c.keys);
    HandleNextKey(Editor);
    EXPECT_EQ(keys.Beeps(), c.refused ? 1 : 0);
    EXPECT_LE(Editor.LastLine, 500);
    if (c.refused) {
      EXPECT_TRUE(std::equal(Editor.EditorLines.begin(), Editor.EditorLines.end(), before.EditorLines.begin()));
      ExpectCursor(c.line, c.column);
      EXPECT_EQ(Editor.LastLine, 500);
      // Row 22 is the last row of the window. Each line holds Full in the refused cases, so the
      // row must show it whichever lines are in view.
      EXPECT_EQ(keys.Row(22, 2, 68), Full) << "the window shows the text as it is";
    }
  }
}

}  // namespace
}  // namespace formix
