// The choice of the signature block: a code from the table, or two typed lines.
#pragma once

#include "header/header_stage.h"

namespace formix {

// Sets the job's SignatureLine1 and SignatureLine2 (upper case) from the
// work's signature blocks. Its menu also offers the review, the return to the
// mini-editor (which may change the text and its source), help and the abort.
void SelectSignature(HeaderWork& work);

}  // namespace formix
