// Each measurement starts the programs afresh in 80 x 25 pseudo-terminals;
// where timings are compared the programs take turns, so that a machine busy
// with other work slows all of them alike.
#include "bench/figures.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "bench/sample_message.h"
#include "printing/laserjet/laserjet_profile.h"
#include "printing/page_loop.h"
#include "platform/printer_channel.h"

// POSIX leaves this declaration to the program; RunToEnd hands it on so that the child gets the
// same environment.
extern char** environ;

namespace formix::bench {
namespace {

using e2e::TerminalSession;
using e2e::Timeout;
using std::chrono::milliseconds;
namespace key = e2e::key;

// The progress message of MeasureStart spells this number out, so the two have to change together.
constexpr int StartRuns = 60;
// MeasureMemory has this number in its row titles and its progress message as well.
constexpr int Instances = 10;
// The editor holds 500 lines: a block of 200 in a text of 200 can be copied.
constexpr int BlockLines = 200;
constexpr const char* FindWord = "ZULU";

// std::endl flushes, so the message is out before the long measurement it announces begins.
void Say(const std::string& what) { std::cerr << "make bench: " << what << std::endl; }

// Numbered lines of words, so that every line of the text differs.
std::vector<std::string> Lines(int count) {
  // The number comes from the lines already stored, so the first is "0001 ". LinesShown reads back
  // exactly four digits and skips five characters, so this prefix must keep its width.
  std::vector<std::string> lines;
  for (const std::string& words : ParagraphLines(count, 62)) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d ", static_cast<int>(lines.size()) + 1);
    lines.push_back(number + words);
  }
  return lines;
}

// Built once on first use; later calls return the same lines, so every measurement works on
// identical text.
const std::vector<std::string>& Text400() {
  static const std::vector<std::string> lines = Lines(400);
  return lines;
}

// The pointers lead into the static objects behind Formix() and Peers() and stay valid. Their
// addresses also identify the programs: Put and the measurements compare them with &Formix() and
// the floors.
std::vector<const Editor*> FormixAndPeers() {
  std::vector<const Editor*> all{&Formix()};
  for (const Editor& peer : Peers()) all.push_back(&peer);
  return all;
}

Row Named(std::string figure, bool timed = false) {
  Row row;
  row.figure = std::move(figure);
  row.timed = timed;
  return row;
}

// Gives a single figure the shape of a spread, so that byte counts and memory fit the same rows as
// timings.
Spread One(double value) { return {value, value, value, 1}; }

// Picks the column by address, not by name: a copy of the formix or floor Editor would land among
// the peers.
void Put(Row& row, const Editor& editor, const Spread& value) {
  if (&editor == &Formix()) {
    row.formix = value;
  } else if (&editor == &Floor()) {
    row.floor = value;
  } else if (&editor == &RuntimeFloor()) {
    row.runtimeFloor = value;
  } else {
    row.peers[editor.name] = value;
  }
}

// The limit stands in the goal's factor, which GoalLimit returns unchanged for an absolute goal.
// With onP90, Result holds the 90th percentile against it instead of the median.
Goal AtMost(double limit, const std::string& text, bool onP90 = false) {
  return {Goal::Kind::Absolute, limit, "", onP90, text};
}
// Here and in PeerTimes the factor is a multiplier, applied by GoalLimit to a peer's median once
// the measurements are in.
Goal BestPeerTimes(double factor, const std::string& text) { return {Goal::Kind::BestPeer, factor, "", false, text}; }
Goal PeerTimes(const std::string& peer, double factor, const std::string& text) {
  return {Goal::Kind::Peer, factor, peer, false, text};
}

// The screen a program shows once it has settled, its digits left out (jstar
// shows the time of day), so that a run can tell when it has drawn it.
std::string Masked(std::string screen) {
  // Each digit is replaced rather than removed, so columns stay in place: "12:45" becomes "##:##".
  // The cast matters because isdigit is undefined for negative char values, which bytes beyond
  // ASCII can give.
  for (char& c : screen) {
    if (std::isdigit(static_cast<unsigned char>(c))) c = '#';
  }
  return screen;
}

// `masked` must already have gone through Masked; a raw screen with a digit in it would never
// match.
bool Shows(const TerminalSession& session, const std::string& masked) { return Masked(Snapshot(session)) == masked; }

// The first screen of each program, and formix's editor, as they settle.
struct FirstScreens {
  std::map<const Editor*, std::string> first;
  std::string formixEditor;
};

// The first screen has to be read before IntoEditor, which sends the same formix session on to its
// editor.
FirstScreens LearnFirstScreens(const std::vector<const Editor*>& editors) {
  FirstScreens screens;
  for (const Editor* editor : editors) {
    auto session = Start(*editor);
    screens.first[editor] = Masked(SettledScreen(*session));
    if (editor == &Formix()) screens.formixEditor = Masked(IntoEditor(*session, *editor));
  }
  return screens;
}

// From the start of the process to the moment its first screen was complete, in ms.
std::optional<double> TimeToScreen(TerminalSession& session, const std::string& screen, Clock::time_point from) {
  // The wait only tells that the screen is complete. The time is taken from the last output, so
  // the delay until the wait notices it does not count. After 10 seconds without a match there is
  // no time at all.
  if (!session.WaitUntil([&] { return Shows(session, screen); }, Timeout{10000})) return std::nullopt;
  return Milliseconds(session.LastOutputAt() - from);
}

// Learns what each finished first screen looks like, then starts every program once per round and
// times it to that screen. A round counts only if all programs completed it, so each list holds
// times from the same rounds.
void MeasureStart(std::vector<Row>& rows) {
  Say("start: 60 interleaved runs of each program");
  std::vector<const Editor*> editors = FormixAndPeers();
  editors.push_back(&Floor());
  editors.push_back(&RuntimeFloor());
  const FirstScreens screens = LearnFirstScreens(editors);
  // Each time above the floor is taken against the floor of the same round,
  // so that a load that comes and goes cancels out.
  std::map<const Editor*, std::vector<double>> times, above;
  std::vector<double> formixEditor;
  for (int run = 0; run < StartRuns; ++run) {
    std::map<const Editor*, double> round;
    double editing = 0;
    for (const Editor* editor : editors) {
      auto session = Start(*editor);
      const auto time = TimeToScreen(*session, screens.first.at(editor), session->StartedAt());
      // Leaves the round short of a program, and the size check after the loop then drops it
      // whole.
      if (!time) break;
      round[editor] = *time;
      if (editor == &Formix()) {
        session->Send(editor->intoEditor);
        // Counted from the start of the process, not from the key, so the figure takes in the main
        // menu as well.
        const auto intoEditor = TimeToScreen(*session, screens.formixEditor, session->StartedAt());
        // formix is first in the list, so stopping here leaves the others out of the round and it
        // is dropped, though formix's own time is already in it.
        if (!intoEditor) break;
        editing = *intoEditor;
      }
    }
    if (round.size() != editors.size()) continue;
    // Read after the size check, since operator[] would quietly add a 0 for a floor that was not
    // measured.
    const double floor = round[&Floor()];
    for (const auto& [editor, time] : round) {
      times[editor].push_back(time);
      // With 9 ms for a program and 2 ms for the floor in the same round, 7 is stored.
      above[editor].push_back(time - floor);
    }
    formixEditor.push_back(editing - floor);
  }
  const Spread floor = SpreadOf(times[&Floor()]);
  Row raw = Named("start to the first full screen, as measured (ms)", true);
  Row menu = Named("start to the first full screen, above the floor (ms)", true);
  Row editing = Named("start to the editor (formix: main menu, then E), above the floor (ms)", true);
  for (const Editor* editor : editors) {
    Put(raw, *editor, SpreadOf(times[editor]));
    // The floor above itself would be 0 in every round; its measured time is put into these two
    // rows after the loop instead.
    if (editor == &Floor()) continue;
    Put(menu, *editor, SpreadOf(above[editor]));
    // Only formix has a menu to pass, so for the others the time to the first screen serves here
    // too.
    Put(editing, *editor, SpreadOf(editor == &Formix() ? formixEditor : above[editor]));
  }
  menu.floor = editing.floor = floor;
  menu.goal = editing.goal = BestPeerTimes(0.5, "at most 0.5 of the best peer");
  raw.note = "the floor: a static C program that writes one word; above it, each run against the floor's run of the same round; "
             "the C++ floor: a C++ program that writes the word, compiled and linked as formix is";
  rows.push_back(raw);
  rows.push_back(menu);
  rows.push_back(editing);
}

// Brings up `Instances` copies of `editor` and reads their memory, mean per instance.
std::optional<MemoryUse> MemoryOfInstances(const Editor& editor, const std::string& text, bool editing) {
  // The sessions are kept until the memory is read: PSS divides a shared page among the processes
  // that map it, so all instances must be up at the same moment. Letting each one go early would
  // raise the figure.
  std::vector<std::unique_ptr<TerminalSession>> sessions;
  for (int i = 0; i < Instances; ++i) {
    std::unique_ptr<TerminalSession> session;
    if (editing) {
      session = OpenEditing(editor, text);
    } else {
      session = Start(editor, text);
      // An empty settled screen counts as a failed start.
      if (SettledScreen(*session).empty()) session.reset();
    }
    // One instance that does not come up voids the whole figure, since a mean over fewer would not
    // be comparable.
    if (!session) return std::nullopt;
    sessions.push_back(std::move(session));
  }
  MemoryUse mean;
  for (const auto& session : sessions) {
    const MemoryUse use = MemoryOf(session->Pid());
    mean.pss += use.pss / Instances;
    mean.uss += use.uss / Instances;
  }
  return mean;
}

void MeasureMemory(std::vector<Row>& rows) {
  Say("memory: 10 instances of each program");
  Row pss = Named("PSS per instance, 10 up, first screen (kB)");
  Row uss = Named("USS per instance, 10 up, first screen (kB)");
  Row pssText = Named("PSS per instance, 10 up, 400-line text in the editor (kB)");
  Row ussText = Named("USS per instance, 10 up, 400-line text in the editor (kB)");
  std::vector<const Editor*> editors = FormixAndPeers();
  editors.push_back(&RuntimeFloor());
  for (const Editor* editor : editors) {
    if (const auto use = MemoryOfInstances(*editor, "", false)) {
      Put(pss, *editor, One(use->pss));
      Put(uss, *editor, One(use->uss));
    }
    // The C++ floor takes over editsText = false from MakeFloor, so it gets the first-screen
    // figures only.
    if (!editor->editsText) continue;
    if (const auto use = MemoryOfInstances(*editor, FileOf(*editor, Text400()), true)) {
      Put(pssText, *editor, One(use->pss));
      Put(ussText, *editor, One(use->uss));
    }
  }
  // If nano is not installed, GoalLimit finds no such peer and Result shows "-" for these rows.
  pss.goal = pssText.goal = PeerTimes("nano", 0.5, "at most 0.5 of nano");
  rows.push_back(pss);
  rows.push_back(uss);
  rows.push_back(pssText);
  rows.push_back(ussText);
}

// Sums up the answers to a series of keys; a single failed answer turns ok false for good.
struct Tally {
  std::vector<double> milliseconds;
  std::size_t bytes = 0;
  int count = 0;
  bool ok = true;
  void Add(const Answer& answer) {
    milliseconds.push_back(answer.milliseconds);
    bytes += answer.bytes;
    ++count;
    ok = ok && answer.ok;
  }
  // The check keeps an empty tally from dividing by zero.
  double BytesEach() const { return count > 0 ? static_cast<double>(bytes) / count : 0; }
};

// The text lines (by number) that the screen shows.
std::set<int> LinesShown(const TerminalSession& session, const std::vector<std::string>& lines) {
  // Takes each run of digits on a row as a possible line number and accepts it only if the whole
  // text line follows. For "0007 " it compares the row with lines[6]. Other figures on the screen,
  // such as those of a status row, fail that comparison, and so does a line that is cut off.
  std::set<int> shown;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = session.RowText(row);
    for (std::size_t at = text.find_first_of("0123456789"); at != std::string::npos && at + 5 <= text.size();
         at = text.find_first_of("0123456789", at + 5)) {
      const int number = std::atoi(text.substr(at, 4).c_str());
      if (number >= 1 && number <= static_cast<int>(lines.size()) && text.compare(at, lines[number - 1].size(), lines[number - 1]) == 0) {
        shown.insert(number);
        // One screen row counts for one text line at most.
        break;
      }
    }
  }
  return shown;
}

void MeasureKeys(std::vector<Row>& rows) {
  Say("typed characters, cursor moves, PgDn, refused keys");
  Row typedBytes = Named("terminal bytes per typed character");
  Row moveBytes = Named("terminal bytes per cursor move (20 Right, 15 Down)");
  Row pageBytes = Named("terminal bytes per PgDn, 400-line text");
  Row pageLineBytes = Named("terminal bytes per new text line a PgDn shows");
  Row pageTextRatio = Named("PgDn bytes per byte of the new text shown");
  Row typedTime = Named("latency, typed key (ms)", true);
  Row refusedTime = Named("latency, refused key (ms)", true);
  Row pageTime = Named("latency, PgDn in a 400-line text (ms)", true);
  // These 61 characters stay below the 68 that a message line holds.
  const std::string sentence = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG THEN RUNS ON TO T";
  for (const Editor* editor : FormixAndPeers()) {
    // Typing has its own session with an empty text; the keys measured below need the 400 lines
    // and a cursor that has not moved.
    if (auto session = OpenEditing(*editor)) {
      // Sent outside the tally, so that vim's "i" counts neither as a typed character nor as time.
      if (!editor->startTyping.empty()) Press(*session, *editor, editor->startTyping);
      Tally typed;
      for (char c : sentence) typed.Add(Press(*session, *editor, std::string(1, c)));
      Put(typedBytes, *editor, One(typed.BytesEach()));
      Put(typedTime, *editor, SpreadOf(typed.milliseconds));
      if (!editor->stopTyping.empty()) Press(*session, *editor, editor->stopTyping);
    }
    if (auto session = OpenEditing(*editor, FileOf(*editor, Text400()))) {
      Tally refused;
      // This must come before the cursor moves: jstar's Left and vim's "h" are refused only while
      // the cursor is at the start.
      for (int i = 0; i < 30; ++i) refused.Add(Press(*session, *editor, editor->refused));
      Put(refusedTime, *editor, SpreadOf(refused.milliseconds));
      if (!refused.ok) refusedTime.note += editor->name + ": the cursor did not come back within 5 s; ";

      Tally moves;
      for (int i = 0; i < 20; ++i) moves.Add(Press(*session, *editor, std::string(key::Right)));
      for (int i = 0; i < 15; ++i) moves.Add(Press(*session, *editor, std::string(key::Down)));
      Put(moveBytes, *editor, One(moves.BytesEach()));
      Press(*session, *editor, editor->top);

      Tally pages;
      int newLines = 0;
      std::size_t newTextBytes = 0;
      for (int i = 0; i < 15; ++i) {
        const std::set<int> before = LinesShown(*session, Text400());
        pages.Add(Press(*session, *editor, editor->pageDown));
        for (int line : LinesShown(*session, Text400())) {
          if (before.count(line) == 0) {
            ++newLines;
            newTextBytes += Text400()[line - 1].size();
          }
        }
      }
      Put(pageBytes, *editor, One(pages.BytesEach()));
      Put(pageTime, *editor, SpreadOf(pages.milliseconds));
      // Without a new line the row keeps no value for this editor, which also avoids a division by
      // zero.
      if (newLines > 0) Put(pageLineBytes, *editor, One(static_cast<double>(pages.bytes) / newLines));
      if (newTextBytes > 0) Put(pageTextRatio, *editor, One(static_cast<double>(pages.bytes) / static_cast<double>(newTextBytes)));
    }
  }
  typedBytes.goal = AtMost(13, "at most 13 (the character and the column figure)");
  moveBytes.goal = AtMost(14, "at most 14");
  pageLineBytes.goal = BestPeerTimes(1, "no more than the best peer");
  pageTextRatio.goal = AtMost(1.1, "at most 1.1");
  typedTime.goal = refusedTime.goal = pageTime.goal = AtMost(2, "p90 under 2 ms", true);
  pageBytes.note = "jstar moves half a screen, the others a whole one";
  // Appended, because the loop may already have noted an editor whose cursor did not come back.
  refusedTime.note += "formix Ctrl-B, nano an unbound function key, jstar Left and vim.tiny h at the start of the text";
  for (Row* row : {&typedBytes, &moveBytes, &pageBytes, &pageLineBytes, &pageTextRatio, &typedTime, &refusedTime,
                   &pageTime}) {
    // push_back copies the row, so goals and notes have to be complete by now.
    rows.push_back(*row);
  }
}

// A whole repaint: formix's after a resize, the others' own key.
Answer Repaint(TerminalSession& session, const Editor& editor) {
  if (!editor.redraw.empty()) return Press(session, editor, editor.redraw);
  // The output size and the time are taken before the signal, so that the whole repaint falls
  // after them.
  const std::size_t before = session.Output().size();
  const Clock::time_point sent = Clock::now();
  session.SendSignal(SIGWINCH);
  // The condition is always true because formix's help screen is repainted this way too, where the
  // cursor need not be in the text.
  return AwaitAnswer(session, editor, before, sent, [] { return true; });
}

void MeasureScreens(std::vector<Row>& rows) {
  Say("full repaints and screen changes");
  Row redraw = Named("terminal bytes per full repaint, per non-blank cell");
  Row change = Named("terminal bytes of editor -> help -> editor");
  Row intoHelp = Named("editor -> help, bytes per byte of clearing and painting help");
  Row outOfHelp = Named("help -> editor, bytes per byte of clearing and painting the editor");
  for (const Editor* editor : FormixAndPeers()) {
    auto session = OpenEditing(*editor, FileOf(*editor, Text400()));
    if (!session) continue;
    Tally repaints;
    int cells = 0;
    bool whole = true;
    for (int i = 0; i < 5; ++i) {
      // A copy from before the repaint; its length marks where the repaint's own bytes begin in
      // the output.
      const std::string earlier = session->Output();
      const Answer answer = Repaint(*session, *editor);
      repaints.Add(answer);
      whole = whole && RepaintsWholeScreen(earlier, session->Output().substr(earlier.size()));
      cells = NonBlankCells(*session);
    }
    // Bytes are divided by the cells that show something, so an editor that fills more of the
    // screen is not at a disadvantage.
    if (cells > 0) Put(redraw, *editor, One(repaints.BytesEach() / cells));
    if (!whole) {
      // notComparable is read by BestPeer alone and so names peers only; for formix the note has
      // to do.
      if (editor != &Formix()) redraw.notComparable.insert(editor->name);
      redraw.note += editor->name + "'s repaint leaves cells as they were, so it is no whole repaint; ";
    }
    // vim.tiny has no help key here and gets no value in the help rows.
    if (editor->help.empty()) continue;
    Tally into, back;
    double helpPaint = 0;
    for (int i = 0; i < 3; ++i) {
      into.Add(Press(*session, *editor, editor->help, [] { return true; }));
      // Repaints the help screen while it is up, which gives the cost of painting it from nothing.
      // The change into help is measured against this figure.
      if (editor == &Formix()) helpPaint = static_cast<double>(Repaint(*session, *editor).bytes);
      back.Add(Press(*session, *editor, editor->leaveHelp));
    }
    Put(change, *editor, One(into.BytesEach() + back.BytesEach()));
    if (!editor->helpIsScreen) change.notComparable.insert(editor->name);
    if (editor == &Formix() && helpPaint > 0) {
      intoHelp.formix = One(into.BytesEach() / helpPaint);
      // The editor's own repaints are the yardstick on the way back: 600 bytes against a repaint
      // of 1000 give 0.6, and a value above 1 means that a full repaint would have been cheaper.
      outOfHelp.formix = One(back.BytesEach() / repaints.BytesEach());
    }
  }
  redraw.goal = change.goal = BestPeerTimes(1, "no more than the best peer");
  intoHelp.goal = outOfHelp.goal = AtMost(1, "at most 1");
  change.note = "jstar's help is a window over the top rows of the text, no change of screen; vim.tiny has no help files";
  rows.push_back(redraw);
  rows.push_back(change);
  rows.push_back(intoHelp);
  rows.push_back(outOfHelp);
}

void MeasurePaste(std::vector<Row>& rows) {
  Say("a 400-line bracketed paste");
  Row bytes = Named("terminal bytes of a 400-line bracketed paste");
  Row time = Named("time of a 400-line bracketed paste (ms)", true);
  // ESC [200~ and ESC [201~ are the marks a terminal puts around pasted text. The lines between
  // them end in a carriage return, as the Enter key sends it.
  std::string pasted = "\x1b[200~";
  for (const std::string& line : Text400()) pasted += line + "\r";
  pasted += "\x1b[201~";
  for (const Editor* editor : FormixAndPeers()) {
    std::vector<double> times;
    std::size_t sent = 0;
    for (int i = 0; i < 5; ++i) {
      // Each paste goes into a fresh, empty editor, so that earlier text neither fills it up nor
      // matches the check below.
      auto session = OpenEditing(*editor);
      if (!session) break;
      const Answer answer = Press(*session, *editor, pasted, [&] {
        // The paste is done when its last line shows. The first 40 characters are enough, as they
        // hold the line number.
        return CursorInText(*session, *editor) && session->ScreenText().find(Text400().back().substr(0, 40)) != std::string::npos;
      });
      if (!answer.ok) {
        time.note += editor->name + ": the pasted text did not show; ";
        // Times from earlier successful pastes are kept and still give a figure, next to the note.
        break;
      }
      times.push_back(answer.milliseconds);
      sent = answer.bytes;
    }
    if (times.empty()) continue;
    Put(bytes, *editor, One(static_cast<double>(sent)));
    Put(time, *editor, SpreadOf(times));
  }
  bytes.goal = AtMost(3072, "at most 3 KB");
  time.goal = PeerTimes("nano", 1, "no slower than nano");
  rows.push_back(bytes);
  rows.push_back(time);
}

// formix's "Last Line:" figure.
int LastLineShown(const TerminalSession& session) {
  const std::string status = session.RowText(1);
  const auto at = status.find("Last Line:");
  // 10 is the length of "Last Line:", and atoi skips blanks before the figure. Without the label
  // the result is 0, which MeasureCommands takes as a block not copied.
  return at == std::string::npos ? 0 : std::atoi(status.c_str() + at + 10);
}

std::vector<std::string> FindText() {
  std::vector<std::string> lines = Lines(499);
  lines.push_back(std::string("0500 ") + FindWord);
  return lines;
}

void MeasureCommands(std::vector<Row>& rows) {
  Say("find, block copy, undo");
  Row find = Named("latency, find over 500 lines (ms)", true);
  Row copy = Named("latency, copy of a 200-line block (ms)", true);
  Row undo = Named("latency, undo after 10,000 steps (ms)", true);
  const std::vector<std::string> copyText = Lines(BlockLines);
  std::string steps;
  // Every pair leaves the text as it was, so 10,000 steps pile up for undo while the text stays
  // empty.
  for (int i = 0; i < 5000; ++i) steps += std::string("A") + std::string(key::Backspace);
  for (const Editor* editor : FormixAndPeers()) {
    if (auto session = OpenEditing(*editor, FileOf(*editor, FindText()))) {
      std::vector<double> times;
      for (int i = 0; i < 20; ++i) {
        // The cursor has to stand on a row that shows the word; a cursor merely back in the text
        // would also pass after a find that failed.
        const Answer answer = Press(*session, *editor, editor->find(FindWord), [&] {
          return CursorInText(*session, *editor) &&
                 session->RowText(session->Cursor().row).find(FindWord) != std::string::npos;
        });
        if (!answer.ok) {
          find.note += editor->name + ": the find did not show line 500; ";
          break;
        }
        times.push_back(answer.milliseconds);
        // The find runs from the cursor on, so each one has to start again from the top; the way
        // back is not timed.
        Press(*session, *editor, editor->top);
      }
      if (!times.empty()) Put(find, *editor, SpreadOf(times));
    }
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
      // A new session each time, because a copied block would leave a longer text for the next
      // run.
      auto session = OpenEditing(*editor, FileOf(*editor, copyText));
      if (!session) break;
      const Answer answer = Press(*session, *editor, editor->copyBlock(BlockLines));
      // formix shows its line count, so the copy can be confirmed: with 200 lines before, the
      // figure must be above 200. For the others the answer alone decides.
      const bool copied = editor != &Formix() || LastLineShown(*session) > BlockLines;
      if (!answer.ok || !copied) {
        copy.note += editor->name + " did not copy the block; ";
        break;
      }
      times.push_back(answer.milliseconds);
    }
    if (!times.empty()) Put(copy, *editor, SpreadOf(times));
    if (auto session = OpenEditing(*editor)) {
      if (!editor->startTyping.empty()) Press(*session, *editor, editor->startTyping);
      // In pieces, each once the one before is taken, so that no key is lost.
      for (std::size_t at = 0; at < steps.size(); at += 1000) {
        session->Send(std::string_view(steps).substr(at, 1000));
        WaitForQuiet(*session, milliseconds{100});
      }
      // vim has to leave insert mode first, or its "u" would be typed into the text instead of
      // undoing.
      if (!editor->stopTyping.empty()) Press(*session, *editor, editor->stopTyping);
      std::vector<double> undos;
      for (int i = 0; i < 30; ++i) undos.push_back(Press(*session, *editor, editor->undo).milliseconds);
      Put(undo, *editor, SpreadOf(undos));
    }
  }
  copy.note += "200 lines, not 300: formix holds 500 lines, too few for a 300-line text and its copy";
  undo.note = "5,000 times A and Backspace; vim.tiny takes them as one change";
  for (Row* row : {&find, &copy, &undo}) {
    row->goal = AtMost(2, "p90 under 2 ms", true);
    rows.push_back(*row);
  }
}

// The printer bytes of 20 forms of a 400-line message, as formix-laserjet prints them.
std::string TwentyPageCapture() {
  platform::MemorySink sink;
  PrintPages(LaserJetProfile(), TwentyPageJob(), sink);
  return sink.bytes;
}

// ok stays false when the program could not be started or waited for, was ended by a signal or
// returned a status other than 0.
struct Run {
  double seconds = 0;
  double peakMegabytes = 0;
  bool ok = false;
};

// Runs a program to its end, its output thrown away: wall time and peak resident memory.
Run RunToEnd(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers lead into `arguments`, which must outlive the spawn. The cast only fits the char*
  // signature; posix_spawn does not write to the strings.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // The argument list has to end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Run run;
  pid_t pid = -1;
  const Clock::time_point start = Clock::now();
  // posix_spawn returns the error number itself and takes argv[0] as a path, without searching
  // PATH.
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return run;
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this child alone; getrusage for children would give the largest of
  // all those waited for so far.
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = Milliseconds(Clock::now() - start) / 1000;
  // Linux gives ru_maxrss in kilobytes.
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void MeasurePreview(std::vector<Row>& rows) {
  const std::string preview = FORMIX_BENCH_PREVIEW;
  // Without a preview program its rows are left out altogether, not shown empty.
  if (preview.empty()) return;
  Say("formix-preview: a 20-page capture to PDF and to 300-dpi PNG");
  // The process id keeps two runs at the same time out of each other's directory.
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("formix-bench-preview-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  const std::string capture = (directory / "LPT1.PRN").string();
  // The temporary stream closes at the end of this statement, so the capture is complete on disk
  // before the preview opens it.
  std::ofstream(capture, std::ios::binary) << TwentyPageCapture();
  Row pdfTime = Named("formix-preview, 20 pages to PDF (s)", true);
  Row pdfMemory = Named("formix-preview, 20 pages to PDF, peak memory (MB)");
  Row pngTime = Named("formix-preview, 300-dpi PNG, per sheet (s)", true);
  Row pngMemory = Named("formix-preview, 20 pages to PNG, peak memory (MB)");
  for (const bool png : {false, true}) {
    std::vector<double> seconds;
    double peak = 0;
    for (int i = 0; i < (png ? 3 : 5); ++i) {
      const Run run = RunToEnd({preview, capture, (directory / (png ? "SHEET.png" : "SHEETS.pdf")).string()});
      if (!run.ok) break;
      // The PNG goal is per sheet: 1.6 s for the 20 sheets count as 0.08 s.
      seconds.push_back(png ? run.seconds / 20 : run.seconds);
      // The highest peak of all runs is kept, not their mean, so that one run over the limit
      // shows.
      peak = std::max(peak, run.peakMegabytes);
    }
    if (seconds.empty()) continue;
    (png ? pngTime : pdfTime).formix = SpreadOf(seconds);
    (png ? pngMemory : pdfMemory).formix = One(peak);
  }
  std::filesystem::remove_all(directory);
  pngTime.goal = AtMost(0.1, "at most 0.1 s");
  pdfMemory.goal = pngMemory.goal = AtMost(16, "at most 16 MB");
  for (Row* row : {&pdfTime, &pdfMemory, &pngTime, &pngMemory}) rows.push_back(*row);
}

}  // namespace

// The lowest median wins, since smaller is better in every row with such a goal. Peers marked as
// not comparable are passed over, and the result is empty when none is left.
std::optional<std::pair<std::string, Spread>> BestPeer(const Row& row) {
  std::optional<std::pair<std::string, Spread>> best;
  for (const auto& [name, value] : row.peers) {
    if (row.notComparable.count(name)) continue;
    if (!best || value.median < best->second.median) best = {name, value};
  }
  return best;
}

// Turns the goal into a number in the row's own unit: a factor of 0.5 and a best peer's median of
// 8 ms give 4 ms. There is no limit without a goal, without a formix figure or without the peer.
std::optional<double> GoalLimit(const Row& row) {
  if (row.goal.kind == Goal::Kind::None || !row.formix) return std::nullopt;
  double limit = row.goal.factor;
  if (row.goal.kind == Goal::Kind::BestPeer) {
    const auto best = BestPeer(row);
    if (!best) return std::nullopt;
    limit *= best->second.median;
  } else if (row.goal.kind == Goal::Kind::Peer) {
    const auto peer = row.peers.find(row.goal.peer);
    if (peer == row.peers.end()) return std::nullopt;
    limit *= peer->second.median;
  }
  return limit;
}

// A limit exists only if formix has a value, so the spread can be read here without another check.
// A figure equal to the limit is met.
std::string Result(const Row& row) {
  const std::optional<double> limit = GoalLimit(row);
  if (!limit) return "-";
  const double formix = row.goal.onP90 ? row.formix->p90 : row.formix->median;
  return formix <= *limit ? "met" : "not met";
}

std::vector<Row> MeasureAll(const std::set<std::string>& only) {
  // The table fixes the order of the rows, whatever the order of the names in `only`. A name that
  // is not in it selects nothing and raises no error.
  const std::pair<const char*, void (*)(std::vector<Row>&)> groups[] = {
      {"start", MeasureStart},   {"memory", MeasureMemory}, {"keys", MeasureKeys},         {"screens", MeasureScreens},
      {"paste", MeasurePaste}, {"commands", MeasureCommands}, {"preview", MeasurePreview}};
  std::vector<Row> rows;
  for (const auto& [name, measure] : groups) {
    if (only.empty() || only.count(name)) measure(rows);
  }
  return rows;
}

}  // namespace formix::bench
