/*
 * Starts each build through the shell with no terminal attached and checks its exit code and its
 * entire output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Without a terminal the programs say so in one line and exit with 1.
TEST(NoTerminal, EveryBuildRefusesWithOneLine) {
  for (const char* build : {"formix-laserjet", "formix-qms", "formix-alps", "formix-nec"}) {
    SCOPED_TRACE(build);
    // Standard output is already the pipe; 2>&1 adds the error output, so the exact comparison
    // below covers both.
    std::string command = std::string(FORMIX_BUILD_DIR) + "/" + build + " </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output, "formix: standard input and output must be a terminal\n");
  }
}

}  // namespace
