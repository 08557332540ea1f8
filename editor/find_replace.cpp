// Find (Ctrl-Q F) and find and replace (Ctrl-Q A), WordStar's way: the
// questions in the prompt area at row 24 from column 40, then the options
// (G from the top, N without asking, W whole words, B backwards, U case
// ignored, a number: that many times). Ctrl-L repeats the last of them.
#include <algorithm>
#include <cctype>
#include <string>

#include "base/console_io.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_editing.h"
#include "editor/text_anchor.h"

namespace formix {
namespace {

constexpr std::size_t SearchTextLimit = 20;
constexpr std::size_t OptionsLimit = 8;

// A one-key question in the prompt area.
std::uint8_t Ask(EditorState& Editor, std::string_view question) {
  StartPromptArea(Editor, static_cast<int>(question.size()) + 3);
  WritePrompt(question);
  return ReadKey().character;
}

bool IsYes(std::uint8_t key) { return key == 'Y' || key == 'y'; }

void NotFound(EditorState& Editor) {
  StartPromptArea(Editor);
  Write("Not Found, strike any key ...");
  ReadKey();
}

SearchOptions ReadOptions(EditorState& Editor) {
  StartPromptArea(Editor);
  WritePrompt("Options? (G N W B U, count) ");
  UseColor(InputColor);
  const std::string typed = ReadTypedLine(OptionsLimit);
  SearchOptions options;
  for (char c : typed) {
    switch (UpperCase(c)) {
      case 'G': options.fromTop = true; break;
      case 'N': options.noAsking = true; break;
      case 'W': options.wholeWords = true; break;
      case 'B': options.backwards = true; break;
      case 'U': options.ignoreCase = true; break;
      default:
        if (c >= '0' && c <= '9') options.count = std::min(options.count * 10 + (c - '0'), 9999);
    }
  }
  return options;
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The text in the editor is in capitals, and so is what is looked for; U
// folds the rest of the letters too.
bool SameText(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

bool MatchesAt(std::string_view line, std::size_t at, std::string_view text, const SearchOptions& options) {
  if (at + text.size() > line.size() || !SameText(line.substr(at, text.size()), text, options.ignoreCase)) return false;
  if (!options.wholeWords) return true;
  const bool startsWord = at == 0 || !IsWordCharacter(line[at - 1]);
  const std::size_t end = at + text.size();
  return startsWord && (end >= line.size() || !IsWordCharacter(line[end]));
}

struct Hit {
  int line = 0;  // 0: none
  int column = 0;
};

// The first hit at or after `from` and before `until` (line 0: the end of the text).
Hit SearchForward(EditorState& Editor, std::string_view text, TextPoint from, TextPoint until,
    const SearchOptions& options) {
  for (int line = from.line; line <= Editor.LastLine; ++line) {
    const std::string_view chars = Editor.EditorLines[line].View();
    for (int column = line == from.line ? from.column : 1; column <= EditorLineWidth; ++column) {
      const TextPoint here{static_cast<std::int16_t>(line), static_cast<std::int16_t>(column)};
      if (until.line != 0 && !(here < until)) return {};
      if (MatchesAt(chars, static_cast<std::size_t>(column - 1), text, options)) return {line, column};
    }
  }
  return {};
}

// The last hit that begins before `before` and at or after `from`.
Hit SearchBackward(EditorState& Editor, std::string_view text, TextPoint before, TextPoint from,
    const SearchOptions& options) {
  for (int line = std::min<int>(before.line, Editor.LastLine); line >= 1; --line) {
    const std::string_view chars = Editor.EditorLines[line].View();
    for (int column = line == before.line ? before.column - 1 : EditorLineWidth; column >= 1; --column) {
      const TextPoint here{static_cast<std::int16_t>(line), static_cast<std::int16_t>(column)};
      if (from.line != 0 && here < from) return {};
      if (MatchesAt(chars, static_cast<std::size_t>(column - 1), text, options)) return {line, column};
    }
  }
  return {};
}

TextPoint PointOf(int line, int column) { return {static_cast<std::int16_t>(line), static_cast<std::int16_t>(column)}; }
TextPoint TextEnd(EditorState& Editor) { return PointOf(std::max<int>(Editor.LastLine, 1), EditorLineWidth + 1); }

// The next hit after `from` in the direction of the options.
Hit Next(EditorState& Editor, std::string_view text, TextPoint from, const SearchOptions& options) {
  return options.backwards ? SearchBackward(Editor, text, from, {}, options) : SearchForward(Editor, text,
      from, {}, options);
}

void ShowCursorAt(EditorState& Editor, const Hit& hit) {
  Editor.CurrentLine = static_cast<std::int16_t>(hit.line);
  Editor.CurrentColumn = static_cast<std::int16_t>(hit.column);
  if (hit.line < Editor.TopLine || hit.line > Editor.TopLine + EditorWindowRows - 1) {
    Editor.TopLine = static_cast<std::int16_t>(std::min(hit.line, EditorLineCapacity - EditorWindowRows + 1));
    RedrawText(Editor);
  }
}

// The count-th hit from `from`; when none is left below (above), the
// operator may go on from the top (the bottom) to where the search began.
void Find(EditorState& Editor, std::string_view text, TextPoint from, const SearchOptions& options) {
  Hit hit;
  TextPoint at = from;
  const int count = std::max(options.count, 1);
  for (int found = 0; found < count; ++found) {
    hit = Next(Editor, text, at, options);
    if (hit.line == 0) break;
    at = options.backwards ? PointOf(hit.line, hit.column) : PointOf(hit.line, hit.column + 1);
  }
  const TextPoint start = options.backwards ? TextEnd(Editor) : PointOf(1, 1);
  if (hit.line == 0 && !options.fromTop && from != start) {
    const bool again = IsYes(Ask(Editor, options.backwards ? "Not found above; search from the bottom (Y/N)? "
                                                   : "Not found below; search from the top (Y/N)? "));
    if (!again) return;
    hit = options.backwards ? SearchBackward(Editor, text, PointOf(Editor.LastLine + 1, 1), from, options)
                            : SearchForward(Editor, text, start, from, options);
  }
  if (hit.line == 0) {
    NotFound(Editor);
    return;
  }
  ShowCursorAt(Editor, hit);
}

void Remember(EditorState& Editor, std::string_view text, const SearchOptions& options, bool replace,
    std::string_view replacement) {
  Editor.LastSearch = text;
  Editor.HasSearched = true;
  Editor.LastOptions = options;
  Editor.LastWasReplace = replace;
  Editor.LastReplacement = replacement;
}

// The hit in the block colours, and the question; Esc stops.
enum class Answer { Replace, Skip, Stop };
Answer AskAboutHit(EditorState& Editor, const Hit& hit, std::size_t length) {
  ShowCursorAt(Editor, hit);
  Editor.ShownHit = {PointOf(hit.line, hit.column), static_cast<int>(length)};
  RewriteCurrentRow(Editor);
  const std::uint8_t key = Ask(Editor, "Replace (Editor, Y/N)? ");
  Editor.ShownHit = {};
  RewriteCurrentRow(Editor);
  if (key == EscKey) return Answer::Stop;
  return IsYes(key) ? Answer::Replace : Answer::Skip;
}

// The text put in for the hit and reflowed as typing would; returns the
// place just behind what was put in, or line 0 when text would have gone
// past line 500.
TextPoint ReplaceHit(EditorState& Editor, const Hit& hit, std::size_t length, std::string_view replacement) {
  const bool marked = Editor.BlockBegin.line != 0 || Editor.BlockEnd.line != 0;
  const TextPoint begin = Editor.BlockBegin;
  const TextPoint end = Editor.BlockEnd;
  const EditorText::Mark unreplaced = marked ? Editor.EditorLines.MarkNow() : EditorText::Mark{};
  const std::string_view line = Editor.EditorLines[hit.line].View();
  const auto at = static_cast<std::size_t>(hit.column - 1);
  std::string work(line.substr(0, at));
  work += replacement;
  const int behind = static_cast<int>(work.size()) + 1;
  work += line.substr(std::min(line.size(), at + length));
  const Anchor behindReplacement = AnchorOf({work}, 0, behind);
  ForgetTextLoss(Editor);
  Editor.CurrentLine = static_cast<std::int16_t>(hit.line);
  Editor.WorkLine = work;
  ReflowLine(Editor);
  if (TextWasLost(Editor)) return {};
  if (marked) MarksFollowEdit(Editor, PriorText(Editor.EditorLines, unreplaced), begin, end, PointOf(hit.line, hit.column));
  return Locate(Editor, behindReplacement, hit.line);
}

// What the options allow: a count, or with G every hit, or else one.
int Limit(const SearchOptions& options) {
  if (options.count > 0) return options.count;
  return options.fromTop ? EditorLineCapacity * EditorLineWidth : 1;
}

void Replace(EditorState& Editor, std::string_view text, std::string_view replacement, TextPoint from,
    const SearchOptions& options) {
  const EditorSavepoint atStart = Savepoint(Editor);
  int replaced = 0;
  bool anyHit = false;
  TextPoint at = from;
  TextPoint cursor{Editor.CurrentLine, Editor.CurrentColumn};
  const int limit = Limit(options);
  while (replaced < limit) {
    const Hit hit = Next(Editor, text, at, options);
    if (hit.line == 0) break;
    anyHit = true;
    const Answer answer = options.noAsking ? Answer::Replace : AskAboutHit(Editor, hit, text.size());
    if (answer == Answer::Stop) break;
    if (answer == Answer::Skip) {
      at = options.backwards ? PointOf(hit.line, hit.column) : PointOf(hit.line, hit.column + 1);
      cursor = PointOf(hit.line, hit.column);
      continue;
    }
    const TextPoint behind = ReplaceHit(Editor, hit, text.size(), replacement);
    if (behind.line == 0) {
      // Nothing of the command stays: the text is as it was before it.
      GoBackTo(Editor, atStart);
      RedrawText(Editor);
      StartPromptArea(Editor);
      Write("Too long for 500 lines: nothing replaced");
      Beep();
      ReadKey();
      return;
    }
    ++replaced;
    at = options.backwards ? PointOf(hit.line, hit.column) : behind;
    cursor = options.backwards ? PointOf(hit.line, hit.column) : behind;
    RedrawText(Editor);
  }
  if (!anyHit) {
    NotFound(Editor);
    return;
  }
  ShowCursorAt(Editor, {cursor.line, cursor.column});
  RedrawText(Editor);
}

std::string AskText(EditorState& Editor, std::string_view question, std::size_t limit, std::string_view offered = {}) {
  StartPromptArea(Editor);
  WritePrompt(question);
  UseColor(InputColor);
  return UpperCase(ReadFormLine(limit, offered));
}

}  // namespace

void FindString(EditorState& Editor) {
  StartPromptArea(Editor);
  Write("Find String ");
  Write(PromptArrow);
  UseColor(InputColor);
  const std::string text = UpperCase(ReadFormLine(SearchTextLimit));
  const SearchOptions options = ReadOptions(Editor);
  Remember(Editor, text, options, false, {});
  // Without options the search starts at column 1 of the cursor's line, so
  // that it finds that line again.
  TextPoint from = PointOf(Editor.CurrentLine, 1);
  if (options.backwards) from = PointOf(Editor.CurrentLine, Editor.CurrentColumn);
  if (options.fromTop) from = options.backwards ? PointOf(Editor.LastLine + 1, 1) : PointOf(1, 1);
  Find(Editor, text, from, options);
  ClearPromptArea(Editor);
}

void ReplaceString(EditorState& Editor) {
  const std::string text = AskText(Editor, "Find? ", SearchTextLimit, Editor.LastSearch.View());
  // Nothing to look for would put the replacement in everywhere.
  if (text.empty()) {
    ClearPromptArea(Editor);
    return;
  }
  const std::string replacement = AskText(Editor, "Replace with? ", EditorLineWidth, Editor.LastReplacement.View());
  const SearchOptions options = ReadOptions(Editor);
  Remember(Editor, text, options, true, replacement);
  TextPoint from = PointOf(Editor.CurrentLine, Editor.CurrentColumn);
  if (options.fromTop) from = options.backwards ? PointOf(Editor.LastLine + 1, 1) : PointOf(1, 1);
  Replace(Editor, text, replacement, from, options);
  ClearPromptArea(Editor);
  NoteMarksFollowed(Editor);
}

void FindNext(EditorState& Editor) {
  if (!Editor.HasSearched) {
    RefuseKey(Editor);
    return;
  }
  // Again from the cursor on, however the last one began.
  SearchOptions options = Editor.LastOptions;
  options.fromTop = false;
  const TextPoint cursor = PointOf(Editor.CurrentLine, Editor.CurrentColumn);
  if (Editor.LastWasReplace) {
    if (options.count == 0 && Editor.LastOptions.fromTop) options.count = Limit(Editor.LastOptions);
    Replace(Editor, Editor.LastSearch.View(), Editor.LastReplacement.View(), cursor, options);
    NoteMarksFollowed(Editor);
  } else {
    options.count = 1;
    Find(Editor, Editor.LastSearch.View(), options.backwards ? cursor : PointOf(cursor.line,
        cursor.column + 1), options);
  }
  ClearPromptArea(Editor);
}

}  // namespace formix
