// Any bytes as HELP_MSG.OVL, for each topic the program asks for: the viewer
// pages through it and returns with the file closed and the screen cleared.
#include <array>
#include <string_view>

#include "base/help_viewer.h"
#include "base/message_form.h"
#include "fuzz_support.h"
#include "support/open_files.h"
#include "support/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace formix;
  const testing::OpenFiles files;
  static constexpr std::array<std::string_view, 8> Topics = {"main", "full", "extread", "signblk",
                                                             "prtready", "editor", "", "a-very-long-topic"};
  if (size == 0) return 0;
  // The first byte picks the topic and how many pages the operator turns.
  const std::uint8_t choice = data[0];
  testing::ScriptedConsole console;
  fuzz::PutFile("HELP_MSG.OVL", fuzz::Bytes(data + 1, size - 1));
  console.Type(std::string(1 + choice / 8, '\r') + "\x1b");
  try {
    ShowHelp(Topics[choice % Topics.size()], {});
  } catch (const testing::KeysExhausted&) {
    return 0;  // a longer topic than the keys turn; nothing to check half-way
  }
  FUZZ_CHECK(files.Added() == 0);
  FUZZ_CHECK(console.Screen().CursorRow() == 1 && console.Screen().CursorColumn() == 1);
  return 0;
}
