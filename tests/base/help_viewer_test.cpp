/*
 * Calls ShowHelp on help files written for each case and on the shipped one, with a console device
 * that copies the screen whenever a key is asked for. Each copy is one page as the reader would
 * see it, so paging is checked by comparing copies with the topic's lines. A topic starts at a
 * line made of a colon and its name, and runs to the next marker or the end of the file. The
 * queued keys limit how often ShowHelp may ask. The final test checks the layout of the shipped
 * file's text directly.
 */
#include "base/help_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/console.h"
#include "base/message_form.h"
#include "support/open_files.h"
#include "support/scripted_console.h"
#include "support/temporary_directory.h"

namespace formix {
namespace {

using platform::Attribute;
using platform::ScreenModel;
using testing::TemporaryDirectory;
using Lines = std::vector<std::string>;

// Keeps the screen as it stood at every key read: one picture per help page.
class PageRecorder final : public platform::ConsoleDevice {
 public:
  // The device is registered by address, so the recorder must outlive the ShowHelp call; the
  // destructor withdraws the address before the object goes.
  explicit PageRecorder(std::string keys) : keys_(std::move(keys)) { platform::UseConsoleDevice(this); }
  ~PageRecorder() override { platform::UseConsoleDevice(nullptr); }
  std::uint8_t ReadKey(const ScreenModel& screen) override {
    // The picture is taken before the keys are checked, so the page on which they run out is
    // recorded too.
    pages.push_back(screen);
    // Throwing ends a test that asks for too many keys, where waiting would hang it.
    if (next_ == keys_.size()) throw testing::KeysExhausted{};
    // The cast keeps keys above 127 positive where char is signed.
    return static_cast<std::uint8_t>(keys_[next_++]);
  }
  void Beep(const ScreenModel&) override {}
  void Show(const ScreenModel&) override {}

  std::vector<ScreenModel> pages;

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

std::string Trimmed(const ScreenModel& screen, int row) {
  std::string text = screen.RowText(row);
  // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The heading and text rows of a help page (rows 1 to 23).
Lines Shown(const ScreenModel& page) {
  // Blank rows are dropped only at the end; a blank line between two text rows still counts. Row
  // 25 holds the key prompt and is left out.
  Lines rows;
  for (int row = 1; row <= 23; ++row) rows.push_back(Trimmed(page, row));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::string FileLines(const Lines& lines, std::string_view lineEnd = "\r\n") {
  std::string text;
  for (const auto& line : lines) text += line + std::string(lineEnd);
  return text;
}

// Both ends are included: Numbered(25, 30) gives six lines.
Lines Numbered(int from, int to) {
  Lines lines;
  for (int i = from; i <= to; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class HelpViewerTest : public ::testing::Test {
 protected:
  testing::ScriptedConsole console_;
  TemporaryDirectory dir_;
  // Declared after dir_ because its value is built from dir_.Path().
  const DataDirectory data_{dir_.Path().string()};
};

struct PagingCase {
  const char* name;
  Lines file;
  std::string topic;
  std::string keys;
  std::vector<Lines> pages;
  // Last, with a default, so that only the cases about other line ends need to name one.
  std::string lineEnd = "\r\n";
};

TEST_F(HelpViewerTest, Paging) {
  // Near misses for "main": a longer name and one with a trailing blank. The whole marker line has
  // to match, or text from the wrong topic would appear.
  const Lines before = {":other", "not this", ":mainly", "nor this", ":main ", "trailing blank"};
  const PagingCase cases[] = {
      {"10 lines", Joined({before, {":main"}, Numbered(1, 10), {":next", "x"}}), "main", "k", {Numbered(1, 10)}},
      {"23 lines end at the held marker", Joined({{":main"}, Numbered(1, 23), {":next", "x"}}), "main", "kk",
       {Numbered(1, 23)}},
      {"30 lines: the 24th separates the pages", Joined({{":main"}, Numbered(1, 30), {":"}}), "main", "kk",
       {Numbered(1, 23), Numbered(25, 30)}},
      {"esc leaves at the first page", Joined({{":main"}, Numbered(1, 30), {":"}}), "main", "\x1b", {Numbered(1, 23)}},
      {"topic running to the end of the file", Joined({{":main"}, Numbered(1, 5)}), "main", "kk", {Numbered(1, 5)}},
      {"marker case must match", {":Main", "wrong", ":main", "right", ":"}, "main", "k", {{"right"}}},
      {"key cut to 10 characters", {":abcdefghij", "found", ":"}, "abcdefghijKLM", "k", {{"found"}}},
      {"UTF-8 lines show their characters", {":main", "caf\u00e9 \u2192 \u2500", ":"}, "main", "k",
       {{"caf\x82 \x1a \xc4"}}},
      {"line feed line ends", Joined({{":main"}, Numbered(1, 30), {":"}}), "main", "kk",
       {Numbered(1, 23), Numbered(25, 30)}, "\n"},
      {"carriage return line ends", Joined({{":main"}, Numbered(1, 30), {":"}}), "main", "kk",
       {Numbered(1, 23), Numbered(25, 30)}, "\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::OpenFiles files;
    dir_.Put("HELP_MSG.OVL", FileLines(c.file, c.lineEnd));
    PageRecorder recorder(c.keys);
    ShowHelp(c.topic, data_);
    // An ASSERT, because the loop below indexes the recorded pages by the expected count.
    ASSERT_EQ(recorder.pages.size(), c.pages.size());
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      const ScreenModel& page = recorder.pages[p];
      EXPECT_EQ(Shown(page), c.pages[p]) << "page " << p + 1;
      // The first line of a page is its heading and has its own colour; text from row 2 on uses
      // the normal one.
      EXPECT_EQ(page.At(1, 1).attribute, (Attribute{10, false, 0}));
      EXPECT_EQ(page.At(1, 2).attribute, (Attribute{3, false, 0}));
      EXPECT_EQ(Trimmed(page, 25), "Strike any key to continue ...");
      EXPECT_EQ(page.At(1, 25).attribute, (Attribute{14, false, 0}));
    }
    EXPECT_EQ(files.Added(), 0);
    // On return the help text is gone and the normal colour is back, ready for the caller's
    // screen.
    EXPECT_EQ(Trimmed(platform::Screen(), 1), "");
    EXPECT_EQ(platform::Screen().Current(), (Attribute{3, false, 0}));
  }
}

TEST_F(HelpViewerTest, MissingFileOrTopicShowsANoteAndOneKey) {
  struct {
    const char* name;
    const char* file;  // "file", "directory" or "none"
    std::string firstLine;
  } cases[] = {
      {"no help file", "none", "Help file (HELP_MSG.OVL) not found."},
      {"a directory", "directory", "Help file (HELP_MSG.OVL) is a directory."},
      {"no such topic", "file", "There is no help on \"edread\" in HELP_MSG.OVL."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::OpenFiles files;
    // Clears what the case before left, be it a file or a directory; remove_all does not fail when
    // the name is missing.
    std::filesystem::remove_all("HELP_MSG.OVL");
    // Comparing through string_view compares the text; two char pointers would compare addresses.
    // The file has ":EDREAD" only, so the lower-case topic must not be found.
    if (c.file == std::string_view("file")) dir_.Put("HELP_MSG.OVL", FileLines({":main", "text", ":EDREAD", "text", ":"}));
    if (c.file == std::string_view("directory")) std::filesystem::create_directory("HELP_MSG.OVL");
    // The note may ask for one key; a second request would throw.
    PageRecorder recorder("k");
    ShowHelp("edread", data_);
    ASSERT_EQ(recorder.pages.size(), 1u);
    const ScreenModel& note = recorder.pages[0];
    EXPECT_EQ(Trimmed(note, 1), c.firstLine);
    EXPECT_EQ(note.At(1, 1).attribute, (Attribute{13, false, 0}));
    EXPECT_EQ(Trimmed(note, 3), "Please refer to your documentation or the file FORMIX3.DOC");
    EXPECT_EQ(note.At(1, 3).attribute, (Attribute{3, false, 0}));
    EXPECT_EQ(Trimmed(note, 4), "for additional help.");
    // The note's prompt follows its text on row 6, not on row 25 as on a help page.
    EXPECT_EQ(Trimmed(note, 6), "Strike any key to continue ...");
    EXPECT_EQ(note.At(1, 6).attribute, (Attribute{14, false, 0}));
    EXPECT_EQ(files.Added(), 0);
    EXPECT_EQ(Trimmed(platform::Screen(), 1), "");
  }
}

// The help file we ship: every topic the program asks for is there, and
// every page starts at a heading with no separator shown.
TEST(ShippedHelpFile, EveryTopicShowsCleanPages) {
  testing::ScriptedConsole console;
  TemporaryDirectory dir;
  // The copy goes into the current directory, where the lookup finds it without a data directory
  // being given.
  std::filesystem::copy_file(std::filesystem::path(FORMIX_SOURCE_DIR) / "data/HELP_MSG.OVL", "HELP_MSG.OVL");
  for (const char* topic :
       {"main", "full", "extread", "signblk", "prtdeflts", "prtready", "edsave", "edread", "edabort", "edhelp"}) {
    SCOPED_TRACE(topic);
    // Thirty keys are meant to be more than a topic needs, and the check on the page count below
    // fails if one comes to use them up.
    PageRecorder recorder(std::string(30, 'k'));
    ShowHelp(topic, {});
    ASSERT_FALSE(recorder.pages.empty());
    ASSERT_LT(recorder.pages.size(), 30u);
    for (const ScreenModel& page : recorder.pages) {
      const Lines rows = Shown(page);
      ASSERT_FALSE(rows.empty());
      EXPECT_FALSE(rows[0].empty()) << "a page without heading";
      // The note for a missing topic would pass the other checks, as it too has a first row with
      // text.
      EXPECT_EQ(rows[0].find("There is no help"), std::string::npos);
      // The line after 23 shown lines is skipped, so a "~" in view means that the file's
      // separators have slipped out of step with the pages.
      for (const auto& row : rows) EXPECT_NE(row, "~") << "a separator on the screen";
    }
  }
}

TEST(ShippedHelpFile, DosTextLinesOfAtMost79Characters) {
  // Binary mode keeps CR and LF as they are in the file, since the line ends themselves are under
  // test.
  std::ifstream in(std::filesystem::path(FORMIX_SOURCE_DIR) / "data/HELP_MSG.OVL", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  std::size_t start = 0, number = 1;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // Must stop the test: npos + 2 wraps to 1, and the loop would start over near the beginning of
    // the text.
    ASSERT_NE(end, std::string::npos) << "line " << number << " has no CR LF";
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 79u) << "line " << number;
    // The line was cut at the first CR LF pair, so a CR or LF found here stands alone.
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << "line " << number;
    start = end + 2;
    ++number;
  }
  // The closing ":" ends the last topic in the same way as a following marker would.
  EXPECT_TRUE(text.ends_with("\r\n:\r\n"));
}

}  // namespace
}  // namespace formix
