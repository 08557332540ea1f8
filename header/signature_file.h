// SIG_BLKS.DAT: the seven LaserJet form positions, then the prepared
// signature blocks, three lines each (code, first line, second line).
#pragma once

namespace formix {

// Fills FormPositions and SignatureBlockTable from the file found along
// PATH. Without the file the positions keep their defaults and the table is
// empty. A number that is not one ends the program (error 106).
void LoadSignatureFile();

}  // namespace formix
