/*
 * Runs the main menu and the external-file dialog below it until the operator has settled where
 * the message text comes from. A MenuChoice carries the result: 'F' with a file that was found, or
 * the default, which stands for typing in the editor. The dialog uses that same default to mean
 * "back to the main menu", so the menu loop passes on only an 'F' from it. Leaving the program
 * does not return through the loop but ends the run from within it.
 */
#include "shell/main_menu.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/program_end.h"
#include "printing/printer_profile.h"
#include "base/console_io.h"
#include "base/directory.h"
#include "base/file_lookup.h"
#include "base/help_viewer.h"
#include "shell/text_rescue.h"

namespace formix {
namespace {

// Text of an earlier run that a signal or a failure put into a rescue file,
// named until the file is gone.
void WriteRescueNote(const std::string& startDirectory) {
  // Looked up again each time the menu is drawn, so the note disappears once the files are gone.
  const std::vector<std::string> files = RescueFilesLeft(startDirectory);
  if (files.empty()) return;
  std::string note = "Unsaved text of an earlier run is in ";
  for (std::size_t k = 0; k < files.size(); ++k) note += (k > 0 ? ", " : "") + files[k];
  // Keeps the note within 79 columns: 76 characters and three dots.
  if (note.size() > 79) note = note.substr(0, 76) + "...";
  UseColor(WarningColor);
  WriteGlyphs(note);
  EndLine();
}

// The L line appears only when the build has an option, matching the key's handling in MainMenu.
void ShowMainMenu(const PrinterProfile& printer, bool hasOption, const std::string& startDirectory) {
  SetBackground(0);
  UseColor(TitleColor);
  EndLine();
  Write("Main Menu");
  EndLine();
  WriteRescueNote(startDirectory);
  UseColor(LabelColor);
  EndLine();
  Write("Options:  ");
  WriteOptionLine("F  ", " To read message text from external WordStar or ASCII file");
  WriteOptionLine("          E  ", " To enter the message text directly with mini-editor");
  if (hasOption) WriteOptionLine("          L  ", printer.LoadOption());
  WriteOptionLine("          D  ", " Describe this program to me");
  WriteOptionLine("          ?  ", " Help!  Explain these options to me");
  WriteOptionLine("       <esc> ", " To exit FORMIX without any further action");
  EndLine();
  UseColor(PromptColor);
  Write("Waiting ");
}

void ShowFileMenu() {
  ClearScreen();
  UseColor(TitleColor);
  Write("Input from external file");
  EndLine();
  EndLine();
  UseColor(LabelColor);
  Write("    Options:   ");
  WriteOptionLine("*   ", " To display current file directory");
  WriteOptionLine("               .   ", " To change the current directory");
  WriteOptionLine("             <esc> ", " To exit back to main menu");
  WriteOptionLine("               ?   ", " Help!  Explain this to me");
  WriteOptionLine("             _____ ", " Filename to read");
}

// The external-file dialog: ends with the message file found, or with
// textSource 'E' when the operator goes back to the main menu.
MenuChoice ExternalFileDialog(const DataDirectory& data) {
  ShowFileMenu();
  for (;;) {
    EndLine();
    WritePrompt("Enter filename to use for message text (or other option) ");
    const Key typed = ReadKey();
    // The first key may be an option or the start of a file name. Its bytes are kept so that
    // ReadFileName can go on from them.
    const std::string keyBytes = platform::KeyStreamBytes(typed);
    const std::uint8_t key = typed.character;
    UseColor(InputColor);
    WriteGlyph(keyBytes.front());
    SetBackground(0);
    switch (key) {
      case '*':
        ListDirectory();
        break;
      case '.':
        ChangeDirectory();
        break;
      case '?':
        ShowHelp("extread", data);
        ShowFileMenu();
        break;
      case EnterKey:
      case EscKey:
        ClearScreen();
        // The default choice is not 'F', so MainMenu draws its menu again.
        return {};
      default:
        // The key already typed is handed over as the beginning of the name. This label stays last
        // in the switch, since no case may jump past these initializations.
        const FileName name(ReadFileName(keyBytes));
        if (name.Empty()) {
          SetBackground(0);
          ClearScreen();
          return {};
        }
        const FileLookup lookup = FindFileOnPath(name, data);
        // Carries both the name as typed and the path where it was found; the main flow opens the
        // file by the path.
        if (lookup) return {'F', name, lookup.path};
        Beep();
        UseColor(AlertColor);
        EndLine();
        Write("File");
        Write(WhyNotOpened(lookup));
        EndLine();
        UseColor(NormalColor);
    }
  }
}

}  // namespace

// Ends the run with exit code 0 by way of a ProgramEnd exception, which RunProgram catches to
// close the printer channel and restore the terminal.
void LeaveFromMainMenu() {
  EndLine();
  UseColor(NormalColor);
  Write("FORMIX completed, returning to DOS.");
  EndLine();
  platform::EndProgram(0);
}

MenuChoice MainMenu(const PrinterProfile& printer, PrinterOptionDialogue option, const RunSettings& settings,
                    platform::ByteSink& out) {
  // Needs both a dialogue to call and a profile that offers the option; with either lacking, L is
  // treated like an unknown key.
  const bool hasOption = option != nullptr && printer.HasLoadOption();
  for (;;) {
    ShowMainMenu(printer, hasOption, settings.startDirectory);
    std::uint8_t key = ReadKey().character;
    EndLine();
    switch (key) {
      case 'e':
      case 'E':
        // The default choice sends the main flow into the editor.
        return {};
      case '?':
      case 'H':
        ShowHelp("main", settings.data);
        ClearScreen();
        break;
      case 'D':
      case 'd':
        ShowHelp("full", settings.data);
        ClearScreen();
        break;
      case EscKey:
      case 'X':
        // Needs no break, because the call does not return.
        LeaveFromMainMenu();
      case 'f':
      case 'F':
        // Leaving the dialog without a file falls through to the break and shows the main menu
        // again.
        if (MenuChoice choice = ExternalFileDialog(settings.data); choice.textSource == 'F') return choice;
        break;
      case 'L':
      case 'l':
        if (hasOption) {
          option(printer, settings.data, out);
          ClearScreen();
          break;
        }
        // Without an option, L gets the beep of a key that means nothing here.
        [[fallthrough]];
      default:
        Beep();
    }
  }
}

}  // namespace formix
