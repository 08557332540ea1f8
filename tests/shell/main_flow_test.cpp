#include "shell/main_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "base/file_lookup.h"
#include "base/message_form.h"
#include "editor/editor_state.h"
#include "printing/laserjet/laserjet_profile.h"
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

}  // namespace
}  // namespace formix
