// A message ready for printing, the printer bytes kept in memory, and the
// pieces the expected printer streams are written with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/print_job.h"
#include "platform/byte_sink.h"
#include "printing/printer_profile.h"
#include "base/message_form.h"
#include "support/scripted_console.h"

#define ESC "\x1b"

namespace formix::testing {

inline const std::string CRLF = "\r\n";
inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline std::string LineEnds(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += CRLF;
  return out;
}
// The text of message line i in every message of these tests.
inline std::string MessageLine(int i) { return "MESSAGE LINE " + std::to_string(i); }

inline constexpr std::string_view Signature1 = "JOHN A. DOE, COL, USA";
inline constexpr std::string_view Signature2 = "CHIEF, PLANS DIVISION";
// 35 characters, the longest a signature line holds.
inline constexpr std::string_view FullSignature2 = "COMMANDER, JOINT COMMUNICATIONS CTR";

// The header as the header stage leaves it, for a message of `pages` pages.
inline MessageHeader TestHeader(int pages, std::string_view classification) {
  MessageHeader h;
  h.PageCount = static_cast<std::int16_t>(pages);
  h.StartPage = 1;
  h.StopPage = 99;
  h.Classification = classification;
  h.ClassifiedBy = "DIR OPS";
  h.DeclassifyOn = "OADR";
  h.ActionPrecedence = "PP";
  h.InfoPrecedence = "RR";
  h.DayTimeGroup = "161200Z";
  h.DateMonth = "JAN";
  h.DateYear = "91";
  h.SignatureLine1 = Signature1;
  h.SignatureLine2 = Signature2;
  return h;
}

// Message lines first to last, as they stand on a page.
inline std::vector<formix::MessageLine> TestLines(int first, int last) {
  std::vector<formix::MessageLine> lines;
  for (int i = first; i <= last; ++i) lines.emplace_back(MessageLine(i));
  return lines;
}

// The job holds `lines` message lines and the header of their pages.
inline void Message(PrintJob& job, int lines, std::string_view classification) {
  job.message.body = TestLines(1, lines);
  job.header = TestHeader((lines + 19) / 20, classification);
}
inline void OnlyPage(PrintJob& job, int page) {
  job.header.StartPage = static_cast<std::int16_t>(page);
  job.header.StopPage = static_cast<std::int16_t>(page);
}
inline constexpr FormPositions ChangedPositions = {5, 2, 5, 7, 8.5, 53, 60};

class PrintingTest : public ::testing::Test {
 protected:
  ScriptedConsole console;
  platform::MemorySink sink;
  std::string& printed = sink.bytes;
};

}  // namespace formix::testing
