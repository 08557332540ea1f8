// The texts the benchmarks work on: message lines of upper-case words, as
// wide as a message line allows, always the same for the same arguments.
#pragma once

#include <string>
#include <vector>

#include "base/print_job.h"

namespace formix::bench {

// `count` lines of words, each at most `width` characters and most of them
// nearly that wide, as a wrapped paragraph leaves them.
std::vector<std::string> ParagraphLines(int count, int width = 68);

// The lines joined with carriage return and line feed, as a message file.
std::string AsFile(const std::vector<std::string>& lines);

// A print job of 20 pages: 400 message lines under an unclassified header.
PrintJob TwentyPageJob();

// The largest message: 400 body lines, the "!" line and 100 MFR lines of 132 characters.
std::string LargestMessageFile();

}  // namespace formix::bench
