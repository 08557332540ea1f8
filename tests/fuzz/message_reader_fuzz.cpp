// Any bytes as a message file: the reader ends, closes the file, and leaves
// in the message only lines that the forms can print.
#include "base/message_form.h"
#include "fuzz_support.h"
#include "intake/message_reader.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

void CheckStore(const Message& message) {
  FUZZ_CHECK(message.body.size() <= MaxMessageLines);
  FUZZ_CHECK(message.mfr.size() <= MaxMfrLines);
  for (const MessageLine& text : message.body) {
    const std::string_view line = text.View();
    FUZZ_CHECK(line.size() <= MessageLineWidth);
    FUZZ_CHECK(line.empty() || line.back() != ' ');
    for (char c : line) FUZZ_CHECK(c >= 32 && c <= 127 && !(c >= 'a' && c <= 'z'));
  }
  for (const MfrLine& line : message.mfr) {
    for (char c : line.View()) FUZZ_CHECK(c >= 32 && c <= 127 && !(c >= 'a' && c <= 'z'));
  }
}

}  // namespace
}  // namespace formix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace formix;
  testing::ScriptedConsole console;
  fuzz::PutFile("M.MSG", fuzz::Bytes(data, size));
  platform::FileChannel file;
  FUZZ_CHECK(file.OpenRead("M.MSG"));
  // A key for each question the reader may ask: go on to the editor, or back to DOS.
  console.Type("xx");
  bool ended = false;
  MessageFile read;
  try {
    read = ReadMessageFile(file);
  } catch (const platform::ProgramEnd& end) {
    FUZZ_CHECK(end.exitCode == 0);
    ended = true;
  }
  FUZZ_CHECK(!file.IsOpen());
  if (!ended) CheckStore(read.message);
  return 0;
}
