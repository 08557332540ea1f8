#include "bench/editors.h"

#include <unistd.h>

#include <memory>

namespace formix::bench {
namespace {

namespace key = e2e::key;

std::string Repeated(std::string_view keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// formix and jstar find WordStar's way: Ctrl-Q F, the word, then Enter at
// the options question (no options).
KeyGroups WordStarFind(const std::string& word) {
  return KeyGroups{key::Ctrl('Q') + "f", word, std::string(key::Enter), std::string(key::Enter)};
}

// formix and jstar share WordStar's blocks: Ctrl-K B at the start of line 1,
// Ctrl-K K at the start of the line after the block, Ctrl-Q C to the end of
// the text, Ctrl-K C.
KeyGroups WordStarBlockCopy(int lines) {
  return {key::Ctrl('Q') + "r", key::Ctrl('K') + "b", Repeated(key::Down, lines), key::Ctrl('K') + "k",
          key::Ctrl('Q') + "c", key::Ctrl('K') + "c"};
}

Editor MakeFormix() {
  Editor e;
  e.name = "formix";
  e.program = "formix-laserjet";
  e.takesFileName = false;
  e.firstTextRow = 3;
  e.lastTextRow = 22;
  e.intoEditor = "e";
  e.editingScreenShows = "Mini Editor";
  e.help = std::string(key::F1);
  e.leaveHelp = " ";
  e.refused = key::Ctrl('B');
  e.pageDown = std::string(key::PageDown);
  e.undo = std::string(key::Esc) + "u";
  e.top = key::Ctrl('Q') + "r";
  e.find = WordStarFind;
  e.copyBlock = WordStarBlockCopy;
  return e;
}

Editor MakeFloor() {
  Editor e;
  e.name = "floor";
  e.program = FORMIX_BENCH_FLOOR;
  e.takesFileName = false;
  e.editsText = false;
  return e;
}

Editor MakeRuntimeFloor() {
  Editor e = MakeFloor();
  e.name = "C++ floor";
  e.program = FORMIX_BENCH_CXX_FLOOR;
  return e;
}

// nano without its settings files, as it starts for a user who has none.
Editor MakeNano() {
  Editor e;
  e.name = "nano";
  e.program = "/usr/bin/nano";
  e.arguments = {"-I"};
  e.firstTextRow = 2;
  e.lastTextRow = 22;
  e.redraw = key::Ctrl('L');
  e.help = key::Ctrl('G');
  e.leaveHelp = key::Ctrl('X');
  e.refused = std::string(key::Esc) + "[29~";  // a key nano binds to nothing
  e.pageDown = std::string(key::PageDown);
  e.undo = std::string(key::Esc) + "u";
  e.top = std::string(key::Esc) + "\\";
  e.find = [](const std::string& word) { return KeyGroups{key::Ctrl('W'), word, std::string(key::Enter)}; };
  e.copyBlock = [](int lines) {
    return KeyGroups{std::string(key::Esc) + "\\", std::string(key::Esc) + "a", Repeated(key::Down, lines),
                     std::string(key::Esc) + "6", std::string(key::Esc) + "/", key::Ctrl('U')};
  };
  return e;
}

// jstar is joe with WordStar's keys.
Editor MakeJstar() {
  Editor e;
  e.name = "jstar";
  e.program = "/usr/bin/jstar";
  e.firstTextRow = 2;
  e.lastTextRow = 25;
  e.redraw = key::Ctrl(']');
  e.help = key::Ctrl('J');
  e.helpIsScreen = false;
  e.leaveHelp = key::Ctrl('J');
  e.refused = std::string(key::Left);  // at column 1 of line 1
  e.pageDown = std::string(key::PageDown);
  e.undo = key::Ctrl('U');
  e.top = key::Ctrl('Q') + "r";
  e.find = WordStarFind;
  e.copyBlock = WordStarBlockCopy;
  return e;
}

// vim.tiny as Debian sets it up (vi-compatible): typing starts with "i".
Editor MakeVim() {
  Editor e;
  e.name = "vim.tiny";
  e.program = "/usr/bin/vim.tiny";
  e.firstTextRow = 1;
  e.lastTextRow = 24;
  e.startTyping = "i";
  e.stopTyping = std::string(key::Esc);
  e.redraw = key::Ctrl('L');
  e.refused = "h";  // at column 1
  e.pageDown = std::string(key::PageDown);
  e.undo = "u";
  e.top = "gg";
  e.find = [](const std::string& word) { return KeyGroups{"/" + word, std::string(key::Enter)}; };
  e.copyBlock = [](int lines) { return KeyGroups{"gg", std::to_string(lines) + "yy", "G", "p"}; };
  return e;
}

}  // namespace

const Editor& Formix() {
  static const Editor editor = MakeFormix();
  return editor;
}

const Editor& Floor() {
  static const Editor editor = MakeFloor();
  return editor;
}

const Editor& RuntimeFloor() {
  static const Editor editor = MakeRuntimeFloor();
  return editor;
}

const std::vector<Editor>& Peers() {
  static const std::vector<Editor> peers = [] {
    std::vector<Editor> found;
    for (const Editor& peer : {MakeNano(), MakeJstar(), MakeVim()}) {
      if (access(peer.program.c_str(), X_OK) == 0) found.push_back(peer);
    }
    return found;
  }();
  return peers;
}

std::unique_ptr<e2e::TerminalSession> Start(const Editor& editor, const std::string& text) {
  e2e::SessionOptions options;
  options.arguments = editor.arguments;
  if (editor.takesFileName) {
    options.arguments.push_back("TEXT.TXT");
    options.files = {{"TEXT.TXT", text}};
  } else if (editor.editsText) {
    options.files = {{"AUTOLOAD.MSG", text}};
  }
  return std::make_unique<e2e::TerminalSession>(editor.program, options);
}

std::string FileOf(const Editor& editor, const std::vector<std::string>& lines) {
  const std::string end = editor.takesFileName ? "\n" : "\r\n";
  std::string file;
  for (const std::string& line : lines) file += line + end;
  return file;
}

}  // namespace formix::bench
