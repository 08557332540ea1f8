// The OCR-A soft font of the LaserJet build: the file the download offers.
// The bytes are LaserJetProfile::SendSoftFont's; the questions before them
// are the main menu's.
#pragma once

#include <string_view>

namespace formix {

inline constexpr std::string_view DefaultSoftFontFile = "OCR-A.FNT";

}  // namespace formix
