// The choice of the signature block: a code from the table, or two typed lines.
#pragma once

#include "header/editor_entry.h"

namespace formix {

// Sets SignatureLine1 and SignatureLine2 (upper case). Its menu also offers
// the review, the return to the mini-editor through `editor` (which may
// change `textSource`), help and the abort.
void SelectSignature(char& textSource, EditorEntry editor);

}  // namespace formix
