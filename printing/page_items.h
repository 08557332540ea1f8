// What every printer profile puts on a DD173/2 page, apart from where it
// goes: the numbering and the classification letters, and the bytes every
// printer stream shares.
#pragma once

#include <string>
#include <string_view>

#include "base/message_form.h"
#include "platform/byte_sink.h"

namespace formix {

inline constexpr std::string_view LineEnd = "\r\n";
inline constexpr char FormFeed = 12;

inline void SendPiece(platform::ByteSink& out, std::string_view text) { out.Write(text); }
inline void SendPiece(platform::ByteSink& out, char byte) { out.Write(std::string_view(&byte, 1)); }

// Writes each piece to `out` in turn: texts, views, single bytes.
template <typename... Pieces>
void Send(platform::ByteSink& out, const Pieces&... pieces) {
  (SendPiece(out, pieces), ...);
}

// Page numbers on the form: 01 to 09, then the number right-aligned in two.
std::string TwoDigit(int value);

// The letter of the classification four times: "UUUU", "SSSS", ...
std::string ClassificationLetters(const MessageHeader& header);

// The day-time group in its seven columns, whatever the header holds.
std::string DayTimeGroupField(const MessageHeader& header);

}  // namespace formix
