#include "shell/main_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/file_lookup.h"
#include "base/message_form.h"
#include "editor/editor_state.h"
#include "printing/laserjet/laserjet_profile.h"
#include "shell/laserjet/soft_font_dialogue.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

// The main flow's intake of a message file, opened as the main menu leaves it.
class TextFromFile : public ::testing::Test {
 protected:
  void Open(std::string_view bytes) {
    dir_.Put("M.MSG", bytes);
    run_.messageFileName = "M.MSG";
    ASSERT_TRUE(OpenOnPath("M.MSG", {}, file_));
  }
  platform::FileChannel file_;
  const LaserJetProfile laserJet_{};
  RunValues run_{laserJet_, nullptr};
  testing::ScriptedConsole console_;
  testing::TemporaryDirectory dir_;
};

TEST_F(TextFromFile, OverlongLinesHandTheFileToTheEditor) {
  Open(std::string(80, 'x') + "\r\n!\r\nmfr\r\n");
  run_.messageFileName = "m.msg";
  console_.Type("x");
  // The editor takes the keyboard from here; the script has no keys for it.
  testing::ExitCodeOf([this] { TakeTextFromFile(run_, file_); });
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(run_.Editor().InsertFileName, "m.msg");
  EXPECT_EQ(run_.text.message.mfr.size(), 0u) << "the MFR is left to the editor";
}

TEST_F(TextFromFile, CorrectionsMadeAfterTheHandOverCountAsTypedText) {
  Open(std::string(40, 'x') + " " + std::string(40, 'y') + "\r\n");
  run_.messageFileName = "M.MSG";
  run_.textSource = 'F';
  // Any key to the editor, a key after the split report, a typed "Z" at the
  // top, F10 and Esc at the save dialog.
  console_.Type("x z" + testing::ScriptedConsole::Extended(68) + "\x1b");
  EXPECT_EQ(testing::ExitCodeOf([this] { TakeTextFromFile(run_, file_); }), -1) << console_.Dump();
  EXPECT_EQ(run_.text.message.body.size(), 2u);
  EXPECT_EQ(run_.text.message.body.at(0).View().substr(0, 3), "ZXX");
  // The header stage's "!" must continue with this text, not re-read M.MSG.
  EXPECT_EQ(run_.textSource, 'E');
}

// The data directory the run was started with reaches every stage that
// reads a file: each of these finds its file there alone, neither in the
// current directory nor along PATH.
TEST(RunSettings, EveryStageLooksInTheRunsDataDirectory) {
  const std::string f1 = testing::ScriptedConsole::Extended(59);
  const struct {
    const char* name;
    const char* commandLine;  // the message file named there, if any
    std::string keys;
    const char* shown;
  } cases[] = {
      {"the main menu's help", nullptr, "?", "MAIN TOPIC"},
      {"the file dialog's help", nullptr, "f?", "EXTREAD TOPIC"},
      {"the soft font", nullptr, "L\r\r", "Soft font successfully downloaded"},
      {"the editor's file read at its start", nullptr, "E", "AUTOLOADED LINE"},
      {"the editor's help", nullptr, "E" + f1 + "?", "EDHELP TOPIC"},
      {"a message file typed, then the signature blocks", nullptr, "fMSG.TXT\r", "JOHN DOE, CPT"},
      {"a message file on the command line, then the header's help", "MSG.TXT", "?", "SIGNBLK TOPIC"},
  };
  const LaserJetProfile laserJet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryDirectory dir;
    dir.Put("data/HELP_MSG.OVL", ":main\r\nMAIN TOPIC\r\n:extread\r\nEXTREAD TOPIC\r\n:edhelp\r\nEDHELP TOPIC\r\n"
                                 ":signblk\r\nSIGNBLK TOPIC\r\n:\r\n");
    dir.Put("data/SIG_BLKS.DAT", "6.1 2.1 5.2 7.2 8.7 54 59.4\r\nA\r\nJOHN DOE, CPT\r\nS3\r\n");
    dir.Put("data/OCR-A.FNT", "F");
    dir.Put("data/MSG.TXT", "FIRST LINE\r\n");
    dir.Put("data/AUTOLOAD.MSG", "AUTOLOADED LINE\r\n");
    std::filesystem::create_directory("bin");
    testing::ScopedEnvironment path("PATH", (dir.Path() / "bin").string());
    SoftFontAnswers answers;
    RunValues run(laserJet,
                  [&answers](const PrinterProfile& printer, const DataDirectory& data, platform::ByteSink& out) {
                    DownloadSoftFont(printer, data, out, answers);
                  },
                  RunSettings{dir.Path().string(), {(dir.Path() / "data").string()}});
    testing::ScriptedConsole console;
    console.Type(c.keys);
    EXPECT_EQ(testing::ExitCodeOf([&] { RunMainFlow(run, c.commandLine); }), -2);
    EXPECT_GT(console.FindRow(c.shown), 0) << console.Dump();
  }
}

}  // namespace
}  // namespace formix
