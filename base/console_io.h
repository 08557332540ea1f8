// The console conventions every screen follows: colour roles, the prompt
// arrow, the error tone, and the ways of reading the keyboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/text.h"

namespace formix {

struct ColorRole {
  int text;        // DOS colour, +128 blinking
  int background;  // 0 or 1
};

inline constexpr ColorRole TitleColor{10, 0};
inline constexpr ColorRole LabelColor{11, 0};
inline constexpr ColorRole KeyColor{12, 0};
inline constexpr ColorRole NormalColor{3, 0};
inline constexpr ColorRole PromptColor{14, 0};
inline constexpr ColorRole InputColor{7, 1};
inline constexpr ColorRole WarningColor{13, 0};
inline constexpr ColorRole AlertColor{141, 0};
inline constexpr ColorRole FrameColor{2, 0};

inline constexpr char PromptArrow = 26;
inline constexpr std::uint8_t EnterKey = 13;
inline constexpr std::uint8_t EscKey = 27;
inline constexpr std::uint8_t BackspaceKey = 8;
// The byte a control key sends: Ctrl('S') is 19.
constexpr std::uint8_t Ctrl(char letter) { return static_cast<std::uint8_t>(letter & 0x1F); }

// Sets the role's text colour; the background only where the role has one of
// its own (InputColor). Leaving the input look needs SetBackground(0).
void UseColor(ColorRole role);
inline void SetBackground(int background) { platform::SetBackground(background); }

using platform::Beep;
using platform::ClearScreen;
using platform::ClearToEndOfLine;
using platform::EndLine;
using platform::GoTo;
using platform::Write;
using platform::WriteGlyph;
using platform::WriteGlyphs;

void WriteNumber(long value);  // decimal, no leading blanks

// "<label><arrow><description>" and the end of the line: the label in
// KeyColor, the rest in NormalColor.
void WriteOptionLine(std::string_view keyLabel, std::string_view description);
// The prompt text, the arrow and one blank, all in PromptColor.
void WritePrompt(std::string_view text);

// One key press without echo. A question meant for characters reads the
// key's `character`, which is 0 for a function or cursor key.
using platform::Key;
using platform::NamedKey;
using platform::ReadKey;
// Where a key typed ahead would do what the operator cannot take back (a
// form goes into the printer), the keys typed before the question go first.
using platform::DiscardPendingKeys;
// Shows the screen now, before work that may keep the program busy (a slow printer).
using platform::ShowScreen;

// A line typed at the cursor and echoed in the current colours up to column
// 79; a longer line shows its end. Ended by
// Enter: Backspace or Ctrl-S erases a character, Esc or Ctrl-A the whole
// line, Ctrl-D recalls one character and Ctrl-F the rest of the previous
// typed line. At most `limit` characters (126 unless a field needs fewer,
// e.g. to keep the echo inside a one-row prompt area) are accepted.
std::string ReadTypedLine(std::size_t limit = 126);

// A typed line in the form's spelling (see FormTextOfKey): for text that is
// printed on the form. A character the form cannot carry is refused with Beep.
// `offered` stands typed already: Enter takes it, Backspace edits it, and a
// character typed first replaces it.
std::string ReadFormLine(std::size_t limit = 126, std::string_view offered = {});

// What the form carries of a typed character key (32 and above): the key
// itself for ASCII; for a code page 437 character its ASCII spelling ("e"
// for "é", "ae" for "æ"); nothing for one without a spelling (a box-drawing
// line), which the caller refuses with Beep.
std::optional<std::string_view> FormTextOfKey(std::uint8_t key);

// A file name whose first key the caller has read and echoed already.
// Returns the name, upper-cased and without trailing blanks, echoed like a
// typed line.
std::string ReadFileName(std::string_view firstKey);

// A line in PromptColor, then one whole key, which is returned.
Key Pause(std::string_view text = "Strike any key to continue ...");

}  // namespace formix
