/*
 * Names the ALPS printer; the page layout is inherited from LineFeedProfile.
 */
#pragma once

#include "printing/line_feed_profile.h"

namespace formix {

class AlpsProfile final : public LineFeedProfile {
 public:
  AlpsProfile();
  std::string_view PrinterName() const override { return "ALPS w/Crtg"; }
};

}  // namespace formix
