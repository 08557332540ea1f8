#include "header/stage_prompts.h"

#include "platform/program_end.h"
#include "shell/console_io.h"

namespace formix {

std::uint8_t ReadAnswerKey() { return ReadKey(); }

void PauseForKey(std::string_view text) {
  UseColor(PromptColor);
  Write(text);
  ReadAnswerKey();
  UseColor(NormalColor);
}

bool AbortConfirmed() {
  UseColor(PromptColor);
  Write("Do you wish to abort and exit FORMIX? ");
  std::uint8_t key = ReadAnswerKey();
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
