// What a run hands from stage to stage: the message as intake or the editor
// leaves it, and the print job the header stage makes of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/message_form.h"

namespace formix {

// The message body (at most MaxMessageLines lines) and its MFR section (at
// most MaxMfrLines), each line as it is printed.
struct Message {
  std::vector<MessageLine> body;
  std::vector<MfrLine> mfr;
};

// Pages of LinesPerPage message lines, rounded up.
std::int16_t PageCountOf(const Message& message);

// The message in the message file format: each body line, then "!" and the
// MFR lines when there are any, each ended by CR LF.
std::string MessageFileText(const Message& message);

// Everything the printing needs: the message, its header with the page count
// and the range to print, and where the LaserJet places the items.
struct PrintJob {
  Message message;
  MessageHeader header;
  FormPositions positions;
};

}  // namespace formix
