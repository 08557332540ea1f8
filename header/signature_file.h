// SIG_BLKS.DAT: the seven LaserJet form positions, then the prepared
// signature blocks, three lines each (code, first line, second line).
#pragma once

#include <string_view>

#include "base/file_lookup.h"
#include "base/message_form.h"

namespace formix {

inline constexpr std::string_view SignatureFileName = "SIG_BLKS.DAT";

// Fills `positions` and `table` from the file found along
// PATH or in `data`. Without the file the positions keep their defaults and the table is
// empty. A number that is not one ends the program (error 106).
void LoadSignatureFile(const DataDirectory& data, SignatureBlockTable& table, FormPositions& positions);

}  // namespace formix
