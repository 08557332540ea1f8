#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  EXPECT_EQ(fs::path(CurrentDirectory()), directory_.Path() / "Sub");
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

}  // namespace
}  // namespace formix::platform
