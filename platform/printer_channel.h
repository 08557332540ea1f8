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

#include <string>
#include <string_view>

namespace formix::platform {

// Reads FORMIX_LPT1 and fixes the target; nothing is opened yet.
void OpenPrinterChannel();
void PrinterWrite(std::string_view bytes);
void PrinterWrite(char byte);
// Sends everything written so far on to the device.
void PrinterFlush();
// End of the run: flush, close, and wait for a printer command to finish.
void ClosePrinterChannel();

// While it lives, the bytes written go into `into` and not to the printer,
// which stays as it was: a job printed for the screen.
class PrinterDiversion {
 public:
  explicit PrinterDiversion(std::string& into);
  ~PrinterDiversion();
  PrinterDiversion(const PrinterDiversion&) = delete;
  PrinterDiversion& operator=(const PrinterDiversion&) = delete;

 private:
  std::string* previous_;
};

// Tests: keep the printer bytes in memory instead; returns the buffer.
std::string& UseMemoryPrinter();

}  // namespace formix::platform
