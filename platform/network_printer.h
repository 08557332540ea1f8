// A printer reached over TCP, the way office LaserJets listen on port 9100:
// FORMIX_LPT1=socket://HOST[:PORT]. The bytes pass unchanged; the printer
// may send status bytes back, which are read and dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formix::platform {

inline constexpr std::string_view NetworkPrinterScheme = "socket://";
inline constexpr std::string_view DefaultPrinterPort = "9100";
// Longer than this, a connect fails as timed out.
inline constexpr int PrinterConnectSeconds = 10;

struct PrinterAddress {
  std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
  std::string port;
};

// "socket://HOST[:PORT][/]"; nothing for any other text, a port outside 1 to
// 65535 or an empty host.
std::optional<PrinterAddress> ParsePrinterAddress(std::string_view uri);

// The connection, or the end of the run as an output failure naming `uri`
// (refused, unknown host, no answer within PrinterConnectSeconds).
int ConnectToPrinter(const PrinterAddress& address, std::string_view uri);
// Before more bytes go out: a printer that has closed the connection has
// not taken what was sent, and the run ends as an output failure.
void CheckPrinterConnection(int fd, std::string_view uri);
// The end of the job: no more bytes, then wait until the printer closes its
// side, so that a reset that loses bytes is reported. Closes `fd`.
void FinishPrinterConnection(int fd, std::string_view uri);

}  // namespace formix::platform
