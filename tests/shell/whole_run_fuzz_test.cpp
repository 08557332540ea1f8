// Whole runs of the program driven by random keys: whatever the operator
// presses, a run ends only through the program's own ends, never by a fault.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "platform/printer_channel.h"
#include "printing/laserjet/laserjet_profile.h"
#include "shell/laserjet/soft_font_dialogue.h"
#include "shell/main_flow.h"
#include "base/message_form.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

const LaserJetProfile laserJet;

// Keys an operator may press anywhere, the extended ones as 0 and scan code.
std::string RandomKeys(std::mt19937& random, int count) {
  static const std::string ordinary = "abcdefghijklmnopqrstuvwxyzEFLDHRXY0123456789 !=?*._-\r\x1b\b\t";
  static const unsigned char scanCodes[] = {59, 60, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81,
                                            82, 83, 115, 116, 117, 118, 119, 132, 44, 45};
  std::string keys;
  for (int i = 0; i < count; ++i) {
    switch (random() % 12) {
      case 10:
        keys += '\r';  // Enter takes most questions' defaults, so runs get as far as printing
        break;
      case 11:
        keys += 'y';
        break;
      case 0:
        keys += testing::ScriptedConsole::Extended(scanCodes[random() % sizeof scanCodes]);
        break;
      case 1:
        keys += static_cast<char>(random() % 32);  // control keys, WordStar prefixes included
        break;
      default:
        keys += ordinary[random() % ordinary.size()];
    }
  }
  return keys;
}

TEST(WholeRun, RandomKeysEndOnlyThroughTheProgramsOwnEnds) {
  testing::TemporaryDirectory directory;
  testing::ScopedEnvironment onlyHere("PATH", directory.Path().string());
  directory.Put("MSG.TXT", "FIRST LINE OF THE MESSAGE\r\n" + std::string(90, 'w') + "\r\n!\r\nMFR LINE\r\n");
  directory.Put("CLEAN.TXT", "FIRST LINE\r\nSECOND LINE\r\n!\r\nMFR LINE\r\n");
  directory.Put("SIG_BLKS.DAT", "6.1 2.1 5.2 7.2 8.7 54 59.4\r\nA\r\nJOHN DOE, CPT\r\nS3\r\n");
  std::mt19937 random(20261222);
  int completedRuns = 0;
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    testing::ScriptedConsole console;

    console.Type(RandomKeys(random, 400));
    const char* message = run % 4 == 0 ? "MSG.TXT" : "CLEAN.TXT";
    const bool fromFile = run % 2 == 0;
    SoftFontAnswers answers;
    // No data directory: no file of an installed formix takes part.
    RunValues main(laserJet, [&answers](const PrinterProfile& printer, const DataDirectory& data,
                                        platform::ByteSink& out) { DownloadSoftFont(printer, data, out, answers); });
    const int code = testing::ExitCodeOf([&] { RunMainFlow(main, fromFile ? message : nullptr); });
    EXPECT_TRUE(code == 0 || code == -2) << "exit " << code << "\n" << console.Dump();
    if (console.FindRow("Formix completed.")) ++completedRuns;
    std::error_code ignored;
    std::filesystem::remove(directory.Path() / "LPT1.PRN", ignored);
  }
  // The keys are weighted so that many runs print: the deep stages take part.
  EXPECT_GT(completedRuns, 30);
}

}  // namespace
}  // namespace formix
