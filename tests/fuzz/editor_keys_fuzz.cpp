// Any key stream into the mini-editor, dialogs included. After every key the
// cursor and the window stay inside the 500 lines, no text lies below
// LastLine, every line the key changed was noted, and a character typed or an Enter in Insert mode loses no
// character of the text (a key that would is refused). F10 hands the store
// every character of the text but the separator line's.
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/message_form.h"
#include "editor/editor.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/key_dispatch.h"
#include "editor/text_change.h"
#include "editor/undo_history.h"
#include "fuzz_support.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

// The first byte chooses the text the keys start on: blank, or all 500
// lines full of one paragraph, so that wrapping runs into the last line;
// and Insert or Overwrite mode.
void StartText(std::uint8_t choice) {
  Editor = EditorState{};
  Editor.BlankLine = MakeEditorLine("");
  Editor.DeletedLine = Editor.BlankLine;
  const bool full = choice & 1;
  for (int line = 1; line <= EditorLineCapacity; ++line) {
    Editor.EditorLines.Set(line, full ? MakeEditorLine(std::string(30, static_cast<char>('A' + line % 26)) +
                                                       " WORDS OF A PARAGRAPH THAT FILLS IT")
                                      : Editor.BlankLine);
  }
  Editor.LastLine = full ? EditorLineCapacity : 1;
  Editor.InsertMode = !(choice & 2);
  ForgetUndoHistory(Editor);
  DrawEditorScreen(Editor);
  RedrawText(Editor);
  ShowEditorStatus(Editor);
}

// The characters of lines `first` to `last` of `e` but blanks, in reading order.
std::string NonBlanks(const EditorState& e, int first, int last) {
  std::string text;
  for (int line = first; line <= last; ++line) {
    for (char c : e.EditorLines[line].View()) {
      if (c != ' ') text.push_back(c);
    }
  }
  return text;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

// Every character of `before` is in the editor's text, in its order, and at
// most one more has come. Only the lines that differ are looked at.
bool NoCharacterLost(const EditorState& before) {
  const ChangedLines change = CompareTexts(before, Editor);
  const std::string was = NonBlanks(before, change.first, change.first + change.removed - 1);
  const std::string is = NonBlanks(Editor, change.first, change.first + change.added - 1);
  return is.size() <= was.size() + 1 && IsSubsequence(was, is);
}

// The lines before a key, to check that every line it changed was noted as it stood.
using TextLines = std::array<EditorLine, EditorLineCapacity>;

void CheckChangesNoted(const TextLines& before) {
  const PriorText atStart = KeyStartText(Editor);
  if (std::memcmp(&*Editor.EditorLines.begin(), before.data(), sizeof(TextLines)) == 0) {
    FUZZ_CHECK(atStart.FirstChanged() == 0);
    return;
  }
  for (int line = 1; line <= EditorLineCapacity; ++line) {
    const EditorLine& was = before[static_cast<std::size_t>(line - 1)];
    if (Editor.EditorLines[line] != was) FUZZ_CHECK(atStart[line] == was);
  }
}

void CheckEditor() {
  const EditorState& e = Editor;
  FUZZ_CHECK(e.TopLine >= 1 && e.TopLine <= EditorLineCapacity - EditorWindowRows + 1);
  FUZZ_CHECK(e.TopLine <= e.CurrentLine && e.CurrentLine < e.TopLine + EditorWindowRows);
  FUZZ_CHECK(e.CurrentLine <= EditorLineCapacity);
  FUZZ_CHECK(e.CurrentColumn >= 1 && e.CurrentColumn <= EditorLineWidth + 1);
  FUZZ_CHECK(e.LastLine >= 0 && e.LastLine <= EditorLineCapacity);
  // What lies below LastLine would not be handed back.
  FUZZ_CHECK(TextExtent(e) <= e.LastLine);
  for (char c : e.EditorLines[e.CurrentLine].View()) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32);
}

// The store holds the editor's text: the non-blank lines before the first
// "!" line, every line after it.
void CheckStore(const Message& message, const std::string& handedOver) {
  FUZZ_CHECK(message.body.size() <= MaxMessageLines);
  FUZZ_CHECK(message.mfr.size() <= MaxMfrLines);
  std::string stored;
  for (const MessageLine& line : message.body) {
    const std::string_view text = line.View();
    FUZZ_CHECK(text.size() == static_cast<std::size_t>(EditorLineWidth));
    FUZZ_CHECK(text.find_first_not_of(' ') != std::string_view::npos);
    for (char c : text) {
      FUZZ_CHECK(static_cast<unsigned char>(c) >= 32);
      if (c != ' ') stored.push_back(c);
    }
  }
  for (const MfrLine& line : message.mfr) {
    for (char c : line.View()) {
      if (c != ' ') stored.push_back(c);
    }
  }
  // An MFR of more than 100 lines is cut, with a warning.
  if (message.mfr.size() < MaxMfrLines) FUZZ_CHECK(stored == handedOver);
}

// What HandEditorText is to hand over: the text typed after the separator's
// "!" is the MFR's first line.
std::string TextToHandOver() {
  int separator = 1;
  while (separator <= Editor.LastLine && Editor.EditorLines[separator][1] != '!') ++separator;
  std::string text = NonBlanks(Editor, 1, separator - 1);
  if (separator <= Editor.LastLine) text += NonBlanks(Editor, separator, separator).substr(1);
  return text + NonBlanks(Editor, separator + 1, Editor.LastLine);
}

}  // namespace
}  // namespace formix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace formix;
  if (size == 0) return 0;
  fuzz::EnterScratchDirectory();
  testing::ScriptedConsole console;
  StartText(data[0]);
  const std::string_view keys = fuzz::Bytes(data + 1, size - 1);
  static EditorState before;
  static TextLines linesBefore;
  console.Type(keys);
  try {
    while (console.KeysLeft() > 0 && !Editor.EditorDone) {
      const char next = keys[keys.size() - console.KeysLeft()];
      const bool typed = Editor.InsertMode && ((next >= ' ' && next <= '~') || next == '\r');
      if (typed) before = Editor;
      std::memcpy(linesBefore.data(), &*Editor.EditorLines.begin(), sizeof(TextLines));
      HandleNextKey(Editor);
      CheckEditor();
      CheckChangesNoted(linesBefore);
      if (typed) FUZZ_CHECK(NoCharacterLost(before));
    }
    if (!Editor.EditorDone) return 0;
    const std::string handedOver = TextToHandOver();
    // The hand-over may ask for a key (a text too long); Esc at any question.
    // Leaving that save with the text in memory only hands nothing over.
    console.Type("x\x1b");
    if (const std::optional<Message> handed = HandEditorText(Editor)) CheckStore(*handed, handedOver);
  } catch (const platform::ProgramEnd&) {
  } catch (const testing::KeysExhausted&) {
  }
  return 0;
}
