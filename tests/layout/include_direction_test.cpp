// The folders read from top to bottom as a run goes: the shell starts the
// stages, the stages use the base, everything rests on the platform. A file
// includes its own folder or folders below it, never one above it or a stage
// beside its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Depth of each folder; the stages share one, and formix-preview stands at
// the top beside the shell. The sheets a capture holds, and their drawing,
// lie between the stages and the base: formix-preview and a stage may show
// them.
const std::map<std::string, int> Depth = {
    {"shell", 0},  {"preview", 0}, {"intake", 1}, {"editor", 1},   {"header", 1},
    {"printing", 1}, {"sheets", 2}, {"base", 3},   {"platform", 4},
};

std::string TopFolder(const fs::path& relative) { return relative.begin()->string(); }

TEST(Layout, IncludesPointDownOnly) {
  const fs::path source = FORMIX_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
  int files = 0;
  for (const auto& [folder, depth] : Depth) {
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), source);
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const auto target = Depth.find(match[1]);
        if (target == Depth.end() || target->first == folder) continue;
        EXPECT_GT(target->second, depth) << relative.string() << ":" << number << " includes " << match[1]
                                         << "/, which is not below " << TopFolder(relative) << "/";
      }
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
