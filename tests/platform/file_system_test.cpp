#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix::platform {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
 protected:
  static void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  testing::TemporaryDirectory directory_;
};

TEST_F(FileSystemTest, NamesMatchExistingEntriesThatDifferOnlyInCase) {
  fs::create_directories("Msgs/Old");
  Put("Msgs/Old/msg.txt", "x");
  EXPECT_EQ(ResolvePath("MSGS\\OLD\\MSG.TXT"), "Msgs/Old/msg.txt");
  EXPECT_EQ(ResolvePath("msgs/old/MSG.TXT"), "Msgs/Old/msg.txt");
  EXPECT_TRUE(FileExists("MSGS\\OLD\\MSG.TXT"));
  EXPECT_FALSE(FileExists("MSGS"));  // a directory is no file
  EXPECT_EQ(ResolvePath("MSGS/NEW.TXT"), "Msgs/NEW.TXT");  // a new file keeps its typed name
  EXPECT_EQ(ResolvePath((directory_.Path() / "MSGS/OLD/MSG.TXT").string()), (directory_.Path() / "Msgs/Old/msg.txt").string());
}

// Names on disk are UTF-8; the program lists and types them in code page 437
// ("\x8A" is e with grave accent, "\x82" e with acute accent).
TEST_F(FileSystemTest, NamesWithAccentsAreListedAndFoundAsTheyShow) {
  fs::create_directory("D\xC3\xA9p\xC3\xB4t");  // "Dépôt"
  Put("tr\xC3\xA8s.msg", "x");
  Put("euro\xE2\x82\xAC", "");  // no such letter in code page 437
  Put("latin\xE8", "");         // no UTF-8 at all
  std::vector<std::string> names = ListOrdinaryFiles();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"euro?", "latin\xE8", "tr\x8As.msg"}));

  EXPECT_EQ(ResolvePath("TR\x8AS.MSG"), "tr\xC3\xA8s.msg");
  EXPECT_TRUE(FileExists("TR\x8AS.MSG"));
  EXPECT_TRUE(FileExists("LATIN\xE8"));
  EXPECT_EQ(ResolvePath("D\x82P\x93T\\NEW.MSG"), "D\xC3\xA9p\xC3\xB4t/NEW.MSG");
  FileChannel file;
  ASSERT_EQ(file.Create("N\x82W.MSG"), 0);
  file.Close();
  EXPECT_TRUE(fs::exists(directory_.Path() / "N\xC3\xA9W.MSG")) << "a new name is stored in UTF-8";
  EXPECT_TRUE(ChangeDirectory("d\x82p\x93t"));
  EXPECT_EQ(fs::path(CurrentDirectory().value()), directory_.Path() / "D\xC3\xA9p\xC3\xB4t");
}

TEST_F(FileSystemTest, CreatingOverwritesTheFileThatIsThereInAnotherCase) {
  Put("savemsg.tty", "old text");
  FileChannel file;
  ASSERT_EQ(file.Create("SAVEMSG.TTY"), 0);
  file.Write("new\r\n");
  file.Close();
  EXPECT_FALSE(fs::exists(directory_.Path() / "SAVEMSG.TTY"));
  std::ifstream in("savemsg.tty");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "new\r");
}

TEST_F(FileSystemTest, CreateReportsTheSystemErrorNumber) {
  FileChannel file;
  EXPECT_EQ(file.Create("NODIR/X.MSG"), ENOENT);
  EXPECT_FALSE(file.IsOpen());
  fs::create_directory("ADIR");
  EXPECT_EQ(file.Create("adir"), EISDIR);
}

TEST_F(FileSystemTest, OpenReadRefusesDirectoriesAndMissingFiles) {
  fs::create_directory("D");
  FileChannel file;
  EXPECT_FALSE(file.OpenRead("D"));
  EXPECT_FALSE(file.OpenRead("MISSING"));
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileSystemTest, ANameWithANulByteNamesNoFile) {
  const std::string typed("AB\0;", 4);  // "AB" and F1, as a file prompt keeps them
  Put("AB", "x");
  FileChannel file;
  EXPECT_FALSE(file.OpenRead(typed));
  EXPECT_FALSE(FileExists(typed));
  EXPECT_EQ(file.Create(typed), EINVAL);
  EXPECT_FALSE(ChangeDirectory(typed));
  std::ifstream in("AB");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
}

TEST_F(FileSystemTest, TextLinesEndAtCrLfCrOrLfAndCtrlZEndsTheFile) {
  const char bytes[] = "one\r\ntwo\rthree\nfour is long\r\n\x1a" "after";
  Put("t.txt", std::string(bytes, sizeof bytes - 1));
  FileChannel file;
  ASSERT_TRUE(file.OpenRead("T.TXT"));
  EXPECT_EQ(file.ReadLine(80), "one");
  EXPECT_EQ(file.ReadLine(80), "two");
  EXPECT_EQ(file.ReadLine(80), "three");
  EXPECT_EQ(file.ReadLine(4), "four");  // the rest of a long line is skipped
  EXPECT_TRUE(file.AtTextEnd());
  EXPECT_FALSE(file.AtEnd());
  EXPECT_EQ(file.ReadByte(), 26);
  file.Close();
}

TEST_F(FileSystemTest, ListingHasOrdinaryVisibleFilesOnly) {
  Put("A.MSG", "");
  Put(".hidden", "");
  fs::create_directory("SUB");
  std::vector<std::string> names = ListOrdinaryFiles();
  EXPECT_EQ(names, std::vector<std::string>{"A.MSG"});
}

TEST_F(FileSystemTest, ChangeDirectoryFollowsCaseAndRefusesWhatIsNoDirectory) {
  fs::create_directory("Sub");
  Put("F", "");
  EXPECT_FALSE(ChangeDirectory("F"));
  EXPECT_FALSE(ChangeDirectory("NONE"));
  EXPECT_EQ(fs::current_path(), directory_.Path());
  EXPECT_TRUE(ChangeDirectory("SUB"));
  EXPECT_EQ(fs::path(CurrentDirectory().value()), directory_.Path() / "Sub");
}

TEST_F(FileSystemTest, WriteFailureEndsTheRunAsAnOutputFailure) {
  testing::ScriptedConsole console;
  FileChannel file;
  int code = testing::ExitCodeOf([&] {
    ASSERT_EQ(file.Create("/dev/full"), 0);
    file.Write(std::string(100000, 'x'));
    file.Close();
  });
  EXPECT_EQ(code, 28);
  EXPECT_NE(console.Dump().find("I/O error 28 (No space left on device) writing /dev/full"), std::string::npos)
      << console.Dump();
}

TEST_F(FileSystemTest, TheFailureReportStaysOnOneLine) {
  testing::ScriptedConsole console;
  EXPECT_EQ(testing::ExitCodeOf([] { FailIo(28, "writing A\nB\aC"); }), 28);
  EXPECT_EQ(console.TrimmedRow(1), "I/O error 28 (No space left on device) writing A\nB\aC");
  EXPECT_EQ(console.Beeps(), 0);
}

}  // namespace
}  // namespace formix::platform
