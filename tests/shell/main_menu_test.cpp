/*
 * Drives MainMenu with scripted keys and checks what a user would see and what the caller gets
 * back. A key script is typed into a ScriptedConsole, the menu runs inside ExitCodeOf, and the
 * tests then read rows, attributes, beeps and the cursor from the console. A script that ends
 * before the menu does is the usual way to freeze the screen at the point of interest. The fixture
 * gives the menu a directory and HOME of its own, so help, message and rescue files come from the
 * test. Several tests make a second console for a second run and read that one instead of the
 * fixture's.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/byte_sink.h"
#include "printing/laserjet/laserjet_profile.h"
#include "printing/qms/qms_profile.h"
#include "shell/laserjet/soft_font_dialogue.h"
#include "base/console_io.h"
#include "base/message_form.h"
#include "support/scripted_console.h"
#include "shell/text_rescue.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

using platform::Attribute;
using testing::ScopedEnvironment;
using testing::ScriptedConsole;
using testing::TemporaryDirectory;

// OptionOf recognises this object by its address, so a test that wants the download option has to
// pass this very profile and not another LaserJetProfile.
const LaserJetProfile laserJet;
const QmsKissProfile qms;
// The menu needs a sink to hand to the download; no test here reads back what lands in it.
platform::MemorySink printed;

// The main-menu option each program carries: the LaserJet's soft-font download.
SoftFontAnswers answers;
// Uses the namespace-level answers without a capture, so the answers outlive a single test.
const PrinterOptionDialogue download = [](const PrinterProfile& printer, const DataDirectory& data,
                                           platform::ByteSink& out) { DownloadSoftFont(printer, data, out, answers); };
// A null option stands for a build without the download.
PrinterOptionDialogue OptionOf(const PrinterProfile& build) { return &build == &laserJet ? download : nullptr; }
const std::string arrow(1, PromptArrow);
// ExitCodeOf's results: -1 when the menu came back to its caller, 0 when the program ended itself,
// -2 when the menu asked for a key the script did not have.
constexpr int Returned = -1, EndedByProgram = 0, OutOfKeys = -2;

// Counts rows and not occurrences: a row with the text twice adds one. Rows are numbered from 1.
int RowsShowing(const ScriptedConsole& console, std::string_view text) {
  int count = 0;
  for (int row = 1; row <= platform::ScreenRows; ++row) count += console.Row(row).find(text) != std::string::npos;
  return count;
}

// A scripted main menu in a directory of its own with a help file whose topics
// show their names.
class MainMenuTest : public ::testing::Test {
 protected:
  // The three topics have different texts, so a test can tell from the screen which one a key
  // opened. The start directory is where the menu looks for rescue files.
  void SetUp() override {
    dir_.Put("HELP_MSG.OVL", ":main\r\nMAIN HELP\r\n:full\r\nFULL HELP\r\n:extread\r\nEXTREAD HELP\r\n:\r\n");
    settings_.startDirectory = dir_.Path().string();
  }
  // Runs the menu on `keys`; returns how it ended.
  int Run(std::string_view keys) {
    console_.Type(keys);
    // The results are copied inside the lambda, so they are set just when the menu returns. If it
    // ends the program or runs out of keys, choice_ stays 0 and both names stay empty.
    return testing::ExitCodeOf([this] { const MenuChoice choice = MainMenu(laserJet, download, settings_, printed);
      choice_ = choice.textSource;
      messageFileName_ = choice.messageFileName;
      messagePath_ = choice.messagePath; });
  }

  ScriptedConsole console_;
  // Has to stay above home_, whose initializer reads this path: members are built in the order
  // they are declared.
  TemporaryDirectory dir_;
  // No rescue file in the tester's own home takes part.
  ScopedEnvironment home_{"HOME", dir_.Path().string()};
  // Started in the directory of its own; no data directory.
  RunSettings settings_;
  char choice_ = 0;
  FileName messageFileName_;
  std::string messagePath_;
};

TEST_F(MainMenuTest, MenuOfEachBuild) {
  for (const PrinterProfile* build : {static_cast<const PrinterProfile*>(&laserJet), static_cast<const PrinterProfile*>(&qms)}) {
    ScriptedConsole console;
    // With no keys the menu draws itself once and stops at its first read, which leaves the
    // waiting screen to be checked.
    console.Type("");
    EXPECT_EQ(testing::ExitCodeOf([&] { MainMenu(*build, OptionOf(*build), settings_, printed); }), OutOfKeys);
    std::vector<std::string> expected = {
        "",
        "Main Menu",
        "",
        "Options:  F  " + arrow + " To read message text from external WordStar or ASCII file",
        "          E  " + arrow + " To enter the message text directly with mini-editor",
        "          L  " + arrow + " To load OCR-A softfont into printer memory",
        "          D  " + arrow + " Describe this program to me",
        "          ?  " + arrow + " Help!  Explain these options to me",
        "       <esc> " + arrow + " To exit FORMIX without any further action",
        "",
        "Waiting",
    };
    // Index 5 is the "L" row. Without it the rows below move up by one, so "Waiting" is on row 10
    // instead of 11.
    if (!build->HasLoadOption()) expected.erase(expected.begin() + 5);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(console.TrimmedRow(static_cast<int>(i) + 1), expected[i]) << build->PrinterName();
    }
    // At takes the column first, then the row. Row 4 is sampled at its label (column 1), its key
    // letter (11) and its arrow (14).
    const auto& s = console.Screen();
    EXPECT_EQ(s.At(1, 2).attribute, (Attribute{10, false, 0}));
    EXPECT_EQ(s.At(1, 4).attribute, (Attribute{11, false, 0}));
    EXPECT_EQ(s.At(11, 4).attribute, (Attribute{12, false, 0}));
    EXPECT_EQ(s.At(14, 4).attribute, (Attribute{3, false, 0}));
    // Column 8 is the "<" of "<esc>", on row 9 with the load option and on row 8 without it.
    EXPECT_EQ(s.At(8, 9 - (build->HasLoadOption() ? 0 : 1)).attribute, (Attribute{12, false, 0}));
    const int waiting = static_cast<int>(expected.size());
    EXPECT_EQ(s.At(1, waiting).attribute, (Attribute{14, false, 0}));
    // "Waiting" fills columns 1 to 7, so the cursor in column 9 leaves one column free after the
    // word.
    EXPECT_EQ(s.CursorColumn(), 9);
    EXPECT_EQ(s.CursorRow(), waiting);
  }
}

// One key and its outcome. The choice stays 0 for a key that does not make the menu return.
struct MenuKeyCase {
  const char* name;
  const PrinterProfile* build;
  std::string keys;
  int ending;
  char choice;
  int beeps;
  std::string shown;  // "" for nothing to look for
};

TEST_F(MainMenuTest, KeyDispatch) {
  const std::string completed = "FORMIX completed, returning to DOS.";
  const MenuKeyCase cases[] = {
      {"e", &laserJet, "e", Returned, 'E', 0, ""},
      {"E", &laserJet, "E", Returned, 'E', 0, ""},
      {"x is no option", &laserJet, "x", OutOfKeys, 0, 1, ""},
      {"h is no option", &laserJet, "h", OutOfKeys, 0, 1, ""},
      {"X ends the program", &laserJet, "X", EndedByProgram, 0, 0, completed},
      {"esc ends the program", &laserJet, "\x1b", EndedByProgram, 0, 0, completed},
      {"?", &laserJet, "?", OutOfKeys, 0, 0, "MAIN HELP"},
      // Up's scan code is an "H", the help key: the arrow is one key, and no option.
      {"up arrow beeps and shows no help", &laserJet, std::string("\0H", 2), OutOfKeys, 0, 1, ""},
      {"d describes the program", &laserJet, "d", OutOfKeys, 0, 0, "FULL HELP"},
      {"D", &laserJet, "D", OutOfKeys, 0, 0, "FULL HELP"},
      {"L without soft font beeps", &qms, "L", OutOfKeys, 0, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    console.Type(c.keys);
    char choice = 0;
    EXPECT_EQ(testing::ExitCodeOf([&] { choice = MainMenu(*c.build, OptionOf(*c.build), settings_, printed).textSource; }), c.ending);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(console.Beeps(), c.beeps);
    if (c.shown.empty()) {
      // An unknown key leaves the old menu on the screen: one beep means the title is on two rows,
      // no beep means one.
      EXPECT_EQ(RowsShowing(console, "Main Menu"), c.beeps + 1) << "after a beep the menu is written again below";
    } else {
      EXPECT_GT(console.FindRow(c.shown), 0) << console.Dump();
    }
  }
}

TEST_F(MainMenuTest, AfterHelpTheMenuComesBackOnACleanScreen) {
  // "?" opens the main help, "k" leaves it and "d" opens the description.
  EXPECT_EQ(Run("?kd"), OutOfKeys);  // out of keys at the description's page
  EXPECT_EQ(console_.TrimmedRow(1), "FULL HELP");
  ScriptedConsole console;
  console.Type("?k");
  testing::ExitCodeOf([this] { MainMenu(laserJet, download, settings_, printed); });
  // Row 2 is where the title stands on the first draw, so the help page was cleared and not
  // written under.
  EXPECT_EQ(console.TrimmedRow(2), "Main Menu");
  EXPECT_EQ(console.FindRow("MAIN HELP"), 0);
}

TEST_F(MainMenuTest, SoftFontDownloadInTheLaserJetBuild) {
  // The script ends after the option key, so the keys run out inside the download's own dialogue.
  EXPECT_EQ(Run("l"), OutOfKeys);
  EXPECT_EQ(console_.Beeps(), 0);
  EXPECT_EQ(console_.FindRow("Main Menu"), 0) << "the download has a screen of its own";
}

TEST_F(MainMenuTest, FileSubMenu) {
  EXPECT_EQ(Run("f"), OutOfKeys);
  const std::string expected[] = {
      "Input from external file",
      "",
      "    Options:   *   " + arrow + " To display current file directory",
      "               .   " + arrow + " To change the current directory",
      "             <esc> " + arrow + " To exit back to main menu",
      "               ?   " + arrow + " Help!  Explain this to me",
      "             _____ " + arrow + " Filename to read",
      "",
      "Enter filename to use for message text (or other option) " + arrow,
  };
  // Screen rows count from 1 and the array from 0.
  for (int row = 1; row <= 9; ++row) EXPECT_EQ(console_.TrimmedRow(row), expected[row - 1]);
  const auto& s = console_.Screen();
  EXPECT_EQ(s.At(1, 1).attribute, (Attribute{10, false, 0}));
  EXPECT_EQ(s.At(5, 3).attribute, (Attribute{11, false, 0}));
  EXPECT_EQ(s.At(16, 3).attribute, (Attribute{12, false, 0}));
  EXPECT_EQ(s.At(20, 3).attribute, (Attribute{3, false, 0}));
  EXPECT_EQ(s.At(1, 9).attribute, (Attribute{14, false, 0}));
  // The prompt's text and blank take 57 columns, the arrow is in 58 and a blank in 59, so typing
  // starts in column 60.
  EXPECT_EQ(s.CursorColumn(), 60);
}

// The first row tells the screens apart: it is blank on the main menu and holds a title on the
// sub-menu and on a help page.
struct FileKeyCase {
  const char* name;
  std::string keys;
  std::string firstRow;
  std::string cursorRow;  // the row the cursor is on when the keys run out
};

TEST_F(MainMenuTest, FilePromptKeys) {
  const std::string prompt = "Enter filename to use for message text (or other option) " + arrow;
  const FileKeyCase cases[] = {
      {"enter goes back to the main menu", "f\r", "", "Waiting"},
      {"esc goes back to the main menu", "f\x1b", "", "Waiting"},
      {"an erased name goes back to the main menu", "fa\b\r", "", "Waiting"},
      {"? shows its help", "f?", "EXTREAD HELP", "Strike any key to continue ..."},
      {"after help the sub-menu again", "f?k", "Input from external file", prompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    console.Type(c.keys);
    // Going back does not return from MainMenu; it waits for the next key, so even the cases that
    // leave the sub-menu run out of keys.
    EXPECT_EQ(testing::ExitCodeOf([this] { MainMenu(laserJet, download, settings_, printed); }), OutOfKeys);
    EXPECT_EQ(console.TrimmedRow(1), c.firstRow) << console.Dump();
    EXPECT_EQ(console.TrimmedRow(console.Screen().CursorRow()), c.cursorRow) << console.Dump();
  }
}

TEST_F(MainMenuTest, TypedNameIsLookedUpInCapitals) {
  dir_.Put("MSG.TXT", "the message");
  EXPECT_EQ(Run("fmsg.txt\r"), Returned);
  EXPECT_EQ(choice_, 'F');
  EXPECT_EQ(messageFileName_, "MSG.TXT");
  platform::FileChannel file;
  // Opening the returned path shows that it leads to the file and is not just the name repeated.
  ASSERT_TRUE(file.OpenRead(messagePath_));
  EXPECT_EQ(file.ReadLine(80), "the message");
}

TEST_F(MainMenuTest, NameFoundAlongPathKeepsTheTypedName) {
  dir_.Put("far/away/FAR.MSG", "far");
  // The file is in far/away and not in the current directory, so PATH is the one way to it. The
  // name stays FAR.MSG without a directory; the path carries the place.
  ScopedEnvironment path("PATH", (dir_.Path() / "far/away").string());
  EXPECT_EQ(Run("ffar.msg\r"), Returned);
  EXPECT_EQ(messageFileName_, "FAR.MSG");
  platform::FileChannel file;
  ASSERT_TRUE(file.OpenRead(messagePath_));
  EXPECT_EQ(file.ReadLine(80), "far");
}

TEST_F(MainMenuTest, FileNotFoundBlinksBeepsAndAsksAgain) {
  EXPECT_EQ(Run("fnosuch.msg\r"), OutOfKeys);
  EXPECT_EQ(console_.Beeps(), 1);
  const int row = console_.FindRow("File not found");
  ASSERT_GT(row, 0) << console_.Dump();
  // The screen keeps the name as typed, in small letters, although the lookup uses capitals. The
  // rows are counted from the message: prompt, blank, message, blank, new prompt.
  EXPECT_EQ(console_.TrimmedRow(row - 2), "Enter filename to use for message text (or other option) " + arrow + " nosuch.msg")
      << console_.Dump();
  EXPECT_EQ(console_.TrimmedRow(row - 1), "");
  EXPECT_EQ(console_.Screen().At(1, row).attribute, (Attribute{13, true, 0}));
  EXPECT_EQ(console_.TrimmedRow(row + 1), "");
  EXPECT_EQ(console_.TrimmedRow(row + 2), "Enter filename to use for message text (or other option) " + arrow);
}

TEST_F(MainMenuTest, DirectoryListingAndChangeAreWrittenBelowThePrompt) {
  dir_.Put("sub/ONE.MSG", "");
  // "f" opens the sub-menu, "." asks for a directory, "sub" and Enter change to it, and "*" lists
  // it. The listing has to show ONE.MSG, which proves that the change took effect.
  EXPECT_EQ(Run("f.sub\r*"), OutOfKeys);
  const std::string prompt = "Enter filename to use for message text (or other option) " + arrow;
  EXPECT_EQ(console_.TrimmedRow(9), prompt + " .");
  EXPECT_EQ(console_.TrimmedRow(12), "Enter directory to change to " + arrow + " sub");
  EXPECT_EQ(console_.TrimmedRow(15), prompt + " *");
  // The heading shows at most 30 characters of the path, so a long temporary path is cut here as
  // well.
  EXPECT_EQ(console_.TrimmedRow(17), "Directory of files in " + (dir_.Path() / "sub").string().substr(0, 30) + ":");
  EXPECT_EQ(console_.TrimmedRow(18), "ONE.MSG");
  EXPECT_EQ(console_.TrimmedRow(20), prompt);
  // The sub-menu's title still on row 1 shows that neither option cleared the screen.
  EXPECT_EQ(console_.FindRow("Input from external file"), 1);
}

// A rescue file of an earlier run is named under the title, in the start
// directory by its name and in the home directory by its path, until it is gone.
TEST_F(MainMenuTest, RescueFilesOfAnEarlierRunAreNamedUntilTheyAreGone) {
  std::filesystem::create_directory("home");
  const std::string home = (dir_.Path() / "home").string();
  // Replaces the fixture's HOME for this test, so that the start directory and the home directory
  // are two places.
  ScopedEnvironment homeVariable("HOME", home);
  dir_.Put("FORMIX3.SAV", "TEXT\r\n");
  dir_.Put("home/FORMIX.SAV", "TEXT\r\n");
  EXPECT_EQ(Run(""), OutOfKeys);
  const std::string note = "Unsaved text of an earlier run is in FORMIX3.SAV, " + home + "/FORMIX.SAV";
  // The temporary path makes the note's length vary. Up to 79 characters it is shown whole; a
  // longer one is cut to 76 plus "...", which is 79 again.
  EXPECT_EQ(console_.TrimmedRow(3), note.substr(0, 79).size() < note.size() ? note.substr(0, 76) + "..." : note);
  EXPECT_EQ(console_.Screen().At(1, 3).attribute, (Attribute{13, false, 0}));

  std::filesystem::remove("FORMIX3.SAV");
  std::filesystem::remove("home/FORMIX.SAV");
  ScriptedConsole again;
  again.Type("");
  EXPECT_EQ(testing::ExitCodeOf([this] { MainMenu(laserJet, download, settings_, printed); }), OutOfKeys);
  EXPECT_EQ(RowsShowing(again, "Unsaved text"), 0);
  // The options are on row 4 as in a menu that never had a note, so the note leaves no extra row
  // behind.
  EXPECT_EQ(again.TrimmedRow(4), "Options:  F  \x1A To read message text from external WordStar or ASCII file");
}

}  // namespace
}  // namespace formix
