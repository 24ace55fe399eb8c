#pragma once
// The index program's summary of several texts: a row a text, the list's figures in each.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "seeker/engine/index.h"

namespace seeker {

// One text's row: its letters, the list's finds and expected count, and the p of each test
// of the list that ran (the shuffles, ...), in the order they ran.
struct SummaryRow {
  std::string name;
  std::size_t letters = 0;
  std::uint64_t found = 0;
  double expected = 0;
  std::optional<double> ratio;
  std::vector<ListTest> tests;
};

SummaryRow summaryRowOf(const Index& index);

// "The texts: ..." and one row a text under the field names Text, Letters, Found, Expected,
// Ratio and a column NAME_p for each test that ran for any of them ("-" where it did not).
void writeSummary(std::ostream& out, const std::vector<SummaryRow>& rows);

}  // namespace seeker
