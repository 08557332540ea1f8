// The folders read from top to bottom as a run goes: the shell starts the
// stages, the stages use the base, everything rests on the platform. A file
// includes its own folder or folders below it, never one above it or a stage
// beside its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <cctype>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Depth of each folder; the stages share one, and formix-preview stands at
// the top beside the shell. The sheets a capture holds, and their drawing,
// lie between the stages and the base: formix-preview and a stage may show
// them. The picture module draws them for the shell.
const std::map<std::string, int> Depth = {
    {"shell", 0},    {"preview", 0}, {"intake", 1}, {"editor", 1}, {"header", 1},
    {"printing", 1}, {"pictures", 1}, {"sheets", 2}, {"base", 3},   {"platform", 4},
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

// Lines that name something unchanging: a constant, or a function (a
// parenthesis before any initialiser).
bool ConstantOrFunction(const std::string& line) {
  static const std::regex constant(R"(\b(const|constexpr|constinit)\b)");
  if (std::regex_search(line, constant)) return true;
  const std::size_t paren = line.find('(');
  const std::size_t assign = line.find('=');
  return paren != std::string::npos && (assign == std::string::npos || paren < assign);
}

// A variable declared in a header outside the platform is data that any
// stage could change behind the others' backs. Only constants may be
// shared that way; what a run works on passes as values. Declarations at
// namespace scope start in the first column in this tree.
bool DeclaresVariable(const std::string& line) {
  static const std::regex declaration(
      R"(^((extern|inline|static|thread_local)\s+)*[A-Za-z_][\w:<>,*& ]*[\s*&]+[A-Za-z_]\w*(\[[^\]]*\])?\s*(=|\{|;))");
  static const std::regex notAVariable(R"(^\s*(using|struct|class|enum|union|namespace|template|typedef|return|friend|#)\b)");
  if (line.empty() || std::isspace(static_cast<unsigned char>(line[0]))) return false;
  if (std::regex_search(line, notAVariable) || ConstantOrFunction(line)) return false;
  return std::regex_search(line, declaration);
}

// A static inside a function or a class: one variable for the whole
// process, however it is reached. (One initialised with parentheses reads
// as a function here: initialise it with = or braces.)
bool DeclaresStatic(const std::string& line) {
  static const std::regex declaration(
      R"(^\s+((static|thread_local|inline)\s+)*(static|thread_local)\s+[A-Za-z_][\w:<>,*& ]*[\s*&]+[A-Za-z_]\w*(\[[^\]]*\])?\s*(=|\{|;))");
  return std::regex_search(line, declaration) && !ConstantOrFunction(line);
}

// Calls `each` with every line of the files above the platform whose
// extension is one of `extensions`; returns how many files it read.
template <typename Each>
int ForEachLineAboveThePlatform(std::initializer_list<const char*> extensions, Each each) {
  const fs::path source = FORMIX_SOURCE_DIR;
  int files = 0;
  for (const auto& [folder, depth] : Depth) {
    if (folder == "platform") continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      if (!entry.is_regular_file()) continue;
      const fs::path extension = entry.path().extension();
      if (std::none_of(extensions.begin(), extensions.end(), [&](const char* e) { return extension == e; })) continue;
      const std::string relative = fs::relative(entry.path(), source).string();
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) each(relative, number, line);
    }
  }
  return files;
}

TEST(Layout, NoHeaderOutsideThePlatformDeclaresAVariable) {
  const int headers = ForEachLineAboveThePlatform({".h"}, [](const std::string& file, int number, const std::string& line) {
    if (DeclaresVariable(line)) ADD_FAILURE() << file << ":" << number << " declares a variable: " << line;
  });
  EXPECT_GT(headers, 0);
}

// Above the platform, which owns what lives for the whole process (the
// terminal, the handling of signals, the console), a source file keeps no
// state of its own: a variable at namespace scope or a static that is not
// const is data that any call could change behind its caller's back.

TEST(Layout, NoSourceAboveThePlatformKeepsState) {
  const int files =
      ForEachLineAboveThePlatform({".cpp", ".h"}, [](const std::string& file, int number, const std::string& line) {
        if (DeclaresVariable(line) || DeclaresStatic(line)) {
          ADD_FAILURE() << file << ":" << number << " keeps state: " << line;
        }
      });
  EXPECT_GT(files, 0);
}

// The rule above, on the lines it must tell apart.
TEST(Layout, TellsVariablesFromConstantsAndFunctions) {
  for (const char* variable : {"extern RunState TheRun;", "inline int pages = 0;", "std::string lastLine;",
                               "static Printer printer{};", "extern platform::FileChannel WorkFile;"}) {
    EXPECT_TRUE(DeclaresVariable(variable)) << variable;
  }
  for (const char* other : {"inline constexpr int LinesPerPage = 20;", "extern const Table Codes;",
                            "void Print(const Job& job);", "std::string Name(int n = 0);", "using Lines = std::vector<int>;",
                            "struct Key {", "  int count = 0;", "enum class Kind { A, B };", "#define ESC 27",
                            "const std::string& DataDirectory();", "template <typename T>", "}  // namespace formix"}) {
    EXPECT_FALSE(DeclaresVariable(other)) << other;
  }
  for (const char* state : {"  static std::string line;", "    static std::vector<LoadedModule> kept;",
                            "  static int calls = 0;", "  thread_local Buffer buffer{};", "  inline static int count;"}) {
    EXPECT_TRUE(DeclaresStatic(state)) << state;
  }
  for (const char* other : {"  static const Found found = Find();", "  static constexpr int Limit = 4;",
                            "  static const std::regex pattern(R\"(x)\");", "  static bool Answers(const Font& font) {",
                            "  static std::optional<Form> Open(const std::string& path);", "  static_assert(sizeof(int) == 4);",
                            "  std::string line;", "  return static_cast<int>(x);"}) {
    EXPECT_FALSE(DeclaresStatic(other)) << other;
  }
}

}  // namespace
