// Any bytes as SIG_BLKS.DAT: the loader takes what fits, or ends the run
// with error 106 for a bad number, and leaves the file closed.
#include "base/message_form.h"
#include "fuzz_support.h"
#include "header/signature_file.h"
#include "support/open_files.h"
#include "support/scripted_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace formix;
  const testing::OpenFiles files;
  testing::ScriptedConsole console;
  fuzz::PutFile("SIG_BLKS.DAT", fuzz::Bytes(data, size));
  console.Type("x");
  try {
    SignatureBlockTable table;
    FormPositions positions;
    LoadSignatureFile({}, table, positions);
    FUZZ_CHECK(table.Count >= 0 && table.Count <= MaxSignatureBlocks);
  } catch (const platform::ProgramEnd& end) {
    FUZZ_CHECK(end.exitCode == platform::InvalidNumericFormat);
  } catch (const testing::KeysExhausted&) {
  }
  FUZZ_CHECK(files.Added() == 0);
  return 0;
}
