/*
 * A line-feed profile for the QMS Kiss; its constructor supplies the printer's control sequences.
 */
#pragma once

#include "printing/line_feed_profile.h"

namespace formix {

class QmsKissProfile final : public LineFeedProfile {
 public:
  QmsKissProfile();
  std::string_view PrinterName() const override { return "QMS Kiss   "; }
};

}  // namespace formix
