/*
 * Starts the program with the NEC profile and no main-menu option.
 */
#include "printing/nec/nec_profile.h"
#include "shell/main_flow.h"

int main(int argc, char** argv) {
  static const formix::NecProfile printer;
  return formix::RunProgram(printer, nullptr, argc, argv);
}
