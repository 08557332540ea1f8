/*
 * Starts the program with the Alps profile and no main-menu option.
 */
#include "printing/alps/alps_profile.h"
#include "shell/main_flow.h"

int main(int argc, char** argv) {
  static const formix::AlpsProfile printer;
  return formix::RunProgram(printer, nullptr, argc, argv);
}
