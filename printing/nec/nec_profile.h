/*
 * A line-feed printer profile that adds its own name, blank-padded to 11 characters.
 */
#pragma once

#include "printing/line_feed_profile.h"

namespace formix {

class NecProfile final : public LineFeedProfile {
 public:
  NecProfile();
  std::string_view PrinterName() const override { return "NEC w/OCR  "; }
};

}  // namespace formix
