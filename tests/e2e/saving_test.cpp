#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/editor_steps.h"
#include "e2e/terminal_session.h"
#include "support/fresh_directory.h"

namespace formix::e2e {
namespace {

constexpr std::string_view SavePrompt = "Enter filename to save message text (or other option) → ";

// F5, Enter for SAVEMSG.TTY, "y" at the existence question.
void SaveOverTheProposedFile(TerminalSession& session) {
  session.Send(key::F5);
  ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Do you want to overwrite current file, SAVEMSG.TTY?")) << session.ScreenText();
  session.Send("y");
}

void ExpectFailureThenTheEditor(TerminalSession& session, int error) {
  ASSERT_TRUE(session.WaitForText("ERR #" + std::to_string(error) + ":  Problem writing output file!"))
      << session.ScreenText();
  EXPECT_TRUE(session.WaitForText("Nothing was saved; the text is still in the editor.")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("done!"), std::string::npos) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Formix!  Mini Editor")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForTextOnRow(3, "FIRST LINE OF THE ORDER")) << session.ScreenText();
  EXPECT_TRUE(session.WaitForTextOnRow(4, "SECOND LINE")) << session.ScreenText();
}

const std::string OldFile = "OLD MESSAGE THAT MUST SURVIVE\r\n";
constexpr std::string_view Typed = "first line of the order\rsecond line";

// A write that fails in the middle of a save, through the file channel's
// fault seam, so that the same path runs on every machine.
TEST(Saving, AFailedWriteKeepsTheOldFileAndTheText) {
  SessionOptions options;
  options.files = {{"SAVEMSG.TTY", OldFile}};
  options.environment = {{"FORMIX_WRITE_FAULT", "2:EIO"}};
  TerminalSession session("formix-laserjet", options);
  TypeInEditor(session, Typed, "SECOND LINE");
  SaveOverTheProposedFile(session);
  ExpectFailureThenTheEditor(session, EIO);
  EXPECT_EQ(session.ReadFile("SAVEMSG.TTY"), OldFile);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(session.WorkingDirectory()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left";

  // F10 with a failing save stays in the editor too.
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("Do you want to overwrite current file, SAVEMSG.TTY?")) << session.ScreenText();
  session.Send("y");
  ExpectFailureThenTheEditor(session, EIO);
  EXPECT_FALSE(session.Exited());
}

// A small tmpfs of its own, filled up, for a save over an existing file on
// a disk that is really full. Mounting needs root.
class FullDisk {
 public:
  FullDisk() {
    path_ = formix::testing::MakeTemporaryDirectory("formix-full");
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      why_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
    std::ofstream(path_ / "SAVEMSG.TTY", std::ios::binary) << OldFile;
    std::ofstream filler(path_ / "FILLER", std::ios::binary);
    const std::string block(4096, 'F');
    for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), block.size()), filler.flush();
  }
  ~FullDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    std::filesystem::remove_all(path_);
  }
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  const std::filesystem::path& Path() const { return path_; }
  void MakeRoom() const { std::filesystem::remove(path_ / "FILLER"); }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string why_;
};

TEST(Saving, AFullDiskKeepsTheOldFileAndTheText) {
  FullDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs to fill (needs root): " << disk.Why();
  SessionOptions options;
  options.workingDirectory = disk.Path();
  TerminalSession session("formix-laserjet", options);
  // Enough text that it cannot hide in what the disk has left.
  std::string typed(Typed);
  for (int line = 3; line <= 40; ++line) typed += "\rline " + std::to_string(line) + " of a long message typed in full";
  TypeInEditor(session, typed, "LINE 40 OF A LONG MESSAGE");
  session.Send(key::CtrlHome);
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Current Line:  1")) << session.ScreenText();
  SaveOverTheProposedFile(session);
  ExpectFailureThenTheEditor(session, ENOSPC);
  std::ifstream in(disk.Path() / "SAVEMSG.TTY", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), OldFile);

  // With room on the disk again the same save goes through.
  disk.MakeRoom();
  SaveOverTheProposedFile(session);
  std::string text;
  EXPECT_TRUE(session.WaitUntil([&] {
    std::ifstream saved(disk.Path() / "SAVEMSG.TTY", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(saved), {});
    return text != OldFile;
  })) << session.ScreenText();
  ASSERT_TRUE(session.WaitForTextOnRow(1, "Formix!  Mini Editor")) << session.ScreenText();
  EXPECT_EQ(session.ScreenText().find("ERR #"), std::string::npos) << session.ScreenText();
  EXPECT_TRUE(text.starts_with("FIRST LINE OF THE ORDER ")) << text;
  EXPECT_NE(text.find("LINE 40 OF A LONG MESSAGE TYPED IN FULL"), std::string::npos);
}

// What is no ordinary file is refused by name and never opened: a pipe
// would hold the program until some other program reads it, a device takes
// bytes that no file keeps. The dialog asks again, the text stays.
TEST(Saving, APipeADeviceOrADirectoryIsRefusedAndTheDialogAsksAgain) {
  const struct {
    const char* typed;
    const char* refusal;
  } cases[] = {
      {"pipe.msg", "PIPE.MSG is a named pipe, not a file: nothing was saved."},
      {"/dev/full", "/DEV/FULL is a device, not a file: nothing was saved."},
      {"adir", "ADIR is a directory, not a file: nothing was saved."},
  };
  TerminalSession session("formix-laserjet");
  ASSERT_EQ(mkfifo((session.WorkingDirectory() / "PIPE.MSG").c_str(), 0600), 0);
  std::filesystem::create_directory(session.WorkingDirectory() / "ADIR");
  TypeInEditor(session, Typed, "SECOND LINE");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    session.Send(key::F5);
    ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
    session.Send(std::string(c.typed) + "\r");
    ASSERT_TRUE(session.WaitForText(c.refusal)) << session.ScreenText();
    EXPECT_EQ(session.ScreenText().find("File already exists."), std::string::npos) << session.ScreenText();
    ASSERT_TRUE(session.WaitUntil([&] {
      return session.RowText(session.Cursor().row).starts_with(SavePrompt.substr(0, 20));
    })) << session.ScreenText();
    session.Send(key::Esc);
    ASSERT_TRUE(session.WaitForTextOnRow(3, "FIRST LINE OF THE ORDER")) << session.ScreenText();
  }
  EXPECT_TRUE(std::filesystem::is_fifo(session.WorkingDirectory() / "PIPE.MSG"));
  EXPECT_TRUE(std::filesystem::is_empty(session.WorkingDirectory() / "ADIR"));
}

// A text too long to hand over shows the limit while it is edited; F10
// stops at the overflow screen and a save, then goes back to the editor with
// the text, saved or not; a line fewer and the warning goes.
TEST(Saving, TooLongATextIsShownAndComesBackToTheEditorAfterTheStop) {
  std::string lines;
  for (int line = 1; line <= 401; ++line) lines += "LINE " + std::to_string(line) + "\r\n";
  SessionOptions options;
  options.files = {{"AUTOLOAD.MSG", lines}};
  TerminalSession session("formix-laserjet", options);
  TypeInEditor(session, "x", "XLINE 1");
  ASSERT_TRUE(session.WaitForTextOnRow(24, "over 400: split with ^K W")) << session.ScreenText();
  EXPECT_EQ(session.CellAt(38, 1).foreground, 13);
  EXPECT_EQ(session.CellAt(56, 24).foreground, 13);
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass == 1 ? "left without a save" : "saved");
    session.Send(key::F10);
    ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
    session.Send(key::Esc);
    ASSERT_TRUE(session.WaitForText("Message is longer than 400 lines.")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForText("and then return to the mini-editor")) << session.ScreenText();
    session.Send(" ");
    ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
    session.Send(pass == 1 ? key::Esc : key::Enter);
    ASSERT_TRUE(session.WaitForTextOnRow(3, "XLINE 1")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForTextOnRow(24, "over 400: split with ^K W")) << session.ScreenText();
    EXPECT_FALSE(session.Exited());
  }
  const std::string saved = session.ReadFile("SAVEMSG.TTY");
  EXPECT_TRUE(saved.starts_with("XLINE 1 ")) << saved.substr(0, 80);
  EXPECT_NE(saved.find("LINE 401 "), std::string::npos);
  // One line deleted: 400 lines are a message again.
  session.Send(key::F7);
  ASSERT_TRUE(session.WaitUntil([&] { return session.RowText(24).find("over 400") == std::string::npos; }))
      << session.ScreenText();
  EXPECT_EQ(session.CellAt(38, 1).foreground, 3);
  session.Send(key::AltX);
  ASSERT_TRUE(session.WaitForText("Program abort requested")) << session.ScreenText();
  session.Send("n");
  EXPECT_EQ(session.WaitForExit(), 0) << session.ScreenText();
}

// The abort dialog ends the program only with the text in a file or by the
// operator's "N": a failed save and Esc in the save dialog bring the
// question back.
TEST(Saving, TheAbortQuestionComesBackAfterAFailedSave) {
  SessionOptions options;
  options.environment = {{"FORMIX_WRITE_FAULT", "1:ENOSPC"}};
  TerminalSession session("formix-laserjet", options);
  TypeInEditor(session, Typed, "SECOND LINE");
  session.Send(key::AltX);
  ASSERT_TRUE(session.WaitForText("Program abort requested, do you want to save message text?")) << session.ScreenText();
  session.Send("y");
  ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
  session.Send(key::Enter);
  ASSERT_TRUE(session.WaitForText("ERR #28:  Problem writing output file!")) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Program abort requested, do you want to save message text?")) << session.ScreenText();
  EXPECT_FALSE(session.FileExists("SAVEMSG.TTY"));

  session.Send("y");
  ASSERT_TRUE(session.WaitForText(SavePrompt)) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForText("Program abort requested, do you want to save message text?")) << session.ScreenText();
  session.Send(key::Esc);
  ASSERT_TRUE(session.WaitForTextOnRow(3, "FIRST LINE OF THE ORDER")) << session.ScreenText();

  session.Send(key::AltX);
  ASSERT_TRUE(session.WaitForText("Program abort requested")) << session.ScreenText();
  session.Send("n");
  ASSERT_TRUE(session.WaitForText("FORMIX halted.")) << session.ScreenText();
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
}  // namespace formix::e2e
