#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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

// One look at a directory finds several names, exactly or but for case; a
// directory of that name is no file, and an exact name wins over a near one.
TEST_F(FileSystemTest, OrdinaryFilesAreFoundByNameInOneLook) {
  Put("formix.sav", "x");
  Put("FORMIX1.SAV", "x");
  Put("Formix1.sav", "x");
  fs::create_directory("FORMIX2.SAV");
  const std::vector<std::string> found =
      OrdinaryFilesNamed(directory_.Path().string(), {"FORMIX.SAV", "FORMIX1.SAV", "FORMIX2.SAV", "FORMIX3.SAV"});
  EXPECT_EQ(found, (std::vector<std::string>{"formix.sav", "FORMIX1.SAV", "", ""}));
  EXPECT_EQ(OrdinaryFilesNamed((directory_.Path() / "none").string(), {"FORMIX.SAV"}), std::vector<std::string>{""});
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
  Put("m\xC3\xA9mo.txt", "");
  Put("M\xC3\xA9MO.TXT", "");
  EXPECT_EQ(ResolvePath("m\x82mo.txt"), "m\xC3\xA9mo.txt") << "the name as stored wins over another case";
  EXPECT_EQ(ResolvePath("M\x82MO.TXT"), "M\xC3\xA9MO.TXT");
  EXPECT_TRUE(FileExists("TR\x8AS.MSG"));
  EXPECT_TRUE(FileExists("LATIN\xE8"));
  EXPECT_EQ(ResolvePath("D\x82P\x93T\\NEW.MSG"), "D\xC3\xA9p\xC3\xB4t/NEW.MSG");
  FileChannel file;
  ASSERT_EQ(file.CreateReplacement("N\x82W.MSG"), 0);
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_TRUE(fs::exists(directory_.Path() / "N\xC3\xA9W.MSG")) << "a new name is stored in UTF-8";
  EXPECT_EQ(ChangeDirectory("d\x82p\x93t"), DirectoryRefusal::None);
  EXPECT_EQ(fs::path(CurrentDirectory().value()), directory_.Path() / "D\xC3\xA9p\xC3\xB4t");
}

TEST_F(FileSystemTest, CreatingOverwritesTheFileThatIsThereInAnotherCase) {
  Put("savemsg.tty", "old text");
  FileChannel file;
  ASSERT_EQ(file.CreateReplacement("SAVEMSG.TTY"), 0);
  file.Write("new\r\n");
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_FALSE(fs::exists(directory_.Path() / "SAVEMSG.TTY"));
  std::ifstream in("savemsg.tty");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "new\r");
}

// What cannot take a new file is refused before anything is opened or created.
TEST_F(FileSystemTest, AReplacementIsRefusedWhereNoOrdinaryFileCanBe) {
  fs::create_directory("ADIR");
  ASSERT_EQ(mkfifo("PIPE", 0600), 0);
  Put("THERE", "old");
  fs::create_symlink("NOWHERE", "DANGLING");
  struct Case {
    const char* name;
    bool keepExisting;
    int error;
    std::string_view kind;
  } const cases[] = {
      {"NODIR/X.MSG", false, ENOENT, ""},
      {"adir", false, EISDIR, "a directory"},
      {"pipe", false, EINVAL, "a named pipe"},
      {"/dev/null", false, EINVAL, "a device"},
      {"THERE", true, EEXIST, ""},
      // A name that must stay untaken is taken by whatever is there.
      {"adir", true, EEXIST, "a directory"},
      {"pipe", true, EEXIST, "a named pipe"},
      {"DANGLING", true, EEXIST, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileChannel file;
    EXPECT_EQ(file.CreateReplacement(c.name, c.keepExisting), c.error);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(NonFileKind(c.name), c.kind);
  }
  EXPECT_EQ(NonFileKind("THERE"), "");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ADIR", "DANGLING", "PIPE", "THERE"}));
}

// A read-only file stays as it is: the directory would let a new file be
// renamed over it, the file itself says no.
TEST_F(FileSystemTest, AReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file; run as another user to see the refusal";
  Put("LOCKED.MSG", "old");
  fs::permissions("LOCKED.MSG", fs::perms::owner_read);
  FileChannel file;
  EXPECT_EQ(file.CreateReplacement("LOCKED.MSG"), EACCES);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// A failed write at any point, at once or at the end, leaves the old file
// whole and no trace of the new one; a committed file keeps the old file's
// permission bits, and a symbolic link leads to the file that is replaced.
TEST_F(FileSystemTest, AReplacementTakesThePlaceOfTheOldFileOnlyWhenAllOfItIsWritten) {
  struct Case {
    const char* name;
    int failingWrite;
    int error;
  } const cases[] = {
      {"first write, disk full", 1, ENOSPC},
      {"third write, I/O error", 3, EIO},
      {"no fault", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("target.msg", "old text\r\n");
    fs::permissions("target.msg", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::remove("LINK.MSG");
    fs::create_symlink("target.msg", "LINK.MSG");
    SetWriteFault(c.failingWrite, c.error);
    FileChannel file;
    ASSERT_EQ(file.CreateReplacement("LINK.MSG"), 0);
    for (int line = 1; line <= 5; ++line) file.Write("LINE " + std::to_string(line) + "\r\n");
    EXPECT_EQ(file.Commit(), c.error);
    SetWriteFault(0, 0);
    std::ifstream in("target.msg", std::ios::binary);
    const std::string kept(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(kept, c.error ? "old text\r\n" : "LINE 1\r\nLINE 2\r\nLINE 3\r\nLINE 4\r\nLINE 5\r\n");
    EXPECT_TRUE(fs::is_symlink("LINK.MSG"));
    EXPECT_EQ(fs::status("target.msg").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2) << "no temporary file is left";
  }
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file with a second name is written over in place, so that both names
// hold the new text; a write that fails on the way (the file size limit,
// here, past the old text's length) puts the old text back from its copy.
// The old text is longer than a page, which the copy takes at a time.
TEST_F(FileSystemTest, AFileWithSeveralNamesIsWrittenOverInPlace) {
  const std::string old(4500, 'o');
  struct Case {
    const char* name;
    std::size_t newSize;
    int error;
  } const cases[] = {
      {"shorter", 10, 0},
      {"longer", 4800, 0},
      {"beyond the size limit", 6000, EFBIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("ORDER.MSG", old);
    fs::remove("ALSO.MSG");
    fs::create_hard_link("ORDER.MSG", "ALSO.MSG");
    const auto inode = [](const char* name) {
      struct stat st {};
      stat(name, &st);
      return st.st_ino;
    };
    const auto before = inode("ORDER.MSG");
    FileChannel file;
    ASSERT_EQ(file.CreateReplacement("ORDER.MSG"), 0);
    file.Write(std::string(c.newSize, 'n'));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 5000;
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    const int error = file.Commit();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(error, c.error);
    const std::string expected = c.error ? old : std::string(c.newSize, 'n');
    EXPECT_EQ(Contents("ORDER.MSG"), expected);
    EXPECT_EQ(Contents("ALSO.MSG"), expected);
    EXPECT_EQ(inode("ORDER.MSG"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2) << "no copy is left";
  }
}

// A replacement that is closed without Commit() leaves nothing behind.
TEST_F(FileSystemTest, AnUncommittedReplacementLeavesNoFile) {
  {
    FileChannel file;
    ASSERT_EQ(file.CreateReplacement("NEW.MSG"), 0);
    file.Write("text");
  }
  EXPECT_TRUE(fs::is_empty("."));
  FileChannel file;
  ASSERT_EQ(file.CreateReplacement("NEW.MSG", true), 0);
  file.Write("text");
  ASSERT_EQ(file.Commit(), 0);
  ASSERT_EQ(file.CreateReplacement("OTHER.MSG", true), 0);
  file.Close();
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::exists("NEW.MSG"));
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
  EXPECT_EQ(file.CreateReplacement(typed), EINVAL);
  EXPECT_EQ(ChangeDirectory(typed), DirectoryRefusal::NotFound);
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
  EXPECT_EQ(ChangeDirectory("F"), DirectoryRefusal::NotDirectory);
  EXPECT_EQ(ChangeDirectory("F/INNER"), DirectoryRefusal::NotDirectory);
  EXPECT_EQ(ChangeDirectory("NONE"), DirectoryRefusal::NotFound);
  EXPECT_EQ(ChangeDirectory(std::string(MaxPathLength, 'D')), DirectoryRefusal::NameTooLong);
  EXPECT_EQ(fs::current_path(), directory_.Path());
  EXPECT_EQ(ChangeDirectory("SUB"), DirectoryRefusal::None);
  EXPECT_EQ(fs::path(CurrentDirectory().value()), directory_.Path() / "Sub");
}

// Control bytes of a typed name stay glyphs on the report's row; a report
// longer than a row goes on below, whole, for its end names what failed.
TEST_F(FileSystemTest, TheFailureReportShowsTheWholeOperation) {
  const std::string longPath = "/" + std::string(120, 'D') + "/LPT1.PRN";
  for (const std::string& operation : {std::string("writing A\nB\aC"), "opening the printer " + longPath}) {
    SCOPED_TRACE(operation);
    testing::ScriptedConsole console;
    EXPECT_EQ(testing::ExitCodeOf([&] { FailIo(28, operation); }), 28);
    const std::string report = "I/O error 28 (No space left on device) " + operation;
    std::string shown;
    for (int row = 1; !console.TrimmedRow(row).empty(); ++row) shown += console.TrimmedRow(row);
    EXPECT_EQ(shown, report) << console.Dump();
    EXPECT_EQ(console.Beeps(), 0);
  }
}

}  // namespace
}  // namespace formix::platform
