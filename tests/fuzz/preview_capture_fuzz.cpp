// Any bytes as a printer capture for formix-preview: a capture within the
// reader's limits or an error in words, and every character placed with a
// font that was downloaded, at a place the sheet's text can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "sheets/capture.h"
#include "sheets/sheet_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace formix::sheets;
  const ReadResult result = ReadCapture(formix::fuzz::Bytes(data, size));
  FUZZ_CHECK(result.capture.has_value() == result.error.empty());
  if (!result.capture) return 0;
  const Capture& capture = *result.capture;
  FUZZ_CHECK(capture.sheets.size() <= MaxSheets);
  std::size_t characters = 0;
  for (const Sheet& sheet : capture.sheets) {
    characters += sheet.characters.size();
    for (const PlacedCharacter& c : sheet.characters) {
      FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y));
      FUZZ_CHECK(c.font >= -1 && c.font < static_cast<int>(capture.fonts.size()));
    }
    SheetLines(sheet);
    FUZZ_CHECK(!DescribeSheet(sheet).empty());
  }
  FUZZ_CHECK(characters <= MaxCharacters);
  // Each warning names a sheet the capture holds, or the one it ends in, and reads as words.
  for (const Warning& warning : capture.warnings) {
    FUZZ_CHECK(warning.sheet <= capture.sheets.size() + 1);
    FUZZ_CHECK(!WarningText(capture, warning).empty());
  }
  return 0;
}
