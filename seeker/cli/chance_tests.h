#pragma once
// The index program's command line: the tests against chance it asks for, run on each text.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "seeker/cli/request.h"
#include "seeker/engine/index.h"
#include "seeker/engine/matched.h"

namespace seeker {

// The tests asked for, with N each: the matched controls (with their dictionary) and the
// letter shuffles.  --test asks for the matched controls where a dictionary is, and for
// the shuffles, said on standard error, where none is.  Throws Refusal.
struct TestsAsked {
  std::optional<long> matched, shuffles;
  std::optional<Dictionary> dictionary;
  bool any() const { return matched || shuffles; }
};
TestsAsked testsAsked(const Request& request, std::ostream& err);

// Runs the tests asked for on the index's text and on each other text (as if it were the
// text), with their progress on a terminal, and attaches their figures to the index; the
// break ends them (Refusal 130).
void runTests(const Request& request, const TestsAsked& tests, std::uint64_t seed, Index& index,
              const std::vector<IndexedText>& others, std::ostream& err);

}  // namespace seeker
