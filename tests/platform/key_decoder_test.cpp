/*
 * Feeds raw terminal bytes to DecodeKeys and checks the key stream that comes out, in which a
 * plain key is one byte and an extended key is a NUL followed by its scan code. Each call also
 * reports how many bytes it consumed, and the rest must be offered again together with later
 * input. The idle flag tells the decoder that nothing more is coming, which settles sequences that
 * are still open. A bracketed paste comes back apart from the keys. The last test checks the
 * letter codes that Alt combinations use.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace formix::platform {
namespace {

// Built from a list of two chars, so the leading NUL counts as part of the string; a conversion
// from a C string would stop at it and give an empty key.
std::string Ext(unsigned char scanCode) { return {'\0', static_cast<char>(scanCode)}; }

// The count in refused is of characters, not bytes: the euro sign and the emoji in one row take
// seven bytes and count as 2. Broken UTF-8 and unknown sequences are dropped without being
// counted.
struct Case {
  const char* name;
  std::string input;
  std::string keys;
  std::size_t refused = 0;  // characters that no key stands for
};

// Complete input: everything is consumed whether or not the input is idle.
TEST(DecodeKeys, TurnsTerminalBytesIntoTheDosKeyStream) {
  using namespace ScanCode;
  // Where a sequence is dropped, the rows put an ordinary character behind it to show where it
  // ends. The X10 mouse report takes exactly three bytes after its M, so of " !!k" only k is
  // typed. In the broken UTF-8 row the parenthesis survives, although it stands where a
  // continuation byte was due.
  const Case cases[] = {
      {"plain text", "aZ 9~", "aZ 9~"},
      {"control keys", "\x13\x11\x03\x1a\x16\x0f\x01", "\x13\x11\x03\x1a\x16\x0f\x01"},
      {"Enter, Ctrl-J, Tab", "\r\n\t", "\r\n\t"},
      {"Backspace as DEL or BS", "\x7f\b", "\b\b"},
      {"NUL dropped", std::string("a\0b", 3), "ab"},
      {"UTF-8 to code page 437", "\xC3\xA9\xC3\x9C\xE2\x96\x91\xC2\xA0", "\x82\x9A\xB0\xFF"},
      {"UTF-8 in the form's spelling", "\u2019\u201c\u2013\u2026\u2003\ufb01", "'\"-... fi"},
      {"invisible marks give no key", "\ufeffx\u200b", "x"},
      {"UTF-8 without a key refused", "a\xE2\x82\xAC" "b\xF0\x9F\x98\x80", "ab", 2},
      {"UTF-8 of a control glyph refused", "\xE2\x86\x92", "", 1},
      {"broken UTF-8 dropped", "\x80\xC3(\xFF", "("},
      {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", Ext(Up) + Ext(Down) + Ext(Right) + Ext(Left)},
      {"SS3 arrows", "\x1bOA\x1bOD", Ext(Up) + Ext(Left)},
      {"Home and End", "\x1b[H\x1b[F\x1bOH\x1bOF", Ext(Home) + Ext(End) + Ext(Home) + Ext(End)},
      {"VT220 editing keys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~",
       Ext(Home) + Ext(Insert) + Ext(Delete) + Ext(End) + Ext(PageUp) + Ext(PageDown) + Ext(Home) + Ext(End)},
      {"F1-F4 as SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", Ext(F1) + Ext(F2) + Ext(F3) + Ext(F4)},
      {"F1-F5 as VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", Ext(F1) + Ext(F2) + Ext(F3) + Ext(F4) + Ext(F5)},
      {"F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", Ext(F6) + Ext(F7) + Ext(F8) + Ext(F9) + Ext(F10)},
      {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       Ext(F1) + Ext(F2) + Ext(F3) + Ext(F4) + Ext(F5)},
      {"xterm Ctrl forms", "\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[1;5H\x1b[5;5~\x1b[6;5~",
       Ext(CtrlLeft) + Ext(CtrlRight) + Ext(CtrlEnd) + Ext(CtrlHome) + Ext(CtrlPageUp) + Ext(CtrlPageDown)},
      {"older xterm Ctrl-arrow", "\x1b[5D", Ext(CtrlLeft)},
      {"rxvt Ctrl forms", "\x1b[5^\x1b[6^\x1b[7^\x1b[8^\x1bOd\x1bOc",
       Ext(CtrlPageUp) + Ext(CtrlPageDown) + Ext(CtrlHome) + Ext(CtrlEnd) + Ext(CtrlLeft) + Ext(CtrlRight)},
      {"Ctrl without a Ctrl form is the plain key", "\x1b[1;5A\x1b[3;5~", Ext(Up) + Ext(Delete)},
      {"Shift is the plain key", "\x1b[1;2D\x1b[5;2~\x1b[3$\x1b[a", Ext(Left) + Ext(PageUp) + Ext(Delete) + Ext(Up)},
      {"Alt with a known key dropped", "\x1b[1;3D\x1b[5;3~\x1b[15;7~x", "x"},
      {"Alt letters, either case", "\x1bq\x1bX\x1bz\x1bM\x1b" "A",
       Ext(16) + Ext(AltX) + Ext(AltZ) + Ext(50) + Ext(30)},
      {"Esc before a control byte", "\x1b\x1b[A\x1b\r", "\x1b" + Ext(Up) + "\x1b\r"},
      {"Alt with a digit dropped", "\x1b" "1a", "a"},
      {"unknown CSI swallowed whole", "\x1b[99~\x1b[?1;2c\x1b[24;80Rx", "x"},
      {"a paste end without its start", "\x1b[201~hi", "hi"},
      {"focus events", "\x1b[I\x1b[O", ""},
      {"SGR mouse report", "\x1b[<0;12;5M\x1b[<0;12;5m", ""},
      {"X10 mouse report", "\x1b[M !!k", "k"},
      {"unknown SS3 swallowed", "\x1bOZk", "k"},
      {"modified SS3", "\x1bO5P\x1bO1;5D", Ext(F1) + Ext(CtrlLeft)},
      {"keypad in application mode", "\x1bOM\x1bOq\x1bOk", "\r1+"},
      {"CSI broken off by a control byte", "\x1b[1;\rq", "\rq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both passes must agree, so a row whose input ends in a lone Esc or an open sequence does not
    // belong in this table but in the next one.
    for (bool idle : {false, true}) {
      KeyDecoding decoded = DecodeKeys(c.input, idle);
      EXPECT_EQ(decoded.keys, c.keys);
      // Dropped and refused bytes count as consumed too; left over, they would come up again in
      // the next decoding.
      EXPECT_EQ(decoded.consumed, c.input.size());
      EXPECT_EQ(decoded.refused, c.refused);
    }
  }
}

// Input that may still grow waits; when the terminal has gone quiet a lone
// Esc is the Esc key and anything else cut short is dropped untyped.
TEST(DecodeKeys, UnfinishedInputWaitsUntilIdle) {
  // ESC O shows why waiting matters: a P behind it would make F1, but with nothing behind it the
  // two bytes are Alt-O, scan code 24. While more may come, both bytes wait and no key is given.
  const struct {
    const char* name;
    std::string input;
    std::string keysBefore;  // decoded while more may come
    std::size_t waiting;     // bytes left for later
    std::string keysIdle;    // decoded when idle
  } cases[] = {
      {"lone Esc", "ab\x1b", "ab", 1, "ab\x1b"},
      {"ESC O could be SS3 or Alt-O", "\x1bO", "", 2, Ext(24)},
      {"CSI prefix", "\x1b[", "", 2, ""},
      {"CSI parameters", "x\x1b[1;5", "x", 5, "x"},
      {"Linux console prefix", "\x1b[[", "", 3, ""},
      {"UTF-8 prefix", "\xE2\x94", "", 2, ""},
      {"X10 mouse report", "\x1b[M !", "", 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoding busy = DecodeKeys(c.input, false);
    EXPECT_EQ(busy.keys, c.keysBefore);
    // For "ab" and Esc, 3 bytes less 2 consumed leaves 1 waiting.
    EXPECT_EQ(c.input.size() - busy.consumed, c.waiting);
    // Decodes the whole input afresh rather than the waiting bytes alone, so keysIdle repeats the
    // keys of keysBefore.
    KeyDecoding idle = DecodeKeys(c.input, true);
    EXPECT_EQ(idle.keys, c.keysIdle);
    EXPECT_EQ(idle.consumed, c.input.size());
  }
}

// A paste comes as one piece after the keys before it; the decoding stops
// behind it. Line ends of every kind become Enter, escape sequences and
// other control bytes inside it show nothing.
TEST(DecodeKeys, APasteComesWholeInTheKeyStreamsCharacters) {
  // The marks ESC [200~ and ESC [201~ are consumed but are not part of the text. In the first row
  // "ab" comes as keys, "hi" as the paste, and the 2 bytes of "cd" stay unconsumed. CR LF makes
  // one Enter, not two, and a second start mark inside a paste vanishes like other escape
  // sequences.
  const struct {
    const char* name;
    std::string input;
    std::string keysBefore;
    std::string text;
    std::size_t refused = 0;
    std::size_t left = 0;  // bytes after the paste, for the next decoding
  } cases[] = {
      {"keys, then a paste, then keys", "ab\x1b[200~hi\x1b[201~cd", "ab", "hi", 0, 2},
      {"line ends", "\x1b[200~one\r\ntwo\nthree\rfour\x1b[201~", "", "one\rtwo\rthree\rfour"},
      {"tabs kept, other controls dropped", "\x1b[200~a\tb\x07\x1b[1;31mc\x1b[0m\x7f\x1b[201~", "", "a\tbc"},
      {"code page and form spelling", "\x1b[200~\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \xF0\x9F\x98\x80\x1b[201~", "",
       "\x82 \"q\" ", 1},
      {"a start mark inside", "\x1b[200~a\x1b[200~b\x1b[201~", "", "ab"},
      {"empty", "\x1b[200~\x1b[201~", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The end mark completes the paste, so it has to be delivered without waiting for idle input.
    KeyDecoding decoded = DecodeKeys(c.input, false);
    EXPECT_EQ(decoded.keys, c.keysBefore);
    // Has to stop the test on failure, since the next lines dereference the optional.
    ASSERT_TRUE(decoded.paste);
    EXPECT_EQ(decoded.paste->text, c.text);
    EXPECT_EQ(decoded.paste->refused, c.refused);
    EXPECT_EQ(c.input.size() - decoded.consumed, c.left);
  }
}

TEST(DecodeKeys, AnUnfinishedPasteWaitsAndIsTakenAsItCameWhenIdle) {
  const std::string input = "x\x1b[200~line one\rline t";
  KeyDecoding busy = DecodeKeys(input, false);
  EXPECT_EQ(busy.keys, "x");
  EXPECT_FALSE(busy.paste);
  // Only the x is taken; the start mark stays in the input with the text, so that the next
  // decoding still knows it is inside a paste.
  EXPECT_EQ(busy.consumed, 1u);
  // Drops the one byte already consumed, as a reader of the terminal would before decoding again.
  // The idle call then accepts the paste without its end mark.
  KeyDecoding idle = DecodeKeys(std::string_view(input).substr(1), true);
  ASSERT_TRUE(idle.paste);
  EXPECT_EQ(idle.paste->text, "line one\rline t");
  EXPECT_EQ(idle.paste->LineCount(), 2);
  EXPECT_EQ(idle.paste->FirstLine(), "line one");
  EXPECT_TRUE(idle.paste->HasMoreThanOneLine());
  EXPECT_EQ(idle.consumed, input.size() - 1);
}

TEST(DecodeKeys, SequenceSplitAcrossReadsDecodesOnce) {
  std::string input = "\x1b[1;5";
  KeyDecoding first = DecodeKeys(input, false);
  // Nothing may be consumed here: the second half is appended to the same string, and "Dz" without
  // its beginning would be typed as two letters.
  ASSERT_EQ(first.consumed, 0u);
  input += "Dz";
  KeyDecoding second = DecodeKeys(input, false);
  EXPECT_EQ(second.keys, Ext(ScanCode::CtrlLeft) + "z");
  EXPECT_EQ(second.consumed, input.size());
}

// Scan codes run on without a gap along each letter row of the keyboard, from 16, 30 and 44. M is
// the seventh letter of its row, so 44 + 6 = 50, the code expected for Alt-M in the first table.
TEST(AltScanCode, EveryLetterHasItsKeyboardCode) {
  const std::string row1 = "QWERTYUIOP", row2 = "ASDFGHJKL", row3 = "ZXCVBNM";
  for (std::size_t i = 0; i < row1.size(); ++i) EXPECT_EQ(AltScanCode(row1[i]), 16 + i) << row1[i];
  for (std::size_t i = 0; i < row2.size(); ++i) EXPECT_EQ(AltScanCode(row2[i]), 30 + i) << row2[i];
  for (std::size_t i = 0; i < row3.size(); ++i) EXPECT_EQ(AltScanCode(row3[i]), 44 + i) << row3[i];
  EXPECT_EQ(AltScanCode('m'), AltScanCode('M'));
  // 0 means that the character has no Alt code, in keeping with the row above where Alt with a
  // digit types nothing.
  EXPECT_EQ(AltScanCode('1'), 0);
}

}  // namespace
}  // namespace formix::platform
