// The figures as a table: plain text for the terminal, Markdown for the README.
#pragma once

#include <string>
#include <vector>

#include "bench/figures.h"

namespace formix::bench {

// The machine and the peers' versions, said before the table.
std::string MachineLine();

std::string TextTable(const std::vector<Row>& rows);
std::string MarkdownTable(const std::vector<Row>& rows, const std::string& machine);

}  // namespace formix::bench
