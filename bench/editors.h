// The programs that make bench runs in a pseudo-terminal: formix-laserjet,
// its peers nano, jstar and vim.tiny, the floor (a static C program that
// writes one word) and the C++ floor (a C++ program that writes it, built as
// formix's programs are), each with the keys that do the same work in it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

namespace formix::bench {

// The keys of one step: groups sent one after the other, each once the
// program has answered the one before; the last one is the step itself.
using KeyGroups = std::vector<std::string>;

struct Editor {
  std::string name;     // as the table shows it
  std::string program;  // absolute path, or a formix build's name
  std::vector<std::string> arguments;
  bool takesFileName = true;  // false: formix, which reads AUTOLOAD.MSG when its editor starts
  bool editsText = true;      // false: the floor
  // Rows of the screen where the text shows (the cursor is "in the text" there).
  int firstTextRow = 1;
  int lastTextRow = 25;
  // Keys from the first screen into the editing screen (formix's "e"), and
  // what that screen shows.
  std::string intoEditor;
  std::string editingScreenShows;
  // Keys before typing text (vim's "i") and back to where other keys work.
  std::string startTyping;
  std::string stopTyping;
  // Repaints the whole screen; empty: a resize signal does (formix).
  std::string redraw;
  std::string help;       // into the help screen
  bool helpIsScreen = true;  // false: the help is a window over part of the text (jstar)
  std::string leaveHelp;  // back to the text
  std::string refused;    // a key the editor refuses, with the cursor in the text
  std::string pageDown;
  std::string undo;
  std::string top;  // to the first line of the text
  // Finds `word` from the cursor on.
  std::function<KeyGroups(const std::string& word)> find;
  // Marks lines 1 to `lines` as a block and copies it after the last line.
  std::function<KeyGroups(int lines)> copyBlock;
  bool bracketedPaste = true;
};

const Editor& Formix();
const Editor& Floor();
const Editor& RuntimeFloor();
// nano, jstar and vim.tiny: those installed.
const std::vector<Editor>& Peers();

// A program under measurement in an 80 x 25 xterm, its working directory
// holding `text` as the file it edits (empty: an empty file).
std::unique_ptr<e2e::TerminalSession> Start(const Editor& editor, const std::string& text = "");

// The text as the editor's file: CR LF lines for formix, LF for the others.
std::string FileOf(const Editor& editor, const std::vector<std::string>& lines);

}  // namespace formix::bench
