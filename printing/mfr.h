// The MFR section, printed after the forms.
#pragma once

namespace formix {

// The MFR dialogue and the profile's MFR stream.
void PrintMfr();

}  // namespace formix
