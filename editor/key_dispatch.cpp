#include "editor/key_dispatch.h"

#include "editor/cursor_movement.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_editing.h"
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
  platform::Beep();
}

void Full(Operation dialog) {
  dialog();
  DrawEditorScreen();
  RedrawText();
}

void Leave() { Editor.EditorDone = true; }
void ReadInsertDialog() { InsertFile(true); }

// The second key of a prefix is one character of the stream: the 0 of an
// extended key matches nothing and leaves its scan code to the key loop.
std::uint8_t PrefixKey(char letter) {
  ShowPrefixIndicator(letter);
  const std::uint8_t key = platform::ReadKey();
  Editor.EditorKey = key;
  return key;
}

// Upper case, lower case and the control character are the same second key.
char PrefixLetter(std::uint8_t key) {
  if (key >= 1 && key <= 26) return static_cast<char>('A' + key - 1);
  return UpperCase(static_cast<char>(key));
}

void BlockCommand() {
  switch (PrefixLetter(PrefixKey('K'))) {
    case 'W': SaveMessageText(); break;
    case 'D': Leave(); break;
    case 'R': Full(ReadInsertDialog); break;
    case 'Q': Full(AbortEditor); break;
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
    case 'Y': DeleteToEndOfLine(); break;
    default: break;
  }
  ClearPrefixIndicator();
}

}  // namespace

void HandleControlKey() {
  switch (Editor.EditorKey) {
    case 1: WordLeft(); break;
    case 3: PageDown(); break;
    case 4: CursorRight(); break;
    case 5: CursorUp(); break;
    case 6: WordRight(); break;
    case 7: DeleteCharAtCursor(); break;
    case 8: Guarded(BackspaceChar); break;
    case 9: Guarded(TabToAddress); break;
    case 11: BlockCommand(); break;
    case 13: Guarded(BreakLine); break;
    case 14: Guarded(InsertBlankLine); break;
    case 17: QuickCommand(); break;
    case 18: PageUp(); break;
    case 19: CursorLeft(); break;
    case 21: Guarded(RecallDeletedLine); break;
    case 22: ToggleInsertMode(); break;
    case 23: ScrollUpOneLine(); break;
    case 24: CursorDown(); break;
    case 25: DeleteLine(); break;
    case 26: ScrollDownOneLine(); break;
    default: platform::Beep();
  }
}

void HandleExtendedKey() {
  switch (Editor.EditorKey) {
    case 44: ZapAllText(); break;
    case 45: Full(AbortEditor); break;
    case 59: ShowEditorHelp(); break;
    case 63: SaveMessageText(); break;
    case 64: Full(ReadInsertDialog); break;
    case 65: DeleteLine(); break;
    case 66: Guarded(InsertBlankLine); break;
    case 67: Guarded(RecallDeletedLine); break;
    case 68: Leave(); break;
    case 71: TopOfScreen(); break;
    case 72: CursorUp(); break;
    case 73: PageUp(); break;
    case 75: CursorLeft(); break;
    case 77: CursorRight(); break;
    case 79: BottomOfScreen(); break;
    case 80: CursorDown(); break;
    case 81: PageDown(); break;
    case 82: ToggleInsertMode(); break;
    case 83: DeleteCharAtCursor(); break;
    case 115: StartOfLine(); break;
    case 116: EndOfLine(); break;
    case 117: BottomOfScreen(); break;  // Ctrl-End: the bottom of the window, like End
    case 118: BottomOfMessage(); break;
    case 119: TopOfMessage(); break;
    case 132: TopOfMessage(); break;
    default: platform::Beep();
  }
}

void EditorKeyLoop() {
  ShowEditorStatus();
  Editor.EditorDone = false;
  while (!Editor.EditorDone) {
    Editor.EditorKey = platform::ReadKey();
    if (Editor.EditorKey == 0) {
      Editor.EditorKey = platform::ReadKey();
      HandleExtendedKey();
    } else if (Editor.EditorKey < 32) {
      HandleControlKey();
    } else {
      Guarded([] { HandleTypedChar(Editor.EditorKey); });
    }
    ShowEditorStatus();
  }
}

}  // namespace formix
