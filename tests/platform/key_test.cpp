/*
 * Checks the step from the key stream to typed Key values and back. The first test types stream
 * bytes into a scripted console, reads one key with ReadKey and spells it again with
 * KeyStreamBytes. The second starts from terminal sequences, so that the decoder and the table of
 * known scan codes cannot drift apart.
 */
#include "platform/key.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/scan_code.h"
#include "support/scripted_console.h"

namespace formix::platform {
namespace {

// The key stream a terminal's bytes decode to, read back as typed keys: what
// the stages above see of every key the decoder knows.
TEST(Key, EveryKeyOfTheStreamReadsAsATypedKey) {
  struct Case {
    std::string stream;
    Key key;
  };
  // The length 2 is passed because the string would otherwise end at the NUL. The byte behind it
  // is the scan code written as a character: ';' is 59 for F1, and \x16 is 22 for Alt-U.
  const Case cases[] = {
      {"a", Key::Character('a')},
      {"\r", Key::Character(13)},
      {"\x1b", Key::Character(27)},
      {"\x01", Key::Character(1)},
      {"\x82", Key::Character(0x82)},
      {std::string("\0;", 2), Key::Named(NamedKey::F1)},
      {std::string("\0D", 2), Key::Named(NamedKey::F10)},
      {std::string("\0H", 2), Key::Named(NamedKey::Up)},
      {std::string("\0S", 2), Key::Named(NamedKey::Delete)},
      {std::string("\0s", 2), Key::Named(NamedKey::Left, true)},
      {std::string("\0\x84", 2), Key::Named(NamedKey::PageUp, true)},
      {std::string("\0\x16", 2), Key::AltLetter('U')},
      {std::string("\0\x2c", 2), Key::AltLetter('Z')},
      {std::string("\0\x01", 2), Key::Named(NamedKey::Unknown)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stream));
    // A fresh console for each row keeps unread keys of a failed row out of the next.
    testing::ScriptedConsole console;
    console.Type(c.stream);
    const Key key = ReadKey();
    EXPECT_EQ(key.character, c.key.character);
    EXPECT_EQ(key.name, c.key.name);
    EXPECT_EQ(key.ctrl, c.key.ctrl);
    EXPECT_EQ(key.alt, c.key.alt);
    EXPECT_FALSE(key.paste.has_value());
    // One ReadKey must take both bytes of an extended key, or the scan code would be read next as
    // a letter.
    EXPECT_EQ(console.KeysLeft(), 0u);
    // The expected Unknown key carries no scan code to compare, so that row is not spelled back.
    if (c.key.name != NamedKey::Unknown) {
      EXPECT_EQ(KeyStreamBytes(key), c.stream);
    }
  }
}

// Every scan code the decoder sends is a key the program knows, spelled back
// the same.
TEST(Key, EveryScanCodeTheDecoderSendsIsKnown) {
  std::string terminalBytes;
  for (const char* sequence : {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[1;5C", "\x1b[1;5D", "\x1b[H", "\x1b[F",
                               "\x1b[1;5H", "\x1b[1;5F", "\x1b[2~", "\x1b[3~", "\x1b[5~", "\x1b[6~", "\x1b[5;5~",
                               "\x1b[6;5~", "\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS", "\x1b[15~", "\x1b[17~", "\x1b[18~",
                               "\x1b[19~", "\x1b[20~", "\x1b[21~", "\x1b" "u", "\x1b" "E", "\x1b" "x", "\x1b" "z"}) {
    terminalBytes += sequence;
  }
  const KeyDecoding decoded = DecodeKeys(terminalBytes, true);
  ASSERT_EQ(decoded.consumed, terminalBytes.size());
  // 30 sequences of two bytes each; the loop below relies on this even pairing.
  ASSERT_EQ(decoded.keys.size(), 60u);
  for (std::size_t at = 0; at < decoded.keys.size(); at += 2) {
    SCOPED_TRACE(at / 2);
    ASSERT_EQ(decoded.keys[at], '\0');
    // The cast keeps codes above 127, such as 132 for Ctrl-PageUp, from turning negative where
    // char is signed.
    const Key key = KeyOfScanCode(static_cast<std::uint8_t>(decoded.keys[at + 1]));
    EXPECT_NE(key.name, NamedKey::Unknown);
    EXPECT_EQ(KeyStreamBytes(key), decoded.keys.substr(at, 2));
  }
}

}  // namespace
}  // namespace formix::platform
