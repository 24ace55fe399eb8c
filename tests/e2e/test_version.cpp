// --version of each program: its name and version, then the copyright line and the licence.
#include <gtest/gtest.h>

#include <string>

#include "support/tmux_session.h"

namespace {

TEST(ProgramVersion, EachProgramNamesItsVersionThenTheCopyrightAndTheLicence) {
  for (const std::string program : {"cadent", "cadentlp", "seeker"}) {
    SCOPED_TRACE(program);
    int status = -1;
    const std::string out = e2e::runShell(
        e2e::shellQuote(std::string(CADENT_BIN_DIR) + "/" + program) + " --version", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, program + " " + CADENT_VERSION +
                       "\n"
                       "Copyright (C) 2026-2027 the CADENT developers\n"
                       "License: MIT (Expat) <https://opensource.org/license/mit>\n");
  }
}

}  // namespace
