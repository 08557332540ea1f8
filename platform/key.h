// A key as the program reads it, whatever bytes the terminal sent for it: a
// character, a named function or cursor key with the Ctrl that changes it,
// a letter with Alt, or a paste taken whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/paste.h"

namespace formix::platform {

enum class NamedKey : std::uint8_t {
  None,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Home, End, Up, Down, Left, Right, PageUp, PageDown, Insert, Delete,
  Unknown,  // a key the program has no use for
};

struct Key {
  // A character key: its code page 437 byte, a control key as its control
  // character (Enter 13, Esc 27, Tab 9, Backspace 8, Ctrl-A 1). 0 for every
  // other key, so that no other key answers a question meant for characters.
  std::uint8_t character = 0;
  NamedKey name = NamedKey::None;
  bool ctrl = false;  // with a named key
  char alt = 0;       // Alt with this letter, upper case
  std::optional<Paste> paste;

  static Key Character(std::uint8_t c) {
    Key key;
    key.character = c;
    return key;
  }
  static Key Named(NamedKey named, bool withCtrl = false) {
    Key key;
    key.name = named;
    key.ctrl = withCtrl;
    return key;
  }
  static Key AltLetter(char letter) {
    Key key;
    key.alt = letter;
    return key;
  }
  static Key Pasted(Paste text) {
    Key key;
    key.paste = std::move(text);
    return key;
  }

  bool Is(NamedKey key, bool withCtrl = false) const { return name == key && ctrl == withCtrl; }
};

// The key that the DOS key stream gives as 0 followed by `scanCode`.
Key KeyOfScanCode(std::uint8_t scanCode);

// The key as the DOS key stream spells it: a character key as its byte, any
// other key as 0 and its scan code. A typed file name keeps a function or
// cursor key as these bytes, as it did on DOS (a name that holds them is
// refused with a message); nothing reads them back as keys.
std::string KeyStreamBytes(const Key& key);

}  // namespace formix::platform
