#include "printing/nec/nec_profile.h"

namespace formix {

// Placeholders until the byte streams exist.
void NecProfile::BeginRun() const {}
void NecProfile::PrintPageHead(int) const {}
void NecProfile::PrintPageText(int) const {}
void NecProfile::PrintSignatureBlock() const {}
void NecProfile::PrintBottomMarking() const {}
void NecProfile::PrintMfrLines() const {}

}  // namespace formix
