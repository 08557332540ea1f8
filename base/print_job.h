// What a run hands from stage to stage: the message as intake or the editor
// leaves it, and the print job the header stage makes of it.
#pragma once

#include <vector>

#include "base/run_state.h"

namespace formix {

// The message body (at most MaxMessageLines lines) and its MFR section (at
// most MaxMfrLines), each line as it is printed.
struct Message {
  std::vector<MessageLine> body;
  std::vector<MfrLine> mfr;
};

// Everything the printing needs: the message, its header with the page count
// and the range to print, and where the LaserJet places the items.
struct PrintJob {
  Message message;
  MessageHeader header;
  FormPositions positions;
};

}  // namespace formix
