#pragma once
// The index program's command line run in the test's process: its status and both streams.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "seeker/cli/command_line.h"

namespace testing_support {

struct SeekerOutcome {
  std::optional<int> status;
  std::string out, err;
};

inline SeekerOutcome runSeeker(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  SeekerOutcome o;
  o.status = seeker::runCommandLine(args, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

}  // namespace testing_support
