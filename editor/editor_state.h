// The mini-editor's own copy of the text and its cursor, shared by the key
// dispatch, the editing operations, the movements and the dialogs.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace formix {

inline constexpr int EditorLineCapacity = 500;
inline constexpr int EditorLineWidth = 68;
inline constexpr int EditorWindowRows = 20;

// Always exactly 68 characters, padded with blanks.
struct EditorLine {
  std::array<char, EditorLineWidth> chars;
  std::string_view View() const { return {chars.data(), chars.size()}; }
  char& operator[](int column) { return chars[static_cast<std::size_t>(column - 1)]; }  // 1-based
  char operator[](int column) const { return chars[static_cast<std::size_t>(column - 1)]; }
  friend bool operator==(const EditorLine&, const EditorLine&) = default;
};

// The text padded with blanks (or cut) to 68 characters.
EditorLine MakeEditorLine(std::string_view text);

// A place in the text: line 1 to 500, column 1 to 69. Line 0: no place.
struct TextPoint {
  std::int16_t line = 0;
  std::int16_t column = 0;
  friend auto operator<=>(const TextPoint&, const TextPoint&) = default;
};

struct EditorState {
  NumberedArray<EditorLine, EditorLineCapacity> EditorLines;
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
  // What Ctrl-Q F looked for last, for Ctrl-L.
  Text<20> LastSearch;
  bool HasSearched = false;
};

// The editor of the current call of RunEditor.
extern EditorState Editor;

// The text now is what a file holds (it was just read or saved), or what
// no file holds.
void NoteTextInFile();
void NoteTextNotInFile();
// Whether the editor's text changed since it was last read or saved.
bool TextOnlyInMemory();

}  // namespace formix
