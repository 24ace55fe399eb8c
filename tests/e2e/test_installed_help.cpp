// --help of each program, installed under a prefix of its own: it names the
// prefix's samples folder and the command that copies them into a working
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;

TEST(InstalledPrograms, HelpSaysWhereTheSamplesAreAndHowToCopyThem) {
  const fs::path prefix = e2e::makeTempFolder("cadent-installed");
  const fs::path samples = prefix / "share" / "cadent" / "samples";
  fs::create_directories(samples);
  fs::create_directories(prefix / "bin");
  for (const char* program : {"cadent", "cadentlp", "seeker"}) {
    SCOPED_TRACE(program);
    fs::copy_file(fs::path(CADENT_BIN_DIR) / program, prefix / "bin" / program);
    int status = -1;
    const std::string help =
        e2e::runShell(e2e::shellQuote((prefix / "bin" / program).string()) + " --help", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("are in " + samples.string() + ".\n"), std::string::npos) << help;
    EXPECT_NE(help.find("cp " + samples.string() + "/* ~/cadent && cd ~/cadent\n"),
              std::string::npos)
        << help;
  }
  fs::remove_all(prefix);
}

}  // namespace
