/*
 * Makes repeatable sample text and wraps it up as a print job or as the bytes of a message file.
 * Both are built on ParagraphLines, which starts its generator afresh on each call.
 */
#include "bench/sample_message.h"

#include <random>

#include "printing/printing_fixture.h"

namespace formix::bench {

std::vector<std::string> ParagraphLines(int count, int width) {
  static const char* const Words[] = {
      "REQUEST",  "IMMEDIATE", "SUPPORT", "FOR",      "THE",     "BATTALION", "STAGING", "AREA",   "NORTH",
      "OF",       "GRID",      "REFERENCE", "AND",    "CONFIRM", "RECEIPT",   "BY",      "RETURN", "SIGNAL",
      "ALL",      "UNITS",     "WILL",    "REPORT",   "STATUS",  "NLT",       "TO",      "HQ",     "LOGISTICS",
      "CONVOY",   "DEPARTS",   "AT",      "DAWN",     "WITH",    "FUEL",      "WATER",   "RATIONS", "A",
      "MEDICAL",  "TEAM",      "ON",      "STANDBY",  "UNTIL",   "FURTHER",   "NOTICE",  "IS",     "IN",
      "EFFECT",   "PER",       "ORDERS",  "FROM",     "COMMAND", "ROUTE",     "BLUE",    "CLOSED", "USE"};
  // The fixed seed and the plain remainder give the same words with any standard library; a
  // distribution class would not promise that.
  std::mt19937 random(173);
  std::vector<std::string> lines;
  std::string line;
  while (static_cast<int>(lines.size()) < count) {
    const std::string word = Words[random() % std::size(Words)];
    // The 1 is the blank before the word: at width 68, a line of 60 takes a word of 7 but not one
    // of 8. A first word is not checked, so the width must be at least 9, the longest word here.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  return lines;
}

std::string AsFile(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

PrintJob TwentyPageJob() {
  PrintJob job;
  for (const std::string& line : ParagraphLines(400)) job.message.body.emplace_back(line);
  job.header = testing::TestHeader(20, "UNCLASSIFIED");
  return job;
}

std::string LargestMessageFile() {
  std::vector<std::string> lines = ParagraphLines(400);
  lines.emplace_back("!");
  // Dots fill each line to exactly 132; the subtraction cannot wrap because no line is wider than
  // that.
  for (const std::string& mfr : ParagraphLines(100, 132)) lines.push_back(mfr + std::string(132 - mfr.size(), '.'));
  return AsFile(lines);
}

}  // namespace formix::bench
