// The sample message files we ship read as they are meant to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "intake/message_reader.h"
#include "base/file_lookup.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

// Built from the source directory set at compile time, so the samples are found whatever directory
// the tests start in.
const std::filesystem::path examples = std::filesystem::path(FORMIX_SOURCE_DIR) / "examples";

// What the last example read left.
Message lastRead;

// Reads an example as the command line would; returns how the reader ended.
int ReadExample(testing::ScriptedConsole& console, const char* name, std::string_view keys = "") {
  const std::filesystem::path previous = std::filesystem::current_path();
  // The name is looked up without a folder, so the examples folder must be current while the file
  // is opened. The current directory belongs to the whole process and is put back before
  // returning.
  std::filesystem::current_path(examples);
  platform::FileChannel file;
  EXPECT_TRUE(OpenOnPath(name, {}, file)) << name;
  console.Type(keys);
  // lastRead changes only when the reader returns, which gives -1. If the reader ends the program
  // instead, the result is its exit code and lastRead still holds the earlier example.
  const int ending = testing::ExitCodeOf([&] { lastRead = ReadMessageFile(file).message; });
  std::filesystem::current_path(previous);
  return ending;
}

TEST(Examples, OneAndThreePages) {
  const struct {
    const char* name;
    int pages;
    bool mfr;
  } cases[] = {{"ONE_PAGE.MSG", 1, false}, {"THREE_PG.MSG", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole console;
    EXPECT_EQ(ReadExample(console, c.name), -1);
    // With 20 lines to a page, three pages mean 41 to 60 body lines and one page means 1 to 20.
    EXPECT_GT(static_cast<int>(lastRead.body.size()), (c.pages - 1) * 20);
    EXPECT_LE(static_cast<int>(lastRead.body.size()), c.pages * 20);
    EXPECT_EQ(static_cast<int>(lastRead.mfr.size()) > 0, c.mfr);
  }
}

TEST(Examples, OverlongLinesGoToTheEditor) {
  testing::ScriptedConsole console;
  // Esc at the prompt ends the program with code 0, so there is no new message in lastRead to
  // check.
  EXPECT_EQ(ReadExample(console, "OVERLONG.MSG", "\x1b"), 0);
  EXPECT_GT(console.FindRow("One or more lines are overlong."), 0) << console.Dump();
}

TEST(Examples, WordStarDocumentIsCleaned) {
  testing::ScriptedConsole console;
  EXPECT_EQ(ReadExample(console, "WORDSTAR.WS"), -1);
  std::vector<std::string> body;
  for (const MessageLine& line : lastRead.body) body.push_back(line.Str());
  const std::vector<std::string> expected = {
      "FM CDR 24TH INF DIV FT STEWART GA//AFZP-GT//",
      "TO CDR XVIII ABN CORPS FT BRAGG NC//AFZA-GT//",
      "BT",
      "UNCLAS",
      "SUBJ: WORDSTAR SAMPLE MESSAGE",
      "1. THIS PARAGRAPH WAS TYPED IN WORDSTAR IN DOCUMENT MODE. ITS",
      "LINES END WITH SOFT RETURNS, AND WORDSTAR MARKED THE LAST",
      "LETTER OF EVERY WORD BY SETTING ITS TOP BIT.",
      "2. THE WORD BOLD WAS SET IN A FONT OF ITS OWN; THE",
      "SEQUENCE BETWEEN THE TWO BYTES 29 IS NOT PRINTED.",
      "BT",
  };
  EXPECT_EQ(body, expected);
  // A wrong count stops the test here, before at(0) asks for a line that may not exist.
  ASSERT_EQ(static_cast<int>(lastRead.mfr.size()), 1);
  EXPECT_EQ(lastRead.mfr.at(0), "MFR: SAVED FROM WORDSTAR 5.5 IN DOCUMENT MODE.");
}

}  // namespace
}  // namespace formix
