// The soft-font download of the LaserJet program's main menu (key L): the
// font file and id asked for, then the font sent.
#pragma once

#include <cstdint>

#include "base/file_lookup.h"
#include "base/message_form.h"
#include "platform/byte_sink.h"
#include "printing/laserjet/soft_font.h"
#include "printing/printer_profile.h"

namespace formix {

inline constexpr std::int16_t DefaultSoftFontId = 1776;

// The answers of the last download, offered as the defaults of the next.
struct SoftFontAnswers {
  FileName fileName = DefaultSoftFontFile;  // taken as typed, no upper-casing
  std::int16_t fontId = DefaultSoftFontId;
};

// The font file is looked for along PATH, then in `data`.
void DownloadSoftFont(const PrinterProfile& printer, const DataDirectory& data, platform::ByteSink& out,
                      SoftFontAnswers& answers);

}  // namespace formix
