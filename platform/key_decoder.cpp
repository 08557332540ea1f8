#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/code_page.h"
#include "platform/form_text.h"

namespace formix::platform {
namespace {

constexpr char Esc = 27;

// One key (or nothing) taken from the front of the input.
struct Token {
  std::size_t length;
  std::string keys;
  bool refused = false;  // a character no key stands for
};
using MaybeToken = std::optional<Token>;  // empty: the input may still grow into it

std::string Extended(unsigned char scanCode) { return {'\0', static_cast<char>(scanCode)}; }

bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A key that an escape sequence names, with its Ctrl form where DOS has one.
struct Key {
  unsigned char plain = 0;  // 0: not a key we know
  unsigned char ctrl = 0;   // 0: Ctrl with this key gives the plain key
};

// CSI n ~ (xterm, VT220, rxvt, the Linux console, screen, tmux).
Key NumberedKey(int number) {
  using namespace ScanCode;
  switch (number) {
    case 1: case 7: return {Home, CtrlHome};
    case 2: return {Insert};
    case 3: return {Delete};
    case 4: case 8: return {End, CtrlEnd};
    case 5: return {PageUp, CtrlPageUp};
    case 6: return {PageDown, CtrlPageDown};
    case 11: return {F1};
    case 12: return {F2};
    case 13: return {F3};
    case 14: return {F4};
    case 15: return {F5};
    case 17: return {F6};
    case 18: return {F7};
    case 19: return {F8};
    case 20: return {F9};
    case 21: return {F10};
    default: return {};
  }
}

// CSI or SS3 with a letter: cursor keys, Home and End, F1 to F4.
Key LetterKey(char final) {
  using namespace ScanCode;
  switch (final) {
    case 'A': case 'a': return {Up};
    case 'B': case 'b': return {Down};
    case 'C': case 'c': return {Right, CtrlRight};
    case 'D': case 'd': return {Left, CtrlLeft};
    case 'H': return {Home, CtrlHome};
    case 'F': return {End, CtrlEnd};
    case 'P': return {F1};
    case 'Q': return {F2};
    case 'R': return {F3};
    case 'S': return {F4};
    default: return {};
  }
}

// Modifiers come as 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8). Shift leaves a key
// as it is (on the PC keyboard too, Shift with a grey key gives the key);
// Ctrl gives the Ctrl form where DOS has one and the plain key otherwise;
// Alt or Meta with a key we know has no DOS code we use, so that press is dropped.
std::string Modified(Key key, int modifier, bool ctrl) {
  if (key.plain == 0 || modifier < 1) return {};
  int bits = modifier - 1;
  if (bits & (2 | 8)) return {};
  ctrl = ctrl || (bits & 4);
  return Extended(ctrl && key.ctrl ? key.ctrl : key.plain);
}

// Parses "n" or "n;m" (each part may be empty). Anything else, a private
// marker or sub-parameters included, gives no numbers.
std::optional<std::array<int, 2>> Parameters(std::string_view text) {
  std::array<int, 2> numbers{0, 0};
  std::size_t index = 0;
  for (char c : text) {
    if (c == ';') {
      if (++index == numbers.size()) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      numbers[index] = numbers[index] * 10 + (c - '0');
      if (numbers[index] > 999) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

std::string CsiKey(std::string_view parameters, char final) {
  auto numbers = Parameters(parameters);
  if (!numbers) return {};
  auto [first, second] = *numbers;
  switch (final) {
    case '~': return Modified(NumberedKey(first), second ? second : 1, false);
    case '^': return Modified(NumberedKey(first), second ? second : 1, true);   // rxvt Ctrl
    case '@': return Modified(NumberedKey(first), second ? second : 1, true);   // rxvt Ctrl-Shift
    case '$': return Modified(NumberedKey(first), second ? second : 2, false);  // rxvt Shift
    default: break;
  }
  // "CSI 1;5D" is the usual modified form, "CSI 5D" an older one.
  if (second != 0 && first > 1) return {};
  int modifier = second ? second : (first ? first : 1);
  if (final >= 'a' && final <= 'd') return Modified(LetterKey(final), 2, false);  // rxvt Shift-arrows
  return Modified(LetterKey(final), modifier, false);
}

// The character of a UTF-8 sequence as a code page 437 byte, which file
// names need; else as its spelling on the form ("'" for a typographic quote,
// "..." for the ellipsis). A character that the code page has only among its
// control glyphs (an arrow is also Ctrl-Z) and the form cannot spell is
// refused. A byte that starts no character is dropped by itself.
MaybeToken Utf8Character(std::string_view in) {
  const Utf8Sequence character = DecodeUtf8Sequence(in);
  if (character.cutShort) return std::nullopt;
  if (character.length == 0) return Token{1, {}};
  const int byte = UnicodeToCp437(character.code);
  if (byte >= 0x80) return Token{character.length, std::string(1, static_cast<char>(byte))};
  if (const std::optional<std::string_view> text = FormTextOf(character.code)) {
    return Token{character.length, std::string(*text)};
  }
  return Token{character.length, {}, true};
}

// ESC [ ... : parameters 0x30-0x3F, intermediates 0x20-0x2F, a final byte.
MaybeToken ControlSequence(std::string_view in) {
  if (in.size() < 3) return std::nullopt;
  if (in[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
    if (in.size() < 4) return std::nullopt;
    if (!IsFinal(in[3])) return Token{3, {}};
    char c = in[3];
    return Token{4, c >= 'A' && c <= 'E' ? Extended(static_cast<unsigned char>(ScanCode::F1 + (c - 'A'))) : ""};
  }
  std::size_t end = 2;
  while (end < in.size() && in[end] >= 0x30 && in[end] <= 0x3F) ++end;
  std::size_t parametersEnd = end;
  // rxvt ends its Shift forms with '$', which is otherwise an intermediate byte.
  while (end < in.size() && in[end] >= 0x20 && in[end] <= 0x2F && in[end] != '$') ++end;
  if (end == in.size()) return std::nullopt;
  char final = in[end];
  if (!IsFinal(final) && final != '$') return Token{end, {}};  // broken off: the next byte starts anew
  if (final == 'M' && end == 2) {  // an X10 mouse report carries three raw bytes
    if (in.size() < 6) return std::nullopt;
    return Token{6, {}};
  }
  if (end != parametersEnd) return Token{end + 1, {}};
  return Token{end + 1, CsiKey(in.substr(2, parametersEnd - 2), final)};
}

// ESC O x, also with a modifier before x (ESC O 5 P from some terminals).
MaybeToken Ss3Sequence(std::string_view in) {
  std::size_t end = 2;
  while (end < in.size() && ((in[end] >= '0' && in[end] <= '9') || in[end] == ';')) ++end;
  if (end == in.size()) return std::nullopt;
  char final = in[end];
  if (!IsFinal(final)) return Token{end, {}};
  Token token{end + 1, {}};
  constexpr std::string_view Keypad = "pqrstuvwxyjklmnoX", KeypadKeys = "0123456789*+,-./=";
  if (final == 'M') {
    token.keys = "\r";
  } else if (auto at = Keypad.find(final); at != std::string_view::npos) {
    token.keys = std::string(1, KeypadKeys[at]);
  } else if (final >= 'a' && final <= 'd') {  // rxvt Ctrl-arrows
    token.keys = Modified(LetterKey(final), 5, false);
  } else {
    std::string_view digits = in.substr(2, end - 2);
    if (auto semicolon = digits.rfind(';'); semicolon != std::string_view::npos) digits.remove_prefix(semicolon + 1);
    auto numbers = Parameters(digits);
    if (numbers) token.keys = Modified(LetterKey(final), (*numbers)[0] ? (*numbers)[0] : 1, false);
  }
  return token;
}

MaybeToken EscapeSequence(std::string_view in) {
  if (in.size() < 2) return std::nullopt;
  char next = in[1];
  if (next == '[') return ControlSequence(in);
  if (next == 'O') return Ss3Sequence(in);
  if (IsLetter(next)) return Token{2, Extended(AltScanCode(next))};
  // Esc before another control byte (a second Esc, Alt-Enter, Alt-Backspace)
  // is the Esc key; the byte after it is a key of its own.
  if (static_cast<unsigned char>(next) < 0x20 || next == 0x7F) return Token{1, std::string(1, Esc)};
  if (static_cast<unsigned char>(next) >= 0x80) {  // Alt with a non-ASCII character: no DOS key
    MaybeToken character = Utf8Character(in.substr(1));
    if (!character) return std::nullopt;
    return Token{1 + character->length, {}};
  }
  return Token{2, {}};  // Alt with a digit or punctuation: no key we use
}

MaybeToken NextToken(std::string_view in) {
  auto b = static_cast<unsigned char>(in[0]);
  if (b == 0) return Token{1, {}};  // Ctrl-Space; must never pose as an extended key
  if (b == 0x7F) return Token{1, "\b"};  // Backspace; 8 (Ctrl-H) stays 8
  // With ICRNL off Enter sends 13, so 10 is Ctrl-J and stays 10.
  if (b == Esc) return EscapeSequence(in);
  if (b < 0x80) return Token{1, std::string(1, static_cast<char>(b))};
  return Utf8Character(in);
}

// The pasted bytes as key stream characters (see Paste).
Paste PastedText(std::string_view bytes) {
  Paste paste;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (b == '\r' || b == '\n') {
      paste.text += '\r';
      at += b == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
    } else if (b == '\t' || (b >= 0x20 && b < 0x7F)) {
      paste.text += static_cast<char>(b);
      ++at;
    } else if (b == Esc) {
      // An escape sequence that came along (colours copied from a terminal) shows nothing.
      const MaybeToken sequence = EscapeSequence(bytes.substr(at));
      at += sequence ? sequence->length : bytes.size() - at;
    } else if (b < 0x80) {
      ++at;
    } else {
      const MaybeToken character = Utf8Character(bytes.substr(at));
      if (!character) break;  // cut short at the end
      paste.text += character->keys;
      if (character->refused) ++paste.refused;
      at += character->length;
    }
  }
  return paste;
}

// The input stopped in the middle: a lone Esc is the key, ESC O is Alt-O, and
// anything else that was cut short is dropped.
Token UnfinishedInput(std::string_view in) {
  if (in == "\x1b") return Token{1, std::string(1, Esc)};
  if (in == "\x1bO") return Token{2, Extended(AltScanCode('O'))};
  return Token{in.size(), {}};
}

}  // namespace

unsigned char AltScanCode(char letter) {
  // The scan codes of the letter keys, a to z, on the PC keyboard.
  constexpr unsigned char Codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return Codes[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return Codes[letter - 'A'];
  return 0;
}

KeyDecoding DecodeKeys(std::string_view input, bool inputIsIdle) {
  KeyDecoding result{};
  while (result.consumed < input.size()) {
    std::string_view rest = input.substr(result.consumed);
    if (rest.starts_with(PasteStart)) {
      const std::size_t end = rest.find(PasteEnd, PasteStart.size());
      if (end == std::string_view::npos && !inputIsIdle) break;
      const std::size_t length = end == std::string_view::npos ? rest.size() : end + PasteEnd.size();
      const std::string_view pasted = rest.substr(PasteStart.size(), std::min(end, rest.size()) - PasteStart.size());
      result.paste = PastedText(pasted);
      result.consumed += length;
      break;
    }
    MaybeToken token = NextToken(rest);
    if (!token) {
      if (!inputIsIdle) break;
      token = UnfinishedInput(rest);
    }
    result.keys += token->keys;
    result.consumed += token->length;
    if (token->refused) ++result.refused;
  }
  return result;
}

}  // namespace formix::platform
