// F1 in the editor: a screen of the keys, with a way into the help file.
// The rows between the groups name the keys for find and replace, undo,
// blocks and word deletion.
#include <array>

#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "base/console_io.h"
#include "base/help_viewer.h"

namespace formix {
namespace {

// The three roles the table uses: keys, their explanations, and the title and closing prompt.
constexpr ColorRole Key = KeyColor;
constexpr ColorRole Words = NormalColor;
constexpr ColorRole Heading = PromptColor;

// A run of text in one colour. The text is a view of a string literal, which lives as long as the
// program, so the table copies nothing.
struct Piece {
  ColorRole color{};
  std::string_view text;
};
using HelpRow = std::array<Piece, 4>;  // unused pieces are empty

// One entry for each screen row, top to bottom; {} is an empty row. The size is fixed: an entry
// too many does not compile, and a missing one leaves an empty row at the end, below the prompt.
// In the rows with two keys, 9 columns of key and 31 of padded words put the second key at column
// 41, so a changed text must keep its width. A hex escape takes in every hex digit that follows
// it, so the arrow codes rely on the comma or the closing quote to end them.
constexpr std::array<HelpRow, 25> HelpRows{{
    {{{Heading, "             <F1>  Formix!  Mini-Editor Help screen"}}},
    {},
    {{{Key, "      \x18, \x1B, \x19, \x1A"}, {Words, "   Arrow keys move one space in the appropriate direction"}}},
    {{{Key, "     ^Q F, ^Q A    "}, {Words, "Find, or find and replace (options G N W B U, a count)"}}},
    {{{Key, "     <PgUp>,<PgDn> "}, {Words, "Move one screen up or down"}}},
    {{{Key, "     <Home>,<End>  "}, {Words, "Move to top or bottom of screen"}}},
    {{{Key, "<Ctrl-Home>,<Ctrl-End>  "}, {Words, "Move to top or bottom of message"}}},
    {{{Key, "         <Ctrl-L>  "}, {Words, "Repeat the last find (^Q F) or find and replace (^Q A)"}}},
    {{{Key, "            <F10>  "}, {Words, "To save entries and continue to header info input"}}},
    {{{Key, "          <Alt-X>  "}, {Words, "Discard all input and exit program"}}},
    {{{Key, "          <Alt-Z>  "}, {Words, "Zap (clear) all text (confirmation required)"}}},
    {{{Key, "  <Alt-U>,<Alt-E>  "}, {Words, "Undo or redo the last change, one step at a time"}}},
    {{{Key, "   <Ins> "},
      {Words, "Toggle insert/overwrite mode   "},
      {Key, "<F5>  "},
      {Words, "Save entries in a file (also ^W)"}}},
    {{{Key, "   <Del> "},
      {Words, "Delete character at cursor     "},
      {Key, "<F6>  "},
      {Words, "Read (insert) text from a file"}}},
    {{{Key, "   ^T    "},
      {Words, "Delete word right of cursor    "},
      {Key, "^K W  "},
      {Words, "With a block: write it to a file"}}},
    {{{Key, "         <F7>     "}, {Words, "Delete line, move all subsequent lines up"}}},
    {{{Key, "         <F8>     "}, {Words, "Insert blank line at cursor, push subsequent lines down"}}},
    {{{Key, "         <F9>     "}, {Words, "Recall last deleted line, insert at cursor location"}}},
    {{{Key, "    ^K B, ^K K    "}, {Words, "Mark begin and end of a block (^K H hides or shows it)"}}},
    {{{Key, "       <Enter>    "}, {Words, "Move to column 1 on next line, break lines if mode=Insert"}}},
    {{{Key, "        <Tab>     "}, {Words, "Move to column 15 (where addresses should start)"}}},
    {{{Key, "       <BckSp>    "}, {Words, "Destructive BackSpace (join lines if at column 1)"}}},
    {{{Key, " ^K C, ^K V, ^K Y "}, {Words, "Copy or move the marked block to the cursor, or delete it"}}},
    {{{Words, "In addition, many WordStar Ctrl-keys may be used.  See documentation for list"}}},
    {{{Heading, "                  Strike a \"?\" for more help, or any other key to continue ..."}}},
}};

}  // namespace

// Fills the screen from HelpRows, waits for one key and then builds the editor screen anew. The
// text and the cursor position in Editor are not touched.
void ShowEditorHelp(EditorState& Editor) {
  SetBackground(0);
  ClearScreen();
  for (std::size_t row = 0; row < HelpRows.size(); ++row) {
    for (const Piece& piece : HelpRows[row]) {
      // Pieces are filled from the left, so the first empty one ends the row. An empty row writes
      // nothing and still gets its line end below.
      if (piece.text.empty()) break;
      UseColor(piece.color);
      Write(piece.text);
    }
    if (row + 1 < HelpRows.size()) EndLine();  // the last row must not scroll the screen
  }
  // The key struck is used up here: "?" opens the help file, and another key only ends the screen.
  if (ReadKey().character == '?') ShowHelp("edhelp", Editor.data);
  // This clears the whole screen, so the text rows have to be drawn after it.
  DrawEditorScreen(Editor);
  RedrawText(Editor);
}

}  // namespace formix
