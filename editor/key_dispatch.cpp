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

using Operation = void (*)();

// The text holds 500 lines: an edit that would push text past line 500 is
// refused with a beep and leaves the text as it was.
template <typename Edit>
void Guarded(Edit edit) {
  static EditorState before;
  before = Editor;
  ForgetTextLoss();
  edit();
  if (!TextWasLost()) return;
  Editor = before;
  RedrawText();
  RefuseKey();
}

void Full(Operation dialog) {
  dialog();
  DrawEditorScreen();
  RedrawText();
}

void Leave() { Editor.EditorDone = true; }
void ReadInsertDialog() { InsertFile(true); }

// The second key of a prefix: a function or cursor key matches nothing.
std::uint8_t PrefixKey(char letter) {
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

void BlockCommand() {
  switch (PrefixLetter(PrefixKey('K'))) {
    case 'W':
      // With a block shown, the block alone.
      if (BlockIsMarked()) {
        WriteBlockToFile();
      } else {
        SaveMessageText();
      }
      break;
    case 'D': Leave(); break;
    case 'R': Full(ReadInsertDialog); break;
    case 'Q': Full(AbortEditor); break;
    case 'B': MarkBlockBegin(); break;
    case 'K': MarkBlockEnd(); break;
    case 'C': CopyBlock(); break;
    case 'V': MoveBlock(); break;
    case 'Y': DeleteBlock(); break;
    case 'H': ToggleBlockHidden(); break;
    default: break;
  }
  ClearPrefixIndicator();
}

void QuickCommand() {
  switch (PrefixLetter(PrefixKey('Q'))) {
    case 'R': TopOfMessage(); break;
    case 'C': BottomOfMessage(); break;
    case 'E': TopOfScreen(); break;
    case 'X': BottomOfScreen(); break;
    case 'D': EndOfLine(); break;
    case 'S': StartOfLine(); break;
    case 'F': FindString(); break;
    case 'A': ReplaceString(); break;
    case 'Y': DeleteToEndOfLine(); break;
    default: break;
  }
  ClearPrefixIndicator();
}

// The table for EditorKey below 32.
void HandleControlKey() {
  switch (Editor.EditorKey) {
    case Ctrl('A'): WordLeft(); break;
    case Ctrl('C'): PageDown(); break;
    case Ctrl('D'): CursorRight(); break;
    case Ctrl('E'): CursorUp(); break;
    case Ctrl('F'): WordRight(); break;
    case Ctrl('G'): DeleteCharAtCursor(); break;
    case BackspaceKey: Guarded(BackspaceChar); break;
    case Ctrl('I'): Guarded(TabToAddress); break;  // Tab
    case Ctrl('K'): BlockCommand(); break;
    case Ctrl('L'): FindNext(); break;
    case EnterKey: Guarded(BreakLine); break;
    case Ctrl('N'): Guarded(InsertBlankLine); break;
    case Ctrl('Q'): QuickCommand(); break;
    case Ctrl('R'): PageUp(); break;
    case Ctrl('S'): CursorLeft(); break;
    case Ctrl('T'):
      if (!DeleteWordRight()) RefuseKey();
      break;
    case Ctrl('U'): Guarded(RecallDeletedLine); break;
    case Ctrl('V'): ToggleInsertMode(); break;
    case Ctrl('W'): ScrollUpOneLine(); break;
    case Ctrl('X'): CursorDown(); break;
    case Ctrl('Y'): DeleteLine(); break;
    case Ctrl('Z'): ScrollDownOneLine(); break;
    default: RefuseKey();
  }
}

// The table of the Alt letters.
void HandleAltLetter(char letter) {
  switch (letter) {
    case 'Z': ZapAllText(); break;
    case 'X': Full(AbortEditor); break;
    case 'U': UndoChange(); break;
    case 'E': RedoChange(); break;
    default: RefuseKey();
  }
}

// The table of the function and cursor keys with Ctrl.
void HandleCtrlNamedKey(NamedKey key) {
  switch (key) {
    case NamedKey::Left: StartOfLine(); break;
    case NamedKey::Right: EndOfLine(); break;
    case NamedKey::End: BottomOfScreen(); break;  // the bottom of the window, like End
    case NamedKey::PageDown: BottomOfMessage(); break;
    case NamedKey::Home: TopOfMessage(); break;
    case NamedKey::PageUp: TopOfMessage(); break;
    default: RefuseKey();
  }
}

// The table of the function and cursor keys.
void HandleNamedKey(const Key& key) {
  if (key.alt != 0) return HandleAltLetter(key.alt);
  if (key.ctrl) return HandleCtrlNamedKey(key.name);
  switch (key.name) {
    case NamedKey::F1: ShowEditorHelp(); break;
    case NamedKey::F5: SaveMessageText(); break;
    case NamedKey::F6: Full(ReadInsertDialog); break;
    case NamedKey::F7: DeleteLine(); break;
    case NamedKey::F8: Guarded(InsertBlankLine); break;
    case NamedKey::F9: Guarded(RecallDeletedLine); break;
    case NamedKey::F10: Leave(); break;
    case NamedKey::Home: TopOfScreen(); break;
    case NamedKey::Up: CursorUp(); break;
    case NamedKey::PageUp: PageUp(); break;
    case NamedKey::Left: CursorLeft(); break;
    case NamedKey::Right: CursorRight(); break;
    case NamedKey::End: BottomOfScreen(); break;
    case NamedKey::Down: CursorDown(); break;
    case NamedKey::PageDown: PageDown(); break;
    case NamedKey::Insert: ToggleInsertMode(); break;
    case NamedKey::Delete: DeleteCharAtCursor(); break;
    default: RefuseKey();
  }
}

// A character key in the form's spelling ("é" as "E", "æ" as "AE"), so the
// text holds only what the form prints and a saved file reads back the same;
// a character the form cannot carry is refused.
void TypeCharacter(std::uint8_t key) {
  const std::optional<std::string_view> text = FormTextOfKey(key);
  if (!text) {
    RefuseKey();
    return;
  }
  for (char c : *text) Guarded([c] { HandleTypedChar(static_cast<std::uint8_t>(c)); });
}

// A paste goes in as its keys typed one after the other would put it, but
// as one step: one step of the undo history, one drawing at the end, no
// beep for each character refused on the way. A paste that would take the
// text past line 500 changes nothing and says so.
void PasteText(const platform::Paste& paste, const EditorState& before) {
  bool overflow = false;
  int refused = 0;
  {
    platform::BeepsHeld beeps;
    for (const char c : paste.text) {
      const int beepsBefore = beeps.Held();
      // Enter on the last line would type the next line over it.
      if (c == EnterKey && Editor.CurrentLine == EditorLineCapacity) {
        overflow = true;
        break;
      }
      Editor.EditorKey = static_cast<std::uint8_t>(c);
      if (c == EnterKey || c == Ctrl('I')) {
        HandleControlKey();
      } else {
        TypeCharacter(Editor.EditorKey);
      }
      // Refused for want of room: text lost, or nowhere to go on from the last line.
      overflow = TextWasLost() || (beeps.Held() > beepsBefore && Editor.CurrentLine == EditorLineCapacity);
      if (overflow) break;
    }
    refused = beeps.Held();
  }
  if (!overflow) {
    if (refused > 0 || paste.refused > 0) RefuseKey();  // once for all that was refused
    return;
  }
  const int fit = EditorLineCapacity - std::max(before.LastLine, before.CurrentLine) + 1;
  Editor = before;
  RedrawText();
  RefusePaste(paste.LineCount(), fit);
}

// The marks follow what the key did to the text, unless the key set them
// itself or had them follow already.
void MarksFollow(const EditorState& before) {
  if (Editor.EditPoint.line == 0) return;
  if (before.BlockBegin != Editor.BlockBegin || before.BlockEnd != Editor.BlockEnd) return;
  MarksFollowEdit(before, Editor.EditPoint);
  if (before.BlockBegin != Editor.BlockBegin || before.BlockEnd != Editor.BlockEnd) RedrawText();
}

}  // namespace

// Whatever a key changes in the text is one step of the undo history.
void HandleNextKey() {
  static EditorState before;
  NoteEditAt(Editor.CurrentLine, Editor.CurrentColumn);
  before = Editor;
  bool typed = false;
  bool undoKey = false;
  const Key key = ReadKey(platform::PasteUse::Whole);
  if (key.paste) {
    PasteText(*key.paste, before);
    Editor.EditPoint = before.EditPoint;  // the paste went in at the cursor
    MarksFollow(before);
    RecordChange(before, false);
    ShowEditorStatus();
    return;
  }
  Editor.EditorKey = key.character;
  if (key.character == 0) {
    undoKey = key.alt == 'U' || key.alt == 'E';
    HandleNamedKey(key);
  } else if (Editor.EditorKey < 32) {
    HandleControlKey();
  } else {
    typed = true;
    TypeCharacter(Editor.EditorKey);
  }
  if (!undoKey) {
    MarksFollow(before);
    RecordChange(before, typed);
  }
  ShowEditorStatus();
}

void EditorKeyLoop() {
  ShowEditorStatus();
  Editor.EditorDone = false;
  while (!Editor.EditorDone) HandleNextKey();
}

}  // namespace formix
