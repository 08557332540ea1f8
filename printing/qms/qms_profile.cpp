#include "printing/qms/qms_profile.h"

namespace formix {

// Placeholders until the byte streams exist.
void QmsKissProfile::BeginRun() const {}
void QmsKissProfile::PrintPageHead(int) const {}
void QmsKissProfile::PrintPageText(int) const {}
void QmsKissProfile::PrintSignatureBlock() const {}
void QmsKissProfile::PrintBottomMarking() const {}
void QmsKissProfile::PrintMfrLines() const {}

}  // namespace formix
