/*
 * Puts the abort question on the console and ends the program; asking and ending are separate, so
 * the caller joins them.
 */
#include "header/stage_prompts.h"

#include "platform/program_end.h"
#include "base/console_io.h"

namespace formix {

bool AbortConfirmed() {
  UseColor(PromptColor);
  Write("Do you wish to abort and exit FORMIX? ");
  std::uint8_t key = ReadKey().character;
  UseColor(NormalColor);
  EndLine();
  return key == 'Y' || key == 'y';
}

void AbortToDos() {
  Write("Aborting to DOS");
  EndLine();
  platform::EndProgram(0);
}

}  // namespace formix
