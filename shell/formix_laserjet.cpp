/*
 * Starts the program with the LaserJet profile and a soft-font download as its main-menu option.
 */
#include "printing/laserjet/laserjet_profile.h"
#include "shell/laserjet/soft_font_dialogue.h"
#include "shell/main_flow.h"

int main(int argc, char** argv) {
  static const formix::LaserJetProfile printer;
  // Lives as long as the run, so a second download offers the first one's answers.
  formix::SoftFontAnswers answers;
  auto download = [&answers](const formix::PrinterProfile& laserJet, const formix::DataDirectory& data,
                              formix::platform::ByteSink& out) { formix::DownloadSoftFont(laserJet, data, out, answers); };
  return formix::RunProgram(printer, download, argc, argv);
}
