// The printer device LPT1.
//
// FORMIX_LPT1 names where the printer bytes go: a device or file path (such as
// /dev/usb/lp0), "|" followed by a command that receives them on its
// standard input (such as "|lp -o raw"), or a network printer as
// socket://HOST[:PORT] (port 9100 when none is given). Unset, the bytes go
// to LPT1.PRN in the directory the program was started in; relative paths
// are taken from there too, whatever directory the operator changes to
// later. A capture file is created, a command started or a printer
// connected only when the first byte is written.
// Bytes pass unchanged. Failures end the program as unhandled output failures.
#pragma once

#include <memory>
#include <string_view>

#include "platform/byte_sink.h"

namespace formix::platform {

// One for the run, owned by the main flow; it lets the device go when it goes.
class PrinterChannel final : public ByteSink {
 public:
  PrinterChannel();
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;
  ~PrinterChannel() override;

  // Reads FORMIX_LPT1 and fixes the target; nothing is opened yet.
  void Open();
  void Write(std::string_view bytes) override;
  // Sends everything written so far on to the device.
  void Flush() override;
  // End of the run: flush, close, and wait for a printer command to finish.
  void Close();

  struct Printer;

 private:
  std::unique_ptr<Printer> printer_;
};

}  // namespace formix::platform
