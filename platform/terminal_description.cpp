#include "platform/terminal_description.h"

#include <sys/mman.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "platform/environment.h"

// term.h names every capability as a macro (lines, columns, bell ...).
#undef lines
#undef columns

namespace formix::platform {
namespace {

// A string capability without its padding ($<5>), which only terminals on
// slow serial lines ever needed; empty when the entry has none.
std::string StringCapability(const char* value) {
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  std::string text;
  for (const char* c = value; *c; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      while (*c && *c != '>') ++c;
      if (!*c) break;
      continue;
    }
    text += *c;
  }
  return text;
}

bool Starts(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

// The byte for each VT100 box-line letter "lkmjqxtuwvn" in the terminal's
// line set, from the pairs of `acsc`; a blank where it has none.
std::string LineBytes(const std::string& acsc) {
  constexpr std::string_view Letters = "lkmjqxtuwvn";
  std::string bytes(Letters.size(), ' ');
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const std::size_t at = Letters.find(acsc[i]);
    if (at != std::string_view::npos && acsc[i + 1] != ' ') bytes[at] = acsc[i + 1];
  }
  return bytes;
}

// What the drawing may use of the entry now loaded. The drawing writes
// ECMA-48 control sequences of its own, so each shortcut counts only where
// the entry declares that very sequence. The capabilities are read through
// term.h's variables (cursor_address and the like), not by name: the first
// lookup by name has libtinfo build a table of every capability's name,
// 8 KB that it keeps for the rest of the run.
TerminalDescription FromEntry(const TerminalSetting& setting) {
  TerminalDescription description;
  TerminalTraits& traits = description.traits;
  traits.utf8 = setting.utf8;
  description.addressable = Starts(StringCapability(cursor_address), "\x1b[%i%p1%d;%p2%dH");
  traits.erasesCharacters = StringCapability(erase_chars) == "\x1b[%p1%dX";
  traits.columnMoves = StringCapability(column_address) == "\x1b[%i%p1%dG";
  traits.repeats = StringCapability(repeat_char) == "%p1%c\x1b[%p2%{1}%-%db";
  traits.erasesInColour = back_color_erase > 0;
  const int colours = max_colors;
  const bool ansiColours = colours >= 8 && Starts(StringCapability(set_a_foreground), "\x1b[") &&
                           Starts(StringCapability(set_a_background), "\x1b[");
  traits.colours = ansiColours && !setting.noColor;
  traits.boldForBright = colours < 16;
  // The terminfo database has no capability for ending one rendition; the
  // ECMA-48 codes for it come with the ANSI colours.
  traits.renditionOffCodes = ansiColours;
  traits.showsCursor = StringCapability(cursor_normal).find("\x1b[?25h") != std::string::npos;
  traits.savesCursor = StringCapability(save_cursor) == "\x1b" "7" && StringCapability(restore_cursor) == "\x1b" "8";

  traits.lineSetOn = StringCapability(enter_alt_charset_mode);
  traits.lineSetOff = StringCapability(exit_alt_charset_mode);
  traits.lineSetUp = StringCapability(ena_acs);
  traits.lineBytes = LineBytes(StringCapability(acs_chars));
  // In UTF-8 the line set is the terminal's own matter: the Linux console,
  // GNU screen and tmux declare with U8 that they draw the lines only from
  // their UTF-8 glyphs, and NCURSES_NO_UTF8_ACS says the same of any other.
  const bool utf8LineSetFails = setting.noUtf8LineSet || tigetnum("U8") >= 1 ||
                                setting.term.find("linux") != std::string::npos || setting.term.starts_with("screen");
  traits.lineDrawing = !traits.lineSetOn.empty() && !traits.lineSetOff.empty() &&
                       traits.lineBytes != std::string(traits.lineBytes.size(), ' ') &&
                       !(setting.utf8 && utf8LineSetFails);
  if (!traits.lineDrawing) traits.lineSetUp.clear();
  return description;
}

// Loads the entry of `term`; false when terminfo has none.
bool LoadEntry(const std::string& term) {
  int status = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != 0 || status != 1) return false;
  return true;
}

void UnloadEntry() {
  if (cur_term) del_curterm(cur_term);
  cur_term = nullptr;
}

// UTF-8 glyphs when the locale's name says so: the first of LC_ALL, LC_CTYPE
// and LANG that is set. The name is enough; loading the locale would cost the
// start-up its data files, and the program's own locale stays "C" so that
// nothing changes its idea of letters.
bool LocaleIsUtf8() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::string name = EnvironmentVariable(variable);
    if (name.empty()) continue;
    std::string squeezed;
    for (char c : name) {
      if (c != '-') squeezed += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return squeezed.find("utf8") != std::string::npos;
  }
  return false;
}

// Reading an entry takes libtinfo about 100 KB of stack (a 32 KB read
// buffer among its frames), far deeper than the program itself ever goes;
// the pages it touched down there would stay with the process for its whole
// run. On the main thread's stack, below which the system keeps megabytes
// free for it to grow, they go back to the system; a later use finds them
// zeroed, as a stack's new pages are.
[[gnu::noinline]] void ReleaseStackBelowHere() {
  if (getpid() != gettid()) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // The page below this frame stays, for the call that releases the rest.
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) & ~(page - 1)) - page;
  constexpr std::uintptr_t Reach = 256 * 1024;
  madvise(reinterpret_cast<void*>(end - Reach), Reach, MADV_DONTNEED);
}

TerminalDescription DescriptionFromTerminfo(const TerminalSetting& setting) {
  if (!setting.term.empty() && LoadEntry(setting.term)) {
    TerminalDescription description = FromEntry(setting);
    UnloadEntry();
    return description;
  }
  // A VT100 with the ANSI colours: its entry, or the same facts when even
  // that is missing.
  TerminalSetting vt100 = setting;
  vt100.term = "vt100";
  TerminalDescription description;
  if (LoadEntry(vt100.term)) {
    description = FromEntry(vt100);
    UnloadEntry();
  } else {
    TerminalTraits& traits = description.traits;
    traits.utf8 = setting.utf8;
    traits.erasesCharacters = traits.columnMoves = traits.erasesInColour = traits.showsCursor = false;
    traits.savesCursor = false;
    traits.lineSetOn = "\x0e";
    traits.lineSetOff = "\x0f";
    traits.lineSetUp = setting.utf8 ? "" : "\x1b(B\x1b)0";
    traits.lineDrawing = !setting.utf8;
  }
  description.addressable = true;
  description.traits.colours = !setting.noColor;
  description.traits.boldForBright = true;
  description.traits.renditionOffCodes = true;
  // A terminal whose name terminfo does not know is no VT100 for sure:
  // in UTF-8 its lines come as glyphs.
  if (setting.utf8) {
    description.traits.lineDrawing = false;
    description.traits.lineSetUp.clear();
  }
  return description;
}

}  // namespace

TerminalDescription DescribeTerminal(const TerminalSetting& setting) {
  TerminalDescription description = DescriptionFromTerminfo(setting);
  ReleaseStackBelowHere();
  return description;
}

TerminalSetting CurrentTerminalSetting() {
  TerminalSetting setting;
  setting.term = EnvironmentVariable("TERM");
  setting.utf8 = LocaleIsUtf8();
  setting.noColor = !EnvironmentVariable("NO_COLOR").empty();
  setting.noUtf8LineSet = !EnvironmentVariable("NCURSES_NO_UTF8_ACS").empty();
  return setting;
}

}  // namespace formix::platform
