#include "printing/laserjet/soft_font.h"

#include <string>
#include <utility>

#include "printing/laserjet/laserjet_profile.h"
#include "printing/page_items.h"

namespace formix {

std::string_view LaserJetProfile::LoadOptionFile() const { return DefaultSoftFontFile; }

// Reset, the id for the font data that follow, the file's bytes unchanged,
// and the command that keeps the font through later resets.
void LaserJetProfile::SendSoftFont(platform::ByteSink& out, std::int16_t id, platform::FileChannel& font) const {
  Send(out, "\x1b" "E", "\x1b" "*c", std::to_string(id), "D");
  std::string block;
  while (!font.AtEnd()) {
    block.push_back(static_cast<char>(font.ReadByte()));
    if (block.size() == 4096) out.Write(std::exchange(block, {}));
  }
  Send(out, block, "\x1b" "*c5F");
}

}  // namespace formix
