// The mini-editor: its own copy of the text, the cursor, the marks and the
// mode, one object that the main flow owns for the run and hands to every
// operation of the editor (the key dispatch, the edits, the movements and
// the dialogs).
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/file_lookup.h"
#include "base/message_form.h"
#include "editor/editor_text.h"
#include "platform/text.h"

namespace formix {

inline constexpr int EditorWindowRows = 20;

// A place in the text: line 1 to 500, column 1 to 69. Line 0: no place.
struct TextPoint {
  std::int16_t line = 0;
  std::int16_t column = 0;
  friend auto operator<=>(const TextPoint&, const TextPoint&) = default;
};

// The options of a find or a replace, WordStar's letters.
struct SearchOptions {
  bool fromTop = false;     // G: the whole text, from the top (from the end backwards)
  bool noAsking = false;    // N: replace without asking
  bool wholeWords = false;  // W
  bool backwards = false;   // B
  bool ignoreCase = false;  // U
  int count = 0;            // a number: so many times; 0 when none was given
};

// Text shown in the block colours outside the block: the hit a replace asks about.
struct ShownText {
  TextPoint at;
  int length = 0;
};

struct UndoHistory;

// What the editor remembers besides its text, cursor and marks; a copy of
// the editor (a test's) shares it.
struct EditorMemory {
  EditorMemory();
  ~EditorMemory();
  EditorMemory(const EditorMemory&) = delete;
  EditorMemory& operator=(const EditorMemory&) = delete;

  std::unique_ptr<UndoHistory> undo;
  // LastLine when the text was last read or saved (the text notes the
  // lines changed since); -1: no file holds the text.
  std::int16_t lastLineInFile = -1;
  bool textLost = false;  // the last edit pushed text past line 500
};

struct EditorState {
  EditorText EditorLines;
  std::int16_t LastLine = 0;
  std::int16_t CurrentLine = 1;
  std::int16_t CurrentColumn = 1;  // 69 is just past the 68th character
  std::int16_t TopLine = 1;
  EditorLine BlankLine;
  EditorLine DeletedLine;
  Text<255> WorkLine;
  std::uint8_t EditorKey = 0;
  bool EditorDone = false;
  // The marked block runs from BlockBegin up to (not including) BlockEnd.
  TextPoint BlockBegin;
  TextPoint BlockEnd;
  bool BlockHidden = false;
  // Where the key being handled acts on the text; the marks follow from there.
  TextPoint EditPoint;
  // What Ctrl-Q F or Ctrl-Q A looked for last, how, and what replaced it, for Ctrl-L.
  Text<20> LastSearch;
  bool HasSearched = false;
  SearchOptions LastOptions;
  bool LastWasReplace = false;
  Text<EditorLineWidth> LastReplacement;
  ShownText ShownHit;
  // Where the prompt area at row 24 starts while a question shows there:
  // column 40, or further left for a long question.
  std::int16_t PromptColumn = 40;
  // The text after the "!" of a separator line read from a file: a file's
  // label for its MFR section, which reading never prints, so handing the
  // text back does not print it either. Only text typed there is MFR text.
  Text<EditorLineWidth> FileSeparatorLabel;
  bool HasFileSeparatorLabel = false;

  // What lasts from one use of the editor to the next in a run: the mode,
  // the names its read and save dialogs propose (a typed name replaces the
  // proposal for the rest of the run).
  bool InsertMode = true;
  FileName InsertFileName = "AUTOLOAD.MSG";
  FileName SaveFileName = "SAVEMSG.TTY";
  FileName BlockFileName = "BLOCK.MSG";  // ^K W with a block marked
  // Where the files the editor reads and its help are looked for after PATH.
  DataDirectory data;
  // From the start of a use to its end; a failure that ends the run inside
  // it leaves it set, and the text is rescued from here.
  bool Running = false;
  // While a paste goes in: the paste as a whole goes back when it finds no
  // room, so its edits need no guard of their own.
  bool WholeStepGuarded = false;

  std::shared_ptr<EditorMemory> Memory = std::make_shared<EditorMemory>();
};

// Where the editor stands besides its text: what an edit may change along
// with the lines, and what goes back with them when the edit is refused.
struct EditorPlace {
  std::int16_t LastLine = 0;
  std::int16_t CurrentLine = 1;
  std::int16_t CurrentColumn = 1;
  std::int16_t TopLine = 1;
  TextPoint BlockBegin;
  TextPoint BlockEnd;
  TextPoint EditPoint;
  ShownText ShownHit;
  std::uint8_t EditorKey = 0;
};
EditorPlace PlaceOf(const EditorState& Editor);

// A moment of the editor inside the key being handled, to go back to when
// an edit finds no room: the lines changed since and the place go back.
struct EditorSavepoint {
  EditorText::Mark text;
  EditorPlace place;
};
EditorSavepoint Savepoint(EditorState& Editor);
void GoBackTo(EditorState& Editor, const EditorSavepoint& savepoint);

// A key begins: what it changes is noted from here on, and the text as it
// stood then can be read while the key is handled.
void StartKey(EditorState& Editor);
PriorText KeyStartText(const EditorState& Editor);

// The text now is what a file holds (it was just read or saved), or what
// no file holds.
void NoteTextInFile(EditorState& Editor);
void NoteTextNotInFile(EditorState& Editor);
// Whether the editor's text changed since it was last read or saved.
bool TextOnlyInMemory(const EditorState& Editor);

// The non-blank lines before the first "!" line: the message body.
int BodyLinesInEditor(EditorState& Editor);

}  // namespace formix
