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
// No open or write blocks: a FIFO that nobody reads fails at once, and a
// printer that takes no bytes is waited for with the keyboard watched.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/byte_sink.h"
#include "platform/key.h"

namespace formix::platform {

// A printer or command that takes no bytes holds no write: after this long
// without progress the operator is told, and may stop waiting.
inline constexpr int PrinterStallSeconds = 5;

// The operator's side of a printer that takes no bytes; the keyboard is
// watched meanwhile, so that the screen stays alive.
class PrinterWait {
 public:
  virtual ~PrinterWait() = default;
  // Nothing was taken for PrinterStallSeconds.
  virtual void Stalled() = 0;
  // A key typed while it stalls; false stops the wait, and the run ends as
  // a printer failure.
  virtual bool KeepWaiting(const Key& key) = 0;
  // The printer takes bytes again.
  virtual void Resumed() = 0;
};

// One for the run, owned by the main flow; it lets the device go when it goes.
class PrinterChannel final : public ByteSink {
 public:
  PrinterChannel();
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;
  ~PrinterChannel() override;

  // Reads FORMIX_LPT1 and fixes the target; nothing is opened yet.
  void Open();
  // Who is told of a printer that takes no bytes; without one the channel
  // waits for it without a word.
  void SetWait(PrinterWait* wait);
  void Write(std::string_view bytes) override;
  // Sends everything written so far on to the device.
  void Flush() override;
  // End of the run: flush, close, and wait for a printer command to finish.
  void Close();

  // The device's state, known only to the channel's own source.
  struct Printer;

 private:
  std::unique_ptr<Printer> printer_;
};

}  // namespace formix::platform
