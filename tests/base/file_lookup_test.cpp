/*
 * Places small files along a search route and asks FindFileOnPath for a name, to see which file it
 * picks or why it picks none. The route is the name as given, then the elements of PATH in order,
 * then the data directory. Each file contains the name of its place, so reading the file found
 * tells where the search ended. The fixture's directory is current during a test, and PATH is
 * replaced for each test that depends on it. Lookups are also checked for file descriptors left
 * open.
 */
#include "base/file_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/message_form.h"
#include "support/open_files.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

using testing::ScopedEnvironment;
using testing::TemporaryDirectory;

// Each candidate file holds one line naming the place it lies in.
class FileLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "here" is not made, since it stands for the test directory itself.
    for (const char* place : {"first", "second", "data"}) std::filesystem::create_directory(dir_.Path() / place);
  }

  // The place serves as both the directory and the file's content, which is what Found later
  // returns.
  void PutIn(const std::string& place, const std::string& name) const {
    dir_.Put(place == "here" ? std::filesystem::path(name) : std::filesystem::path(place) / name, place);
  }
  std::string In(const std::string& place) const { return (dir_.Path() / place).string(); }
  // Where FindFileOnPath found `name`, or "" when it found nothing.
  std::string Found(std::string_view name) const {
    // Made before the lookup so that Added counts only what the lookup leaves open.
    const testing::OpenFiles files;
    const FileLookup lookup = FindFileOnPath(name, data_);
    // The words returned for a fault match no place name, so a leak or an unusable path fails the
    // caller's comparison and shows up in its message.
    if (files.Added() != 0) return "left open";
    if (!lookup) return "";
    platform::FileChannel file;
    if (!file.OpenRead(lookup.path)) return "not opened again";
    return file.ReadLine(80);
  }

  testing::ScriptedConsole console_;
  TemporaryDirectory dir_;
  // Must stay below dir_: members are initialised in order of declaration, and this one uses
  // dir_.Path().
  const DataDirectory data_{(dir_.Path() / "data").string()};
};

TEST_F(FileLookupTest, CurrentDirectoryThenPathInOrderThenDataDirectory) {
  ScopedEnvironment path("PATH", In("first") + ":" + In("second") + "/");
  // Files are added from the last place searched to the first, so each new one has to hide those
  // already there.
  PutIn("data", "X.MSG");
  EXPECT_EQ(Found("X.MSG"), "data");
  PutIn("second", "X.MSG");
  EXPECT_EQ(Found("X.MSG"), "second");  // an element ending in "/" needs no other
  PutIn("first", "X.MSG");
  EXPECT_EQ(Found("X.MSG"), "first");
  PutIn("here", "X.MSG");
  EXPECT_EQ(Found("X.MSG"), "here");
  EXPECT_EQ(Found("MISSING.MSG"), "");
}

TEST_F(FileLookupTest, NamesMatchRegardlessOfCaseAndBackslash) {
  ScopedEnvironment path("PATH", In("first"));
  PutIn("first", "sub/msg.txt");
  EXPECT_EQ(Found("SUB\\MSG.TXT"), "first");
  EXPECT_EQ(Found("sub/MSG.TXT"), "first");
}

TEST_F(FileLookupTest, NameWithDirectoryIsTriedAsWrittenThenBelowEachPathElement) {
  ScopedEnvironment path("PATH", In("first"));
  dir_.Put("X.MSG", "parent");
  dir_.Put("first/up/X.MSG", "below first");
  std::filesystem::create_directory("work");
  std::filesystem::current_path("work");
  EXPECT_EQ(Found("..\\X.MSG"), "parent");
  // Nothing under "work" matches this name, so it is joined to the PATH element and found as
  // first/up/X.MSG.
  EXPECT_EQ(Found("UP\\X.MSG"), "below first");
}

TEST_F(FileLookupTest, LongPathAndLongCandidatesAreUsedWhole) {
  std::string longPath;
  for (int i = 0; i < 12; ++i) longPath += In("no-such-directory-" + std::to_string(i)) + ":";
  ASSERT_GT(longPath.size(), 80u);
  // The joined text holds two empty elements before the last one, and they must not end the
  // search.
  ScopedEnvironment path("PATH", longPath + "::" + In("second"));
  PutIn("second", "A_NAME_OF_TWENTY_SIX.CHARS");
  // Confirms that the full candidate is longer than 35 characters, without which the test would
  // prove nothing about long ones.
  ASSERT_GT(In("second/A_NAME_OF_TWENTY_SIX.CHARS").size(), 35u);
  EXPECT_EQ(Found("A_NAME_OF_TWENTY_SIX.CHARS"), "second");
}

TEST_F(FileLookupTest, LongNamesAreUsedWhole) {
  const std::string name30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.MSG";
  PutIn("here", name30);
  // The name asked for is 35 characters long; cutting it to 30 would wrongly match the file just
  // made.
  EXPECT_EQ(Found(name30 + "EXTRA"), "");
  const std::string name200 = std::string(196, 'L') + ".MSG";
  PutIn("here", name200);
  EXPECT_EQ(Found(name200), "here");
}

// Along PATH lie programs: a directory, a device or a file with an execute
// bit there is no message file. As named, such a file is used or refused.
TEST_F(FileLookupTest, ProgramsAlongPathAreSkipped) {
  namespace fs = std::filesystem;
  ScopedEnvironment path("PATH", In("first") + ":" + In("second"));
  PutIn("first", "DATE");
  fs::permissions(dir_.Path() / "first" / "DATE", fs::perms::owner_exec, fs::perm_options::add);
  // The only copy is executable, so the search gives nothing until a plain copy appears in a later
  // element.
  EXPECT_EQ(Found("date"), "");
  PutIn("second", "DATE");
  EXPECT_EQ(Found("date"), "second");
  fs::create_directory(dir_.Path() / "first" / "SUB.MSG");
  PutIn("second", "SUB.MSG");
  EXPECT_EQ(Found("SUB.MSG"), "second");
  PutIn("here", "RUN.MSG");
  fs::permissions("RUN.MSG", fs::perms::owner_exec, fs::perm_options::add);
  // The execute bit counts only along PATH; in the current directory the file is used despite it.
  EXPECT_EQ(Found("RUN.MSG"), "here");
}

// What lies in a directory that the user may not search is unknown to them:
// such a PATH or data directory counts as one without the file, and only a
// name given with that directory says why. Root searches and reads every
// file, so those cases mean something for an ordinary user alone.
TEST_F(FileLookupTest, AFileThatCannotBeUsedSaysWhy) {
  namespace fs = std::filesystem;
  using platform::OpenFailure;
  ScopedEnvironment path("PATH", In("locked") + ":" + In("first"));
  fs::create_directory("A_DIRECTORY");
  // Opening a pipe for reading normally waits for a writer, so a lookup that did so would hang
  // here.
  ASSERT_EQ(mkfifo("A_PIPE", 0600), 0);
  PutIn("here", "LOCKED.MSG");
  fs::permissions("LOCKED.MSG", fs::perms::none);
  fs::create_directory(dir_.Path() / "first" / "ONLY_ALONG_PATH");
  fs::create_directory(dir_.Path() / "locked");
  PutIn("locked", "IN_LOCKED.MSG");
  PutIn("locked", "X.MSG");
  PutIn("first", "X.MSG");
  // Without the execute bit a directory can be listed but nothing in it can be reached. This comes
  // after the files are put there, since that needs the bit too.
  fs::permissions(dir_.Path() / "locked", fs::perms::owner_read | fs::perms::owner_write);
  const bool ordinaryUser = geteuid() != 0;
  // Each text in "said" begins with its own blank or colon, ready to follow a file name. The two
  // long names pass different limits: 300 characters exceed the usual 255 for one name, and 5000
  // exceed Linux's 4096 for a whole path.
  const struct {
    std::string name;
    OpenFailure failure;
    std::string_view said;
    bool forOrdinaryUser = false;
  } cases[] = {
      {"MISSING.MSG", OpenFailure::NotFound, " not found"},
      {"a_directory", OpenFailure::IsDirectory, " is a directory"},
      {"A_PIPE", OpenFailure::NotRegularFile, ": not a regular file"},
      {std::string(300, 'N'), OpenFailure::NameTooLong, ": name too long"},
      {std::string(5000, 'n'), OpenFailure::NameTooLong, ": name too long"},
      {"ONLY_ALONG_PATH", OpenFailure::NotFound, " not found"},
      {"LOCKED.MSG", OpenFailure::PermissionDenied, ": permission denied", true},
      {"IN_LOCKED.MSG", OpenFailure::NotFound, " not found", true},
      {"locked/IN_LOCKED.MSG", OpenFailure::DirectoryNotSearchable, ": permission denied", true},
  };
  for (const auto& c : cases) {
    // The trace is cut so that the 5000-character name does not flood the output.
    SCOPED_TRACE(c.name.substr(0, 20));
    if (c.forOrdinaryUser && !ordinaryUser) continue;
    const testing::OpenFiles files;
    const FileLookup lookup = FindFileOnPath(c.name, data_);
    EXPECT_EQ(lookup.failure, c.failure);
    EXPECT_EQ(WhyNotOpened(lookup), c.said);
    EXPECT_EQ(files.Added(), 0);
  }
  if (ordinaryUser) {
    // "locked" comes first in PATH and holds an X.MSG as well, but the search must pass over it
    // and go on.
    EXPECT_EQ(Found("X.MSG"), "first");
    PutIn("data", "HELP_MSG.OVL");
    fs::permissions(dir_.Path() / "data", fs::perms::none);
    // The refusal by the data directory is reported as NotFound, not as PermissionDenied.
    EXPECT_EQ(FindFileOnPath("HELP_MSG.OVL", data_).failure, OpenFailure::NotFound);
    fs::permissions(dir_.Path() / "data", fs::perms::owner_all);
  }
  // Removing the files inside needs search permission, so it is restored before the fixture ends.
  // The checks since it was taken away are EXPECTs, so a failure among them still reaches this
  // line.
  fs::permissions(dir_.Path() / "locked", fs::perms::owner_all);
}

TEST_F(FileLookupTest, UnsetPathStillTriesTheDataDirectoryAndDirectoriesAreNoFiles) {
  ScopedEnvironment path("PATH", "");
  // An unset variable differs from an empty one: getenv then returns a null pointer, which the
  // lookup has to cope with.
  unsetenv("PATH");
  std::filesystem::create_directory(dir_.Path() / "data" / "DIR.MSG");
  EXPECT_EQ(Found("DIR.MSG"), "");
  PutIn("data", "HELP_MSG.OVL");
  EXPECT_EQ(Found("help_msg.ovl"), "data");
}

}  // namespace
}  // namespace formix
