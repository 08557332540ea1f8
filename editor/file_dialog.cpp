/*
 * Draws the option screen and lets the first key typed decide between an option and a file name.
 * AskFileName does not draw the options itself, so a caller that wants them on screen calls
 * ShowFileDialogOptions first. The wording comes from FileDialogTexts, but the keys are fixed
 * here.
 */
#include "editor/file_dialog.h"

#include <string>

#include "base/console_io.h"
#include "base/directory.h"
#include "base/help_viewer.h"

namespace formix {

void ShowFileDialogOptions(const FileDialogTexts& dialog, std::string_view proposedName) {
  UseColor(TitleColor);
  SetBackground(0);
  ClearScreen();
  Write(dialog.title);
  EndLine();
  EndLine();
  UseColor(LabelColor);
  Write("     Options:  ");
  WriteOptionLine("*    ", " For directory of files");
  WriteOptionLine("               .    ", dialog.changeDirectory);
  WriteOptionLine("             <esc>  ", dialog.leave);
  // The quoted name ends by column 79, so the option lines keep their rows.
  const std::size_t room = 79 - (20 + 1 + dialog.useProposed.size() + 2);
  // A useProposed of 30 characters leaves 79 - 53 = 26 for the name. It must not exceed 56
  // characters, because room is unsigned.
  WriteOptionLine("            <enter> ",
                  std::string(dialog.useProposed) + '"' + ShortenedFromLeft(proposedName, room) + '"');
  WriteOptionLine(dialog.helpKey, " Help!  Explain this to me");
  WriteOptionLine("            _______ ", dialog.otherName);
}

bool AskFileName(const FileDialogTexts& dialog, const DataDirectory& data, FileName& name) {
  for (;;) {
    SetBackground(0);
    EndLine();
    WritePrompt(dialog.prompt);
    UseColor(InputColor);
    // A Backspace before any name has nothing to erase.
    Key typed = ReadKey();
    while (typed.character == BackspaceKey) typed = ReadKey();
    const std::uint8_t key = typed.character;
    if (key == EscKey) return false;
    if (key == EnterKey) {
      SetBackground(0);
      UseColor(NormalColor);
      EndLine();
      return true;
    }
    // The key already read is the start of the name, so its bytes are handed on to ReadFileName
    // below.
    const std::string keyBytes = platform::KeyStreamBytes(typed);
    WriteGlyph(keyBytes.front());
    // These three keys are taken as options first, so a typed name cannot begin with them.
    switch (key) {
      case '?':
        ShowHelp(dialog.helpTopic, data);
        SetBackground(0);
        ClearScreen();
        continue;
      case '*':
        ListDirectory();
        continue;
      case '.':
        ChangeDirectory();
        continue;
    }
    const std::string typedName = ReadFileName(keyBytes);
    EndLine();
    if (typedName.empty()) {
      // Erased to nothing: no file has that name; the proposal stands.
      Beep();
      continue;
    }
    name = typedName;
    return true;
  }
}

}  // namespace formix
