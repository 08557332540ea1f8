/*
 * Runs ListDirectory and ChangeDirectory against real temporary directories and checks both the
 * simulated screen and the process's current directory. That current directory is shared state: a
 * TemporaryDirectory makes itself current, so relative names in the tests land inside it.
 * ChangeDirectory reads its answer from the console, so the keys are queued before it is called.
 * Headings are checked by exact column, because long paths are shortened to end by column 79.
 */
#include "base/directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "base/console_io.h"
#include "platform/file_system.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

namespace fs = std::filesystem;
using platform::Attribute;
using testing::ScriptedConsole;
using testing::TemporaryDirectory;

// The members are colour, blinking and background.
constexpr Attribute Label{11, false, 0}, Input{7, false, 1}, Normal{3, false, 0};

// Sorted with case folded, as DOS listed them in a stable order; a name too
// long for its column shows its first 13 characters and "~".
TEST(ListDirectory, FiveSortedNamesToARowOrdinaryFilesOnly) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  const fs::path here = "a_subdirectory_with_a_long_name";
  for (const char* name : {"f.MSG", "c_is_a_very_long_name.txt", "A.MSG", "e_also_long_enough.msg", "D.MSG",
                           "EXACTLY14.CHAR", "b.msg"}) {
    dir.Put(here / name, "");
  }
  // Neither of these may show up: the rows below are compared whole, so an extra name would shift
  // the columns.
  dir.Put(here / ".HIDDEN.MSG", "");
  fs::create_directory(here / "SUBDIRECTORY.MSG");
  fs::current_path(here);
  // Leaves the cursor in the middle of row 1, so the listing has to begin on a fresh line.
  Write("prompt");
  ListDirectory();

  EXPECT_EQ(console.TrimmedRow(2), "");
  const std::string heading = "Directory of files in " + (dir.Path() / here).string() + ":";
  // A longer heading would be shortened with "...", and the comparisons below would then fail for
  // a reason that has nothing to do with them.
  ASSERT_LE(heading.size(), 79u) << "the test directory is too deep for this test";
  EXPECT_EQ(console.TrimmedRow(3), heading);
  EXPECT_EQ(console.Screen().At(1, 3).attribute, Label);
  // "Directory of files in " takes 22 columns, so the path starts at 23 in its own colour, and the
  // closing colon returns to the label colour.
  EXPECT_EQ(console.Screen().At(23, 3).attribute, Input);
  EXPECT_EQ(console.Screen().At(static_cast<int>(heading.size()), 3).attribute, Label);

  // Case is folded to upper: "X" sorts before "_", which puts EXACTLY14.CHAR ahead of
  // e_also_long_enough.msg, whereas folding to lower would swap them. Its 14 characters just fit a
  // 15-column cell, so it gets no "~". The fifth name is unpadded because TrimmedRow drops
  // trailing blanks.
  EXPECT_EQ(console.TrimmedRow(4), PadRight("A.MSG", 15) + PadRight("b.msg", 15) + PadRight("c_is_a_very_l~", 15) +
                                       PadRight("D.MSG", 15) + "EXACTLY14.CHAR")
      << console.Dump();
  EXPECT_EQ(console.TrimmedRow(5), PadRight("e_also_long_e~", 15) + "f.MSG");
  EXPECT_EQ(console.Screen().At(1, 4).attribute, Normal);
  EXPECT_EQ(console.Screen().CursorRow(), 6);
  EXPECT_EQ(console.Screen().CursorColumn(), 1);
}

// A directory too long for its heading shows its end after "...", both
// headings ending by column 79.
TEST(DirectoryHeadings, LongDirectoriesShowTheirEnd) {
  TemporaryDirectory dir;
  // These parts alone come to 89 characters, so the path is too long for either heading wherever
  // the temporary directory lies.
  const fs::path deep = fs::path(std::string(40, 'a')) / std::string(40, 'b') / "the end";
  fs::create_directories(deep);
  fs::current_path(deep);
  const std::string path = fs::current_path().string();
  {
    ScriptedConsole console;
    ListDirectory();
    // The 22 columns of label, 3 dots, 53 characters of path and the colon make exactly 79.
    EXPECT_EQ(console.TrimmedRow(3), "Directory of files in ..." + path.substr(path.size() - 53) + ":");
    EXPECT_EQ(console.Screen().CursorRow(), 5) << console.Dump();
  }
  {
    // A new console starts again at row 1, so the same row numbers hold for the second screen.
    ScriptedConsole console;
    // ChangeDirectory waits for an answer after its heading, and Enter alone keeps the directory.
    console.Type("\r");
    ChangeDirectory();
    const std::string arrow(1, PromptArrow);
    // The label takes 29 columns, the arrow and blank 2, the dots 3 and the path 45, again 79.
    EXPECT_EQ(console.TrimmedRow(3), "        Current directory is " + arrow + " ..." + path.substr(path.size() - 45));
    // The question standing on row 4 proves that the heading did not wrap.
    EXPECT_EQ(console.TrimmedRow(4).substr(0, 29), "Enter directory to change to ") << console.Dump();
  }
}

// Control bytes in names show as glyphs: they neither ring nor move the cursor.
TEST(ListDirectory, NamesWithControlBytesKeepTheirColumns) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  // A bell and a carriage return in the directory's name test the heading, and the line feed in
  // the file's name tests the list.
  const fs::path here = "dir\a\r";
  dir.Put(here / "A\nB", "");
  fs::current_path(here);
  ListDirectory();
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_EQ(console.TrimmedRow(3), "Directory of files in " + (dir.Path() / here).string() + ":") << console.Dump();
  EXPECT_EQ(console.TrimmedRow(4), "A\nB") << console.Dump();
  // A line feed that was obeyed instead of drawn would have left the cursor lower than this.
  EXPECT_EQ(console.Screen().CursorRow(), 5);
}

TEST(ListDirectory, EmptyDirectoryGivesHeadingAndBlankLine) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  ListDirectory();
  EXPECT_EQ(console.TrimmedRow(3), "Directory of files in " + dir.Path().string() + ":");
  EXPECT_EQ(console.TrimmedRow(4), "");
  EXPECT_EQ(console.Screen().CursorRow(), 5);
}

TEST(ChangeDirectory, ShowsTheCurrentDirectoryAndAsks) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  fs::create_directory("Sub");
  console.Type("sub\r");
  ChangeDirectory();
  const std::string arrow(1, PromptArrow);
  EXPECT_EQ(console.TrimmedRow(3), "        Current directory is " + arrow + " " + dir.Path().string());
  EXPECT_EQ(console.Screen().At(9, 3).attribute, Label);
  EXPECT_EQ(console.Screen().At(32, 3).attribute, Input);
  // The screen keeps "sub" as typed, although the directory entered is "Sub".
  EXPECT_EQ(console.TrimmedRow(4), "Enter directory to change to " + arrow + " sub");
  EXPECT_EQ(console.Screen().At(1, 4).attribute, (Attribute{14, false, 0}));
  EXPECT_EQ(console.Screen().At(32, 4).attribute, Input);
  EXPECT_EQ(console.Screen().At(1, 5).attribute, Normal) << "the rest of the line is cleared";
  EXPECT_EQ(console.Screen().CursorRow(), 6);
  EXPECT_EQ(fs::current_path(), dir.Path() / "Sub");
}

// A current directory removed under the program: both screens say so, and
// a directory typed then still takes the operator on.
TEST(ChangeDirectory, ARemovedCurrentDirectoryIsShownAsSuch) {
  ScriptedConsole console;
  TemporaryDirectory dir;
  fs::create_directories("Gone");
  fs::create_directories("Sub");
  fs::current_path("Gone");
  // POSIX systems let an empty directory be removed while it is the current one; after that its
  // path can no longer be read.
  fs::remove(dir.Path() / "Gone");
  ListDirectory();
  EXPECT_NE(console.FindRow("Directory of files in (removed or unreadable):"), 0) << console.Dump();
  // The answer is an absolute path because a relative name has no directory left to start from.
  console.Type(dir.Path().string() + "/sub\r");
  ChangeDirectory();
  EXPECT_NE(console.FindRow("        Current directory is " + std::string(1, PromptArrow) + " (removed or unreadable)"), 0)
      << console.Dump();
  EXPECT_EQ(fs::current_path(), dir.Path() / "Sub");
}

struct ChangeCase {
  const char* name;
  std::string typed;
  std::string expectedDirectory;  // below the test directory
  std::string report;             // blinking, with a beep; none when empty
};

// A refused change says why, where "not found" stands for a missing one.
TEST(ChangeDirectory, TypedDirectories) {
  const std::string longName(200, 'd');
  const std::string notFound = "That directory was not found!";
  // An empty expectedDirectory means that the current directory must still be the test directory,
  // which is so for each refused change.
  const ChangeCase cases[] = {
      {"enter alone keeps the directory", "", "", ""},
      {"names match regardless of case", "sub", "Sub", ""},
      {"backslash separates directories", "SUB\\INNER", "Sub/Inner", ""},
      {"a long name is used whole", longName + "xyz", longName + "xyz", ""},
      {"no such directory", "nowhere", "", notFound},
      {"a file is no directory", "FILE.MSG", "", "That is not a directory!"},
      {"a directory that may not be entered", "LOCKED", "", "That directory cannot be entered: permission denied!"},
      {"a name longer than the system takes", std::string(platform::MaxPathLength, 'n'), "",
       "That directory name is too long!"},
      {"drive letter alone", "C:", "", notFound},
      {"drive letter and path", "c:\\sub", "", notFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The check comes before the directories are made, so a skipped case leaves nothing behind.
    if (std::string_view(c.typed) == "LOCKED" && geteuid() == 0) continue;  // root enters it anyway
    ScriptedConsole console;
    TemporaryDirectory dir;
    fs::create_directories("Sub/Inner");
    fs::create_directory(longName);
    // Both long names exist, so a name cut to 200 characters would enter the wrong directory
    // instead of merely failing.
    fs::create_directory(longName + "xyz");
    fs::create_directory("C:");  // a drive letter is never a directory name here
    fs::create_directory("Locked");
    fs::permissions("Locked", fs::perms::none);
    dir.Put("FILE.MSG", "");
    console.Type(c.typed + "\r");
    ChangeDirectory();
    // Permissions are given back before the checks, because a failed ASSERT or the continue below
    // would skip a later call. The path is absolute since ChangeDirectory may have moved the
    // process elsewhere.
    fs::permissions(dir.Path() / "Locked", fs::perms::owner_all);
    EXPECT_EQ(fs::current_path(), c.expectedDirectory.empty() ? dir.Path() : dir.Path() / c.expectedDirectory);
    EXPECT_EQ(console.Beeps(), c.report.empty() ? 0 : 1);
    if (c.report.empty()) continue;
    const int row = console.FindRow(c.report);
    // FindRow gives 0 when the text is nowhere on the screen, and 0 is no row to ask for an
    // attribute.
    ASSERT_GT(row, 0) << console.Dump();
    EXPECT_EQ(console.Screen().At(1, row).attribute, (Attribute{13, true, 0}));
  }
}

}  // namespace
}  // namespace formix
