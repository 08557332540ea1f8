#include "editor/editor_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formix {
namespace {

// The text with `words` on lines 1 on, the rest blank.
EditorText TextOf(const std::vector<std::string>& words) {
  EditorText text;
  text.Fill(MakeEditorLine(""));
  int line = 0;
  for (const std::string& word : words) text.Set(++line, MakeEditorLine(word));
  text.ForgetChanges();
  return text;
}

std::vector<std::string> Words(const EditorText& text, int lines) {
  std::vector<std::string> words;
  for (int line = 1; line <= lines; ++line) {
    std::string word(text[line].View());
    words.push_back(word.erase(word.find_last_not_of(' ') + 1));
  }
  return words;
}

// Marks inside marks: going back to the inner one keeps what came before
// it, going back to the outer one after that still puts back every line,
// also those changed again after the inner one was gone back to.
TEST(EditorText, GoingBackToAMarkPutsBackExactlyTheLinesChangedSince) {
  EditorText text = TextOf({"ONE", "TWO", "THREE"});
  const EditorText::Mark outer = text.MarkNow();
  text.Set(1, MakeEditorLine("UNO"));
  text.Edit(2)[1] = 'D';
  const EditorText::Mark inner = text.MarkNow();
  text.Set(1, MakeEditorLine("EINS"));
  text.Set(7, MakeEditorLine("FAR"));
  EXPECT_EQ(text.Extent(), 7);
  EXPECT_EQ(PriorText(text, inner)[1].View().substr(0, 3), "UNO");
  EXPECT_EQ(PriorText(text, outer)[1].View().substr(0, 3), "ONE");
  EXPECT_EQ(PriorText(text, outer).Extent(), 3);

  text.GoBackTo(inner);
  EXPECT_EQ(Words(text, 7), (std::vector<std::string>{"UNO", "DWO", "THREE", "", "", "", ""}));
  EXPECT_EQ(text.Extent(), 3);
  text.Set(3, MakeEditorLine(""));
  text.Set(2, MakeEditorLine("ZWEI"));
  EXPECT_EQ(text.Extent(), 2);
  text.Set(7, MakeEditorLine("NEAR"));
  const PriorText atOuter(text, outer);
  EXPECT_EQ(atOuter.FirstChanged(), 1);
  EXPECT_EQ(atOuter.LastChanged(), 7);
  text.GoBackTo(outer);
  EXPECT_EQ(Words(text, 7), (std::vector<std::string>{"ONE", "TWO", "THREE", "", "", "", ""}));
  EXPECT_EQ(text.Extent(), 3);
  EXPECT_EQ(PriorText(text, outer).FirstChanged(), 0);
}

// The lines kept for a run of keys gather each line once, as it stood
// before the first key that changed it.
TEST(EditorText, PriorLinesKeepTheOldestTextOfEachLine) {
  EditorText text = TextOf({"A", "B", "C"});
  std::vector<EditorText::NotedLine> kept;
  for (const auto& [line, word] : std::vector<std::pair<int, std::string>>{{2, "B1"}, {1, "A1"}, {2, "B2"}, {3, "C"}}) {
    text.ForgetChanges();
    text.Set(line, MakeEditorLine(word));
    PriorText(text, EditorText::Mark{}).KeepIn(kept);
  }
  const PriorText beforeAll(text, kept);
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(beforeAll[1], MakeEditorLine("A"));
  EXPECT_EQ(beforeAll[2], MakeEditorLine("B"));
  EXPECT_EQ(beforeAll[3], MakeEditorLine("C"));
}

// A new text is held by no file until it is saved; then a change makes it
// differ, and going back over the change makes it the saved text again.
TEST(EditorText, ATextDiffersFromTheSavedOneOnlyWhileALineDoes) {
  EditorText text;
  text.StartNew(MakeEditorLine(""));
  text.Set(1, MakeEditorLine("LOADED"));
  EXPECT_TRUE(text.DiffersFromSaved(EditorLineCapacity));
  text.NoteSaved();
  EXPECT_FALSE(text.DiffersFromSaved(EditorLineCapacity));
  const EditorText::Mark typing = text.MarkNow();
  text.Edit(3)[1] = 'X';
  EXPECT_TRUE(text.DiffersFromSaved(3));
  EXPECT_FALSE(text.DiffersFromSaved(2)) << "a change past the lines that count";
  text.GoBackTo(typing);
  EXPECT_FALSE(text.DiffersFromSaved(EditorLineCapacity));
  EXPECT_EQ(text[1], MakeEditorLine("LOADED"));
}

}  // namespace
}  // namespace formix
