#include "printing/laserjet/laserjet_profile.h"
#include "shell/laserjet/soft_font_dialogue.h"
#include "shell/main_flow.h"

int main(int argc, char** argv) {
  static const formix::LaserJetProfile printer;
  return formix::RunProgram(printer, formix::DownloadSoftFont, argc, argv);
}
