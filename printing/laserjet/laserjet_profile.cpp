#include "printing/laserjet/laserjet_profile.h"

namespace formix {

// Placeholders until the byte streams exist.
void LaserJetProfile::BeginRun() const {}
void LaserJetProfile::PrintPageHead(int) const {}
void LaserJetProfile::PrintPageText(int) const {}
void LaserJetProfile::PrintSignatureBlock() const {}
void LaserJetProfile::PrintBottomMarking() const {}
void LaserJetProfile::PrintMfrLines() const {}

}  // namespace formix
