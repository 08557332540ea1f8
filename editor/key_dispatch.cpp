#include "editor/key_dispatch.h"

#include <algorithm>

#include "editor/block_commands.h"
#include "editor/cursor_movement.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_editing.h"
#include "editor/text_anchor.h"
#include "editor/undo_history.h"
#include "base/console_io.h"
#include "base/message_form.h"
#include "platform/console.h"

namespace formix {
namespace {

using Operation = void (*)(EditorState&);

// The text holds 500 lines: an edit that would push text past line 500 is
// refused with a beep and leaves the text as it was.
template <typename Edit>
void Guarded(EditorState& Editor, Edit edit) {
  if (Editor.WholeStepGuarded) {
    edit(Editor);
    return;
  }
  const EditorSavepoint before = Savepoint(Editor);
  ForgetTextLoss(Editor);
  edit(Editor);
  if (!TextWasLost(Editor)) return;
  GoBackTo(Editor, before);
  RedrawText(Editor);
  RefuseKey(Editor);
}

void Full(EditorState& Editor, Operation dialog) {
  dialog(Editor);
  DrawEditorScreen(Editor);
  RedrawText(Editor);
}

void Leave(EditorState& Editor) { Editor.EditorDone = true; }
void ReadInsertDialog(EditorState& Editor) { InsertFile(Editor, true); }

// The second key of a prefix: a function or cursor key matches nothing.
std::uint8_t PrefixKey(EditorState& Editor, char letter) {
  ShowPrefixIndicator(letter);
  const std::uint8_t key = ReadKey().character;
  Editor.EditorKey = key;
  return key;
}

// Upper case, lower case and the control character are the same second key.
char PrefixLetter(std::uint8_t key) {
  if (key >= Ctrl('A') && key <= Ctrl('Z')) return static_cast<char>('A' + key - Ctrl('A'));
  return UpperCase(static_cast<char>(key));
}

void BlockCommand(EditorState& Editor) {
  switch (PrefixLetter(PrefixKey(Editor, 'K'))) {
    case 'W':
      // With a block shown, the block alone.
      if (BlockIsMarked(Editor)) {
        WriteBlockToFile(Editor);
      } else {
        SaveMessageText(Editor);
      }
      break;
    case 'D': Leave(Editor); break;
    case 'R': Full(Editor, ReadInsertDialog); break;
    case 'Q': Full(Editor, AbortEditor); break;
    case 'B': MarkBlockBegin(Editor); break;
    case 'K': MarkBlockEnd(Editor); break;
    case 'C': CopyBlock(Editor); break;
    case 'V': MoveBlock(Editor); break;
    case 'Y': DeleteBlock(Editor); break;
    case 'H': ToggleBlockHidden(Editor); break;
    default: break;
  }
  ClearPrefixIndicator();
}

void QuickCommand(EditorState& Editor) {
  switch (PrefixLetter(PrefixKey(Editor, 'Q'))) {
    case 'R': TopOfMessage(Editor); break;
    case 'C': BottomOfMessage(Editor); break;
    case 'E': TopOfScreen(Editor); break;
    case 'X': BottomOfScreen(Editor); break;
    case 'D': EndOfLine(Editor); break;
    case 'S': StartOfLine(Editor); break;
    case 'F': FindString(Editor); break;
    case 'A': ReplaceString(Editor); break;
    case 'Y': DeleteToEndOfLine(Editor); break;
    default: break;
  }
  ClearPrefixIndicator();
}

// The table for EditorKey below 32.
void HandleControlKey(EditorState& Editor) {
  switch (Editor.EditorKey) {
    case Ctrl('A'): WordLeft(Editor); break;
    case Ctrl('C'): PageDown(Editor); break;
    case Ctrl('D'): CursorRight(Editor); break;
    case Ctrl('E'): CursorUp(Editor); break;
    case Ctrl('F'): WordRight(Editor); break;
    case Ctrl('G'): DeleteCharAtCursor(Editor); break;
    case BackspaceKey: Guarded(Editor, BackspaceChar); break;
    case Ctrl('I'): Guarded(Editor, TabToAddress); break;  // Tab
    case Ctrl('K'): BlockCommand(Editor); break;
    case Ctrl('L'): FindNext(Editor); break;
    case EnterKey: Guarded(Editor, BreakLine); break;
    case Ctrl('N'): Guarded(Editor, InsertBlankLine); break;
    case Ctrl('Q'): QuickCommand(Editor); break;
    case Ctrl('R'): PageUp(Editor); break;
    case Ctrl('S'): CursorLeft(Editor); break;
    case Ctrl('T'):
      if (!DeleteWordRight(Editor)) RefuseKey(Editor);
      break;
    case Ctrl('U'): Guarded(Editor, RecallDeletedLine); break;
    case Ctrl('V'): ToggleInsertMode(Editor); break;
    case Ctrl('W'): ScrollUpOneLine(Editor); break;
    case Ctrl('X'): CursorDown(Editor); break;
    case Ctrl('Y'): DeleteLine(Editor); break;
    case Ctrl('Z'): ScrollDownOneLine(Editor); break;
    default: RefuseKey(Editor);
  }
}

// The table of the Alt letters.
void HandleAltLetter(EditorState& Editor, char letter) {
  switch (letter) {
    case 'Z': ZapAllText(Editor); break;
    case 'X': Full(Editor, AbortEditor); break;
    case 'U': UndoChange(Editor); break;
    case 'E': RedoChange(Editor); break;
    default: RefuseKey(Editor);
  }
}

// The table of the function and cursor keys with Ctrl.
void HandleCtrlNamedKey(EditorState& Editor, NamedKey key) {
  switch (key) {
    case NamedKey::Left: StartOfLine(Editor); break;
    case NamedKey::Right: EndOfLine(Editor); break;
    case NamedKey::End: BottomOfScreen(Editor); break;  // the bottom of the window, like End
    case NamedKey::PageDown: BottomOfMessage(Editor); break;
    case NamedKey::Home: TopOfMessage(Editor); break;
    case NamedKey::PageUp: TopOfMessage(Editor); break;
    default: RefuseKey(Editor);
  }
}

// The table of the function and cursor keys.
void HandleNamedKey(EditorState& Editor, const Key& key) {
  if (key.alt != 0) return HandleAltLetter(Editor, key.alt);
  if (key.ctrl) return HandleCtrlNamedKey(Editor, key.name);
  switch (key.name) {
    case NamedKey::F1: ShowEditorHelp(Editor); break;
    case NamedKey::F5: SaveMessageText(Editor); break;
    case NamedKey::F6: Full(Editor, ReadInsertDialog); break;
    case NamedKey::F7: DeleteLine(Editor); break;
    case NamedKey::F8: Guarded(Editor, InsertBlankLine); break;
    case NamedKey::F9: Guarded(Editor, RecallDeletedLine); break;
    case NamedKey::F10: Leave(Editor); break;
    case NamedKey::Home: TopOfScreen(Editor); break;
    case NamedKey::Up: CursorUp(Editor); break;
    case NamedKey::PageUp: PageUp(Editor); break;
    case NamedKey::Left: CursorLeft(Editor); break;
    case NamedKey::Right: CursorRight(Editor); break;
    case NamedKey::End: BottomOfScreen(Editor); break;
    case NamedKey::Down: CursorDown(Editor); break;
    case NamedKey::PageDown: PageDown(Editor); break;
    case NamedKey::Insert: ToggleInsertMode(Editor); break;
    case NamedKey::Delete: DeleteCharAtCursor(Editor); break;
    default: RefuseKey(Editor);
  }
}

// A character key in the form's spelling ("é" as "E", "æ" as "AE"), so the
// text holds only what the form prints and a saved file reads back the same;
// a character the form cannot carry is refused.
void TypeCharacter(EditorState& Editor, std::uint8_t key) {
  const std::optional<std::string_view> text = FormTextOfKey(key);
  if (!text) {
    RefuseKey(Editor);
    return;
  }
  for (char c : *text) {
    Guarded(Editor, [c](EditorState& typedInto) { HandleTypedChar(typedInto, static_cast<std::uint8_t>(c)); });
  }
}

// A paste goes in as its keys typed one after the other would put it, but
// as one step: one step of the undo history, one drawing at the end, no
// beep for each character refused on the way. A paste that would take the
// text past line 500 changes nothing and says so.
void PasteText(EditorState& Editor, const platform::Paste& paste) {
  const EditorSavepoint before = Savepoint(Editor);
  bool overflow = false;
  int refused = 0;
  {
    platform::BeepsHeld beeps;
    ForgetTextLoss(Editor);
    Editor.WholeStepGuarded = true;
    for (const char c : paste.text) {
      const int beepsBefore = beeps.Held();
      // Enter on the last line would type the next line over it.
      if (c == EnterKey && Editor.CurrentLine == EditorLineCapacity) {
        overflow = true;
        break;
      }
      Editor.EditorKey = static_cast<std::uint8_t>(c);
      if (c == EnterKey || c == Ctrl('I')) {
        HandleControlKey(Editor);
      } else {
        TypeCharacter(Editor, Editor.EditorKey);
      }
      // Refused for want of room: text lost, or nowhere to go on from the last line.
      overflow = TextWasLost(Editor) || (beeps.Held() > beepsBefore && Editor.CurrentLine == EditorLineCapacity);
      if (overflow) break;
    }
    Editor.WholeStepGuarded = false;
    refused = beeps.Held();
  }
  if (!overflow) {
    if (refused > 0 || paste.refused > 0) RefuseKey(Editor);  // once for all that was refused
    return;
  }
  const int fit = EditorLineCapacity - std::max(before.place.LastLine, before.place.CurrentLine) + 1;
  GoBackTo(Editor, before);
  RedrawText(Editor);
  RefusePaste(Editor, paste.LineCount(), fit);
}

// The marks follow what the key did to the text, unless the key set them
// itself or had them follow already.
void MarksFollow(EditorState& Editor, const EditorPlace& before) {
  if (Editor.EditPoint.line == 0 || (before.BlockBegin.line == 0 && before.BlockEnd.line == 0)) return;
  if (before.BlockBegin != Editor.BlockBegin || before.BlockEnd != Editor.BlockEnd) return;
  MarksFollowEdit(Editor, KeyStartText(Editor), before.BlockBegin, before.BlockEnd, Editor.EditPoint);
  if (before.BlockBegin != Editor.BlockBegin || before.BlockEnd != Editor.BlockEnd) RedrawText(Editor);
}

}  // namespace

// Whatever a key changes in the text is one step of the undo history.
void HandleNextKey(EditorState& Editor) {
  NoteEditAt(Editor, Editor.CurrentLine, Editor.CurrentColumn);
  StartKey(Editor);
  const EditorPlace before = PlaceOf(Editor);
  bool typed = false;
  bool undoKey = false;
  const Key key = ReadKey(platform::PasteUse::Whole);
  if (key.paste) {
    PasteText(Editor, *key.paste);
    Editor.EditPoint = before.EditPoint;  // the paste went in at the cursor
    MarksFollow(Editor, before);
    RecordChange(Editor, before, false);
    ShowEditorStatus(Editor);
    return;
  }
  Editor.EditorKey = key.character;
  if (key.character == 0) {
    undoKey = key.alt == 'U' || key.alt == 'E';
    HandleNamedKey(Editor, key);
  } else if (Editor.EditorKey < 32) {
    HandleControlKey(Editor);
  } else {
    typed = true;
    TypeCharacter(Editor, Editor.EditorKey);
  }
  if (!undoKey) {
    MarksFollow(Editor, before);
    RecordChange(Editor, before, typed);
  }
  ShowEditorStatus(Editor);
}

void EditorKeyLoop(EditorState& Editor) {
  ShowEditorStatus(Editor);
  Editor.EditorDone = false;
  while (!Editor.EditorDone) HandleNextKey(Editor);
}

}  // namespace formix
