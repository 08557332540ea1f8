#include "printing/alps/alps_profile.h"

namespace formix {

// Placeholders until the byte streams exist.
void AlpsProfile::BeginRun() const {}
void AlpsProfile::PrintPageHead(int) const {}
void AlpsProfile::PrintPageText(int) const {}
void AlpsProfile::PrintSignatureBlock() const {}
void AlpsProfile::PrintBottomMarking() const {}
void AlpsProfile::PrintMfrLines() const {}

}  // namespace formix
