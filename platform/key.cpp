/*
 * Translates between DOS scan codes and Key values, in both directions. The scan code table exists
 * only in KeyOfScanCode; KeyStreamBytes gets the reverse by trying codes against it, so a key
 * added there is spelled correctly without a second table.
 */
#include "platform/key.h"

#include "platform/key_decoder.h"
#include "platform/scan_code.h"

namespace formix::platform {

Key KeyOfScanCode(std::uint8_t scanCode) {
  using namespace ScanCode;
  switch (scanCode) {
    case Home: return Key::Named(NamedKey::Home);
    case Up: return Key::Named(NamedKey::Up);
    case PageUp: return Key::Named(NamedKey::PageUp);
    case Left: return Key::Named(NamedKey::Left);
    case Right: return Key::Named(NamedKey::Right);
    case End: return Key::Named(NamedKey::End);
    case Down: return Key::Named(NamedKey::Down);
    case PageDown: return Key::Named(NamedKey::PageDown);
    case Insert: return Key::Named(NamedKey::Insert);
    case Delete: return Key::Named(NamedKey::Delete);
    case CtrlLeft: return Key::Named(NamedKey::Left, true);
    case CtrlRight: return Key::Named(NamedKey::Right, true);
    case CtrlEnd: return Key::Named(NamedKey::End, true);
    case CtrlPageDown: return Key::Named(NamedKey::PageDown, true);
    case CtrlHome: return Key::Named(NamedKey::Home, true);
    case CtrlPageUp: return Key::Named(NamedKey::PageUp, true);
    default: break;
  }
  if (scanCode >= F1 && scanCode <= F10) {
    // Relies on NamedKey listing F1 to F10 in sequence: F1's code plus 2 gives F3.
    return Key::Named(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (scanCode - F1)));
  }
  // Alt codes follow the keyboard layout, not the alphabet, so each letter is tried: 30 gives
  // Alt-A.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (AltScanCode(letter) == scanCode) return Key::AltLetter(letter);
  }
  return Key::Named(NamedKey::Unknown);
}

std::string KeyStreamBytes(const Key& key) {
  if (key.paste) return {};
  if (key.character != 0) return std::string(1, static_cast<char>(key.character));
  std::uint8_t scanCode = 0;
  if (key.alt != 0) {
    scanCode = AltScanCode(key.alt);
  } else {
    for (int code = 1; code < 256 && scanCode == 0; ++code) {
      const Key candidate = KeyOfScanCode(static_cast<std::uint8_t>(code));
      // Alt candidates carry the name None and would otherwise match an empty key; Unknown would
      // match the first unassigned code. Both keep scan code 0, as does a Ctrl form the table
      // lacks.
      if (candidate.alt == 0 && candidate.Is(key.name, key.ctrl) && key.name != NamedKey::Unknown) {
        scanCode = static_cast<std::uint8_t>(code);
      }
    }
  }
  // The braces build a two-byte string, so the leading zero counts as content and does not end it.
  return {'\0', static_cast<char>(scanCode)};
}

}  // namespace formix::platform
