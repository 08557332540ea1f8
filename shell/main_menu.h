// The main menu and its external-file dialog.
#pragma once

#include <string>

#include "base/message_form.h"
#include "platform/byte_sink.h"
#include "printing/printer_profile.h"
#include "shell/printer_option.h"
#include "shell/run_settings.h"

namespace formix {

struct MenuChoice {
  char textSource = 'E';    // 'E': use the editor; 'F': read the file named
  FileName messageFileName;  // with 'F': the name as typed (upper-cased)
  std::string messagePath;  // and where that file was found
};

// Returns only with a choice; Esc ends the program. The printer's own option,
// when the program has one, sends its bytes to `out`. Files are looked for
// with the run's data directory, rescue files of earlier runs in its start
// directory and $HOME.
MenuChoice MainMenu(const PrinterProfile& printer, PrinterOptionDialogue option, const RunSettings& settings,
                    platform::ByteSink& out);

// The main menu's own end (Esc, X): its farewell line, then exit code 0.
[[noreturn]] void LeaveFromMainMenu();

}  // namespace formix
