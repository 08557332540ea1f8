// Every escape sequence the program sends to a terminal is one that the
// terminal's terminfo entry declares: a run through the main menu, the
// editor with text, the save dialog, the signature screen and the summary,
// for each TERM, with every sequence checked against that TERM's entry.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/print_run.h"
#include "e2e/terminal_session.h"

// Last: term.h names every capability as a macro (lines, columns ...).
#include <term.h>
#undef lines
#undef columns

namespace formix::e2e {
namespace {

// One escape sequence: ESC [ ... final, ESC ( x, ESC x; or SO, SI.
struct Sequence {
  std::string kind;         // what says which function it is: the bytes without the parameters
  std::vector<int> values;  // the parameters of a CSI
  std::string bytes;
};

std::vector<Sequence> Sequences(std::string_view bytes) {
  std::vector<Sequence> found;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == '\x0e' || c == '\x0f') {
      found.push_back({std::string(1, c), {}, std::string(1, c)});
      continue;
    }
    if (c != '\x1b' || at + 1 >= bytes.size()) continue;
    const std::size_t start = at;
    Sequence sequence;
    if (bytes[at + 1] == '[') {
      std::size_t end = at + 2;
      std::string marker;
      while (end < bytes.size() && (bytes[end] == '?' || bytes[end] == '>' || bytes[end] == '=')) marker += bytes[end++];
      int value = -1;
      while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
        if (bytes[end] == ';') {
          sequence.values.push_back(value < 0 ? 0 : value);
          value = -1;
        } else {
          value = (value < 0 ? 0 : value * 10) + (bytes[end] - '0');
        }
        ++end;
      }
      if (value >= 0 || !sequence.values.empty()) sequence.values.push_back(value < 0 ? 0 : value);
      std::string intermediates;
      while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) intermediates += bytes[end++];
      if (end >= bytes.size()) break;
      sequence.kind = "CSI" + marker + intermediates + bytes[end];
      at = end;
    } else if ((bytes[at + 1] == '(' || bytes[at + 1] == ')') && at + 2 < bytes.size()) {
      sequence.kind = std::string(bytes.substr(at, 3));
      at += 2;
    } else {
      sequence.kind = std::string(bytes.substr(at, 2));
      at += 1;
    }
    sequence.bytes = std::string(bytes.substr(start, at + 1 - start));
    found.push_back(std::move(sequence));
  }
  return found;
}

// What an entry declares: the kinds of its sequences, and the graphic
// rendition codes and private modes its capabilities send.
struct Declared {
  std::set<std::string> kinds;
  std::set<int> renditions;
  std::set<int> privateModes;
  bool backgroundColorErase = false;
  int colours = -1;
};

void Add(Declared& declared, std::string_view expanded) {
  for (const Sequence& sequence : Sequences(expanded)) {
    declared.kinds.insert(sequence.kind);
    if (sequence.kind == "CSIm") {
      if (sequence.values.empty()) declared.renditions.insert(0);
      declared.renditions.insert(sequence.values.begin(), sequence.values.end());
    }
    if (sequence.kind == "CSI?h" || sequence.kind == "CSI?l") {
      declared.privateModes.insert(sequence.values.begin(), sequence.values.end());
    }
  }
}

Declared DeclaredBy(const std::string& term) {
  Declared declared;
  int status = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != 0 || status != 1) return declared;
  declared.backgroundColorErase = tigetflag("bce") > 0;
  declared.colours = tigetnum("colors");
  for (int i = 0; strnames[i] != nullptr; ++i) {
    const char* value = tigetstr(strnames[i]);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) continue;
    const std::string_view text = value;
    // Parameters of text (function key labels) are no numbers to put in.
    if (text.find("%s") != std::string_view::npos || text.find("%l") != std::string_view::npos) continue;
    const bool colour = std::string_view(strnames[i]) == "setaf" || std::string_view(strnames[i]) == "setab";
    for (int p = 0; p < (colour ? std::min(declared.colours, 16) : 2); ++p) {
      const int q = colour ? p : 1 - p;  // every flag of sgr on, then off
      Add(declared, tiparm(value, colour ? p : q, q, q, q, q, q, q, q, q));
    }
  }
  del_curterm(cur_term);
  cur_term = nullptr;
  return declared;
}

std::string Described(const Sequence& sequence) {
  std::string text;
  for (char c : sequence.bytes) text += c == '\x1b' ? std::string("\\E") : std::string(1, c);
  return text;
}

// The sequences of `output` that `declared` does not cover, and every erase
// that would paint a colour where the terminal erases in its own.
std::vector<std::string> Undeclared(std::string_view output, const Declared& declared) {
  std::vector<std::string> faults;
  bool coloured = false;  // a background or reverse video selected
  for (const Sequence& sequence : Sequences(output)) {
    if (sequence.kind == "CSIm") {
      std::vector<int> codes = sequence.values.empty() ? std::vector<int>{0} : sequence.values;
      for (int code : codes) {
        // The database has no capability for ending a rendition: the ECMA-48
        // codes for it come with the ANSI colours of a terminal.
        const bool endsOne = (code == 22 || code == 25 || code == 27) && declared.colours >= 8;
        if (!declared.renditions.contains(code) && !endsOne) {
          faults.push_back("rendition " + std::to_string(code) + " in " + Described(sequence));
        }
        if (code == 0 || code == 49 || code == 27) coloured = false;
        if ((code >= 40 && code <= 47) || code == 7) coloured = true;
      }
      continue;
    }
    if (sequence.kind == "CSI?h" || sequence.kind == "CSI?l") {
      for (int mode : sequence.values) {
        // Bracketed paste: a terminal ignores a private mode it does not know.
        if (mode != 2004 && !declared.privateModes.contains(mode)) faults.push_back("mode in " + Described(sequence));
      }
      continue;
    }
    if (!declared.kinds.contains(sequence.kind)) {
      faults.push_back(Described(sequence));
      continue;
    }
    const bool erase = sequence.kind == "CSIX" || sequence.kind == "CSIK" || sequence.kind == "CSIJ";
    if (erase && coloured && !declared.backgroundColorErase) faults.push_back("colour erased: " + Described(sequence));
  }
  // Blanks go out in the ASCII set: some terminals show a box for a blank in the line set.
  bool lineSet = false;
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output.substr(at, 3) == "\x1b(0" || output[at] == '\x0e') lineSet = true;
    if (output.substr(at, 3) == "\x1b(B" || output[at] == '\x0f') lineSet = false;
    if (lineSet && output[at] == ' ') {
      faults.push_back("a blank in the line set at byte " + std::to_string(at));
      break;
    }
  }
  return faults;
}

// Main menu, the editor with a file's text and some typed, the save dialog,
// the signature screen, the header defaults and the summary.
std::string RunThroughTheScreens(const std::string& term, std::vector<std::pair<std::string, std::string>> variables) {
  SessionOptions options = ThreePageRun();
  options.arguments.clear();
  options.files.push_back({"AUTOLOAD.MSG", ThreePageMessage()});
  options.environment = std::move(variables);
  options.environment.push_back({"TERM", term});
  TerminalSession session("formix-laserjet", options);
  EXPECT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("e");
  EXPECT_TRUE(session.WaitForTextOnRow(22, "MESSAGE LINE 20")) << session.ScreenText();
  session.Send(std::string(key::CtrlEnd) + "typed at the end\r");
  EXPECT_TRUE(session.WaitForText("TYPED AT THE END")) << session.ScreenText();
  session.Send(key::F10);
  EXPECT_TRUE(session.WaitForText("Enter filename to save message text")) << session.ScreenText();
  session.Send(key::Esc);
  ToPrintReadyMenu(session);
  EXPECT_NE(session.ScreenText().find("Total lines in Message"), std::string::npos) << session.ScreenText();
  session.SendSignal(SIGTERM);
  EXPECT_NE(session.WaitForExit(), -1);
  return session.Output();
}

TEST(TerminalCapabilities, EverySequenceSentIsOneTheEntryDeclares) {
  for (const char* term : {"xterm-256color", "xterm", "screen", "screen-256color", "tmux-256color", "linux", "vt100",
                           "vt220", "st-256color", "xterm-kitty", "mlterm"}) {
    SCOPED_TRACE(term);
    const Declared declared = DeclaredBy(term);
    ASSERT_FALSE(declared.kinds.empty()) << "no terminfo entry (Debian: ncurses-term, kitty-terminfo)";
    for (const bool utf8 : {true, false}) {
      SCOPED_TRACE(utf8 ? "UTF-8" : "ASCII");
      const std::string output = RunThroughTheScreens(term, {{"LANG", utf8 ? "C.UTF-8" : "C"},
                                                             {"LC_ALL", utf8 ? "C.UTF-8" : "C"}});
      const std::vector<std::string> faults = Undeclared(output, declared);
      EXPECT_TRUE(faults.empty()) << faults.size() << " undeclared, the first: " << faults.front();
    }
  }
}

// NO_COLOR: not one colour code, and the input fields still stand out, in
// reverse video.
TEST(TerminalCapabilities, NoColorDrawsWithRenditionsAlone) {
  SessionOptions options;
  options.environment = {{"NO_COLOR", "1"}};
  options.files = {{"AUTOLOAD.MSG", "A LINE OF TEXT\r\n"}, {"SIG_BLKS.DAT", SignatureFile}};
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("e");
  ASSERT_TRUE(session.WaitForTextOnRow(3, "A LINE OF TEXT")) << session.ScreenText();
  session.Settle();
  EXPECT_EQ(session.CellAt(20, 10).background, 7) << "the text window in reverse video";
  EXPECT_EQ(session.CellAt(11, 24).background, 7) << "the mode field in reverse video";
  EXPECT_EQ(session.CellAt(75, 10).background, 0);
  session.Send(key::F10);
  ASSERT_TRUE(session.WaitForText("Enter filename to save message text")) << session.ScreenText();
  session.Send(key::Esc);
  ToPrintReadyMenu(session);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Text(31, 1, 12) == "UNCLASSIFIED"; })) << session.ScreenText();
  EXPECT_EQ(session.CellAt(31, 1).background, 7) << "a value field of the summary in reverse video";
  EXPECT_EQ(session.CellAt(10, 1).background, 0);
  for (const Sequence& sequence : Sequences(session.Output())) {
    if (sequence.kind != "CSIm") continue;
    for (int code : sequence.values) {
      EXPECT_TRUE(code == 0 || code == 1 || code == 5 || code == 7 || code == 22 || code == 25 || code == 27)
          << Described(sequence);
    }
  }
  session.SendSignal(SIGTERM);
  EXPECT_NE(session.WaitForExit(), -1);
}

// The start asks whether the terminal repeats a glyph on REP, and does not
// wait for the answer: the main menu comes at once, drawn without REP and
// the line-drawing set; keys typed before the answer count, the answer,
// however late, is no key, and from then on it decides.
TEST(TerminalCapabilities, TheStartDoesNotWaitForTheAnswerWhetherTheTerminalRepeats) {
  const auto repeatsOrLineSet = [](std::string_view output) {
    for (const Sequence& sequence : Sequences(output)) {
      if (sequence.kind == "CSIb" || sequence.kind == "ESC(0") return true;
    }
    return false;
  };
  // libvterm repeats (column 3); mosh does not (column 2).
  for (const char* answer : {"", "\x1b[2;2R"}) {
    SCOPED_TRACE(*answer ? "a terminal that does not repeat" : "libvterm, which repeats");
    SessionOptions options;
    options.positionReportHeld = true;
    options.files = {{"AUTOLOAD.MSG", ""}};
    TerminalSession session("formix-laserjet", options);
    ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
    session.Send("e");
    ASSERT_TRUE(session.WaitForText("Mini Editor")) << session.ScreenText();
    session.Send("ab");
    ASSERT_TRUE(session.WaitUntil([&] { return session.RowText(3).find("AB") != std::string::npos; }))
        << session.ScreenText();
    const std::size_t asked = session.Output().find("\x1b[6n");
    ASSERT_NE(asked, std::string::npos);
    EXPECT_FALSE(repeatsOrLineSet(std::string_view(session.Output()).substr(asked)));
    ASSERT_TRUE(session.ReleasePositionReport(answer));
    session.Send("c");
    ASSERT_TRUE(session.WaitUntil([&] { return session.RowText(3).find("ABC") != std::string::npos; }))
        << session.ScreenText();
    const std::size_t answered = session.Output().size();
    // A repaint, after a resize.
    session.Resize(81, 25);
    session.Settle();
    EXPECT_EQ(repeatsOrLineSet(std::string_view(session.Output()).substr(answered)), *answer == '\0');
    EXPECT_EQ(session.Text(1, 3, 5), "│ABC ") << session.ScreenText();
    session.SendSignal(SIGTERM);
    EXPECT_NE(session.WaitForExit(), -1);
  }
}

// An answer that never comes holds nothing up, the end of the run neither.
TEST(TerminalCapabilities, AnAnswerWhetherTheTerminalRepeatsThatNeverComesHoldsNothingUp) {
  SessionOptions options;
  options.positionReportHeld = true;
  TerminalSession session("formix-laserjet", options);
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send(key::Esc);
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
}  // namespace formix::e2e
