/*
 * Starts the program with the QMS profile and no main-menu option.
 */
#include "printing/qms/qms_profile.h"
#include "shell/main_flow.h"

int main(int argc, char** argv) {
  static const formix::QmsKissProfile printer;
  return formix::RunProgram(printer, nullptr, argc, argv);
}
